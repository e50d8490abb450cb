/*
 * Reduces an image to a small indexed palette, usually 16 colours. QuantizeTo16 counts each
 * distinct colour, seeds the palette with the caller's fixed colours plus centres found by median
 * cut over that histogram, then refines only the non-fixed centres by weighted k-means. The
 * palette is then sorted by brightness, and every pixel is mapped to its nearest entry, either
 * directly or after an ordered-dither offset. The same channel weighting drives the distance
 * function, median cut's choice of channel and the final pixel mapping.
 */
#include "authoring/palette_quantizer.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One distinct colour of the image and the number of pixels that have it.
struct Entry {
    int r, g, b;
    qint64 count;
};

// A palette candidate kept in doubles, so weighted averages are only rounded when the palette is
// built.
struct Centre {
    double r = 0, g = 0, b = 0;
};

// Green weighs most and blue least, roughly as the eye sees differences.
double distance(double r1, double g1, double b1, double r2, double g2, double b2)
{
    // With weights 3, 4 and 2, a difference of 10 costs 300 in red, 400 in green and 200 in blue.
    const double dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Picks red, green or blue by index 0, 1 or 2, so the median-cut code can loop over channels.
int channel(const Entry &e, int c)
{
    return c == 0 ? e.r : c == 1 ? e.g : e.b;
}

// Median cut: splits the box whose widest channel range, weighted by the
// square root of its pixel count, is largest, at the weighted median.
QVector<Centre> medianCut(std::vector<Entry> entries, int wanted)
{
    // A half-open range of entries; the boxes partition the vector, and sorting one box reorders
    // only its own range.
    struct Box {
        std::size_t begin, end;
    };
    std::vector<Box> boxes{{0, entries.size()}};
    auto score = [&](const Box &box, int &widest) {
        // A box holding a single colour cannot be split, so its negative score keeps it from being
        // chosen.
        if (box.end - box.begin < 2)
            return -1.0;
        std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
        qint64 weight = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], channel(entries[i], c));
                hi[c] = std::max(hi[c], channel(entries[i], c));
            }
            weight += entries[i].count;
        }
        // These are the square roots of the distance weights 3, 4 and 2, so a channel range is
        // measured in the same units as distance.
        const std::array<double, 3> scale{std::sqrt(3.0), 2.0, std::sqrt(2.0)};
        widest = 0;
        for (int c = 1; c < 3; ++c)
            if ((hi[c] - lo[c]) * scale[c] > (hi[widest] - lo[widest]) * scale[widest])
                widest = c;
        // For example, a green range of 100 over 400 pixels scores 100 * 2 * 20 = 4000.
        return (hi[widest] - lo[widest]) * scale[widest] * std::sqrt(double(weight));
    };
    // The loop breaks early when no box scores above zero, for example when the image has fewer
    // distinct colours than wanted, so fewer centres can come back.
    while (int(boxes.size()) < wanted) {
        int best = -1, bestChannel = 0;
        double bestScore = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            int widest = 0;
            const double s = score(boxes[i], widest);
            if (s > bestScore) {
                bestScore = s;
                best = i;
                bestChannel = widest;
            }
        }
        if (best < 0)
            break;
        Box box = boxes[best];
        std::stable_sort(entries.begin() + box.begin, entries.begin() + box.end, [&](const Entry &a, const Entry &b) {
            return channel(a, bestChannel) < channel(b, bestChannel);
        });
        qint64 total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += entries[i].count;
        qint64 acc = 0;
        std::size_t split = box.begin + 1;
        // Stopping before the last entry keeps the upper half non-empty, and split starts at begin
        // + 1 so the lower half is never empty. With counts 1, 1, 5 the split falls before the 5.
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            acc += entries[i].count;
            split = i + 1;
            if (2 * acc >= total)
                break;
        }
        boxes[best] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    QVector<Centre> centres;
    for (const Box &box : boxes) {
        double r = 0, g = 0, b = 0, w = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            r += entries[i].r * double(entries[i].count);
            g += entries[i].g * double(entries[i].count);
            b += entries[i].b * double(entries[i].count);
            w += double(entries[i].count);
        }
        if (w > 0)
            centres.push_back({r / w, g / w, b / w});
    }
    return centres;
}

