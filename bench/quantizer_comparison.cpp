// Compares the two ways of reducing a photo to the scene pictures' 16
// colours: the generator's own median cut refined by k-means (with and
// without its ordered dither) and libimagequant (with and without its
// Floyd-Steinberg dither). Each photo is cropped to the picture surface's
// shape, made into the 640 x 200 picture as vocarama-studio makes it
// (without marker badges), reduced, and shown as the program shows it (the
// top 150 rows stretched over 618 x 315). The error is measured against the
// unreduced picture shown the same way: mean CIE76 colour difference (ΔE,
// in CIELAB), PSNR over RGB, and ΔE after both are blurred as the eye blurs
// a dither (bΔE); the times are per picture.
//
//   quantizer_comparison [--save DIR] PHOTO...

#include "authoring/palette_quantizer.h"
#include "authoring/picture_composer.h"
#include "authoring/project.h"
#include "authoring/project_check.h"
#include "authoring/scene_geometry.h"
#include "core/picture_stretch.h"
#include "studio/imagequant_quantizer.h"

#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

struct Lab {
    double l, a, b;
};

double linear(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab lab(QRgb c)
{
    const double r = linear(qRed(c)), g = linear(qGreen(c)), b = linear(qBlue(c));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

struct Error {
    double deltaE = 0, psnr = 0, blurredDeltaE = 0;
};

// The picture as the eye takes it in at a viewing distance: each channel in
// linear light blurred with a Gaussian of one pixel (5 x 5), so that a
// dither's fine pattern counts as the colour it mixes.
std::vector<double> blurred(const QImage &image)
{
    const int w = image.width(), h = image.height();
    static const double k[5] = {0.0545, 0.2442, 0.4026, 0.2442, 0.0545};
    std::vector<double> a(std::size_t(w) * h * 3), b(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            const std::size_t i = (std::size_t(y) * w + x) * 3;
            a[i] = linear(qRed(c));
            a[i + 1] = linear(qGreen(c));
            a[i + 2] = linear(qBlue(c));
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                double v = 0;
                for (int d = -2; d <= 2; ++d)
                    v += k[d + 2] * a[(std::size_t(y) * w + std::clamp(x + d, 0, w - 1)) * 3 + c];
                b[(std::size_t(y) * w + x) * 3 + c] = v;
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                double v = 0;
                for (int d = -2; d <= 2; ++d)
                    v += k[d + 2] * b[(std::size_t(std::clamp(y + d, 0, h - 1)) * w + x) * 3 + c];
                a[(std::size_t(y) * w + x) * 3 + c] = v;
            }
    return a;
}

Lab labOfLinear(double r, double g, double b)
{
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Error compare(const QImage &reference, const QImage &shown)
{
    double de = 0, se = 0;
    const int n = reference.width() * reference.height();
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb a = reference.pixel(x, y), b = shown.pixel(x, y);
            const Lab la = lab(a), lb = lab(b);
            de += std::sqrt((la.l - lb.l) * (la.l - lb.l) + (la.a - lb.a) * (la.a - lb.a) + (la.b - lb.b) * (la.b - lb.b));
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                se += double(d) * d;
        }
    }
    const std::vector<double> ra = blurred(reference), rb = blurred(shown);
    double bde = 0;
    for (std::size_t i = 0; i < ra.size(); i += 3) {
        const Lab la = labOfLinear(ra[i], ra[i + 1], ra[i + 2]), lb = labOfLinear(rb[i], rb[i + 1], rb[i + 2]);
        bde += std::sqrt((la.l - lb.l) * (la.l - lb.l) + (la.a - lb.a) * (la.a - lb.a) + (la.b - lb.b) * (la.b - lb.b));
    }
    return {de / n, 10 * std::log10(255.0 * 255.0 / (se / (3.0 * n))), bde / n};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList photos = app.arguments().mid(1);
    QString save;
    if (photos.size() >= 2 && photos[0] == QLatin1String("--save")) {
        save = photos[1];
        photos = photos.mid(2);
        QDir().mkpath(save);
    }
    struct Method {
        const char *name;
        Quantizer quantize;
    };
    const Method methods[] = {
        {"own", [](const QImage &p, const QVector<QRgb> &f) { return QuantizeTo16(p, f, false); }},
        {"own+dither", [](const QImage &p, const QVector<QRgb> &f) { return QuantizeTo16(p, f, true); }},
        {"liq", [](const QImage &p, const QVector<QRgb> &f) { return QuantizeWithImageQuant(p, f, 0.0f); }},
        {"liq+dither", [](const QImage &p, const QVector<QRgb> &f) { return QuantizeWithImageQuant(p, f, 1.0f); }},
    };
    std::printf("%-18s", "photo");
    for (const Method &m : methods)
        std::printf(" | %-10s dE   PSNR  bdE   ms", m.name);
    std::printf("\n");
    std::vector<double> sumDe(4), sumPsnr(4), sumBlur(4);
    for (const QString &file : photos) {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        const QImage photo = reader.read().convertToFormat(QImage::Format_RGB32);
        if (photo.isNull())
            continue;
        ProjectTopic topic;
        const CropMapping mapping{CropOf(topic, QSizeF(photo.size()))};
        const QImage picture = SceneCanvas(photo, mapping.pictureSource())
                                   .scaled(kPictureWidth, kPictureHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The unreduced picture, shown as the program shows a picture.
        QImage reference(kImageWidth, kImageHeight, QImage::Format_RGB32);
        StretchPicture(picture, QRect(0, 0, kPictureWidth, kShownRows), reference);
        const QString name = QFileInfo(file).completeBaseName();
        std::printf("%-18s", name.left(18).toLocal8Bit().constData());
        for (int m = 0; m < 4; ++m) {
            QElapsedTimer clock;
            clock.start();
            const IndexedPicture reduced = methods[m].quantize(picture, {kBadgeColour});
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            const QImage shown = ShownPicture(reduced);
            const Error e = compare(reference, shown);
            sumDe[m] += e.deltaE;
            sumPsnr[m] += e.psnr;
            sumBlur[m] += e.blurredDeltaE;
            std::printf(" | %-10s %4.2f %5.2f %4.2f %4.0f", "", e.deltaE, e.psnr, e.blurredDeltaE, ms);
            if (!save.isEmpty())
                shown.save(QStringLiteral("%1/%2-%3.png").arg(save, name, QString::fromLatin1(methods[m].name)));
        }
        std::printf("\n");
        if (!save.isEmpty())
            reference.save(QStringLiteral("%1/%2-reference.png").arg(save, name));
    }
    std::printf("%-18s", "mean");
    for (int m = 0; m < 4; ++m)
        std::printf(" | %-10s %4.2f %5.2f %4.2f     ", "", sumDe[m] / photos.size(), sumPsnr[m] / photos.size(),
                    sumBlur[m] / photos.size());
    std::printf("\n");
    return 0;
}