// A linear search in which ties go to the lower index; centres must not be empty.
int nearest(const QVector<Centre> &centres, double r, double g, double b)
{
    int best = 0;
    double bestDistance = distance(r, g, b, centres[0].r, centres[0].g, centres[0].b);
    for (int i = 1; i < centres.size(); ++i) {
        const double d = distance(r, g, b, centres[i].r, centres[i].g, centres[i].b);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int clampByte(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

} // namespace

IndexedPicture QuantizeTo16(const QImage &source, const QVector<QRgb> &fixedColours, bool dither)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> histogram;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++histogram[line[x] & 0xFFFFFF];
    }
    std::vector<Entry> entries;
    entries.reserve(histogram.size());
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        entries.push_back({qRed(it.key()), qGreen(it.key()), qBlue(it.key()), it.value()});
    // Sorting makes median cut independent of QHash iteration order, so the same image yields the
    // same palette.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
    });

    const int fixedCount = int(fixedColours.size());
    QVector<Centre> centres;
    for (QRgb c : fixedColours)
        centres.push_back({double(qRed(c)), double(qGreen(c)), double(qBlue(c))});
    centres += medianCut(entries, 16 - fixedCount);

    // k-means over the histogram; the fixed colours stay where they are.
    for (int round = 0; round < 16; ++round) {
        QVector<Centre> sums(centres.size());
        QVector<double> weights(centres.size(), 0.0);
        // Each colour is assigned to its nearest centre, weighted by its pixel count.
        for (const Entry &e : entries) {
            const int k = nearest(centres, e.r, e.g, e.b);
            sums[k].r += e.r * double(e.count);
            sums[k].g += e.g * double(e.count);
            sums[k].b += e.b * double(e.count);
            weights[k] += double(e.count);
        }
        bool moved = false;
        // Starting at fixedCount leaves the fixed colours in place, and a centre that won no
        // colours keeps its position.
        for (int k = fixedCount; k < centres.size(); ++k) {
            if (weights[k] <= 0)
                continue;
            const Centre next{sums[k].r / weights[k], sums[k].g / weights[k], sums[k].b / weights[k]};
            // The loop converges once no centre moves more than 0.25 in summed channel difference,
            // or after 16 rounds at most.
            moved = moved || std::abs(next.r - centres[k].r) + std::abs(next.g - centres[k].g) +
                                     std::abs(next.b - centres[k].b) > 0.25;
            centres[k] = next;
        }
        if (!moved)
            break;
    }

    QVector<QRgb> palette;
    for (const Centre &c : centres)
        palette.push_back(qRgb(clampByte(c.r), clampByte(c.g), clampByte(c.b)));
    // Sorting by luma (299, 587 and 114 per thousand), with ties broken by RGB value, makes the
    // order deterministic. The stored indices refer to this order, so fixed colours need not stay
    // in the first slots.
    std::stable_sort(palette.begin(), palette.end(), [](QRgb a, QRgb b) {
        const int la = 299 * qRed(a) + 587 * qGreen(a) + 114 * qBlue(a);
        const int lb = 299 * qRed(b) + 587 * qGreen(b) + 114 * qBlue(b);
        return la != lb ? la < lb : (a & 0xFFFFFF) < (b & 0xFFFFFF);
    });
    // The mapping uses the rounded palette, so each pixel is matched against the colours actually
    // stored.
    QVector<Centre> finalCentres;
    for (QRgb c : palette)
        finalCentres.push_back({double(qRed(c)), double(qGreen(c)), double(qBlue(c))});

    // Ordered dither: a 4 x 4 Bayer threshold added to each pixel.
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // t ranges from -0.46875 (threshold 0) to +0.46875 (threshold 15), so each channel is shifted
    // by at most about 8.4.
    constexpr double strength = 18.0;

    IndexedPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.palette = palette;
    picture.indices.resize(picture.width * picture.height);
    // The cache is used only without dither, because a dithered result depends on the pixel's
    // position as well as its colour.
    QHash<QRgb, int> cache;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFF;
            int index;
            if (dither) {
                const double t = (bayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
                index = nearest(finalCentres, qRed(c) + t * strength, qGreen(c) + t * strength,
                                qBlue(c) + t * strength);
            } else {
                auto it = cache.constFind(c);
                if (it == cache.cend())
                    it = cache.insert(c, nearest(finalCentres, qRed(c), qGreen(c), qBlue(c)));
                index = it.value();
            }
            picture.indices[y * picture.width + x] = quint8(index);
        }
    }
    return picture;
}
