// The words of the Korean, Japanese and Chinese demo editions, drawn by the
// program's own renderers in the generated script fonts and compared, glyph
// cell by glyph cell, with the same words drawn in the source fonts at the
// same size. The words come from the editions' data files; what they should
// say comes from demo_cjk.txt.
//
// A composed Hangul syllable is not its source font's precomposed glyph: each
// positional font has one glyph per letter where the source varies it with
// every syllable. So each cell is judged twice: it is at least so much like
// its reference (similarity(), kSimilar; kSame for glyphs copied whole), and
// it is more like its reference than like the reference of any neighbouring
// syllable, kana, character or tone. A wrong code in the data, a glyph at the
// wrong code of a font or a jamo out of its place fails one of the two; the
// Korean bytes are also checked against the Johab code of the intended text.

#include "core/text_input.h"
#include "dictionary/dictionary_setup.h"
#include "dictionary/word_list_reader.h"
#include "platform/font_sizes.h"
#include "core/glyph_canvas.h"
#include "platform/glyph_text.h"
#include "platform/painter_canvas.h"
#include "quiz/quiz_form.h"
#include "widgets/picture_box.h"
#include "scripts/chinese_renderer.h"
#include "scripts/japanese_renderer.h"
#include "scripts/korean_renderer.h"
#include "support/test_context.h"
#include "tools/demo_install.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace demo;

namespace {

const QString kCjkSource = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
const QString kLatinSource = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The similarity of a drawn glyph cell and a reference drawing (see
// similarity()). Every cell is at least kSimilar like the glyph it should
// show; a glyph copied whole from the source font at least kSame. And every
// cell is more like the glyph it should show than like any neighbouring glyph
// (the next letter, vowel, final, kana, character or tone) that the source
// font itself draws less than kDistinct alike at that size (less than kSame
// alike for a glyph copied whole).
constexpr double kSimilar = 0.80;
constexpr double kSame = 0.97;
constexpr double kDistinct = 0.90;

// --- The intended words ---------------------------------------------------------------

struct Intended {
    QString ko, ja, zh, pinyin;
};

// demo_cjk.txt: topic blocks in the order of the scenes (twenty topics, then
// the menu's scene), each English word with its Korean, Japanese and Chinese.
std::vector<std::map<std::string, Intended>> intendedWords()
{
    QFile file(QStringLiteral(VOCARAMA_TOOLS_DIR "/demo_cjk.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::map<std::string, Intended>> topics;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("topic "))) {
            topics.emplace_back();
            continue;
        }
        const QStringList f = line.split(QLatin1Char('|'));
        if (topics.empty() || f.size() < 6)
            continue;
        topics.back()[f[0].trimmed().toStdString()] = {f[1].trimmed(), f[2].trimmed(), f[4].trimmed(), f[5].trimmed()};
    }
    return topics;
}

// Pinyin with tone marks, as a reader writes it: the mark on a or e, on the o
// of ou, else on the last vowel; an apostrophe before a syllable that starts
// with a, o or e inside a word.
QString markedPinyin(const QString &numbered)
{
    const QString marks[] = {QStringLiteral("a\u0101\u00e1\u01ce\u00e0"), QStringLiteral("e\u0113\u00e9\u011b\u00e8"),
                             QStringLiteral("i\u012b\u00ed\u01d0\u00ec"), QStringLiteral("o\u014d\u00f3\u01d2\u00f2"),
                             QStringLiteral("u\u016b\u00fa\u01d4\u00f9"), QStringLiteral("\u00fc\u01d6\u01d8\u01da\u01dc"),
                             QStringLiteral("A\u0100\u00c1\u01cd\u00c0"), QStringLiteral("E\u0112\u00c9\u011a\u00c8")};
    auto mark = [&](QChar v, int tone) {
        for (const QString &m : marks)
            if (m[0] == v)
                return m[tone];
        return v;
    };
    QStringList words;
    for (const QString &word : numbered.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString out, syllable;
        for (const QChar c : word) {
            if (!c.isDigit()) {
                syllable += c;
                continue;
            }
            const int tone = c.digitValue();
            const QString lower = syllable.toLower();
            qsizetype at = lower.indexOf(QLatin1Char('a'));
            if (at < 0)
                at = lower.indexOf(QLatin1Char('e'));
            if (at < 0)
                at = lower.indexOf(QLatin1String("ou"));
            for (qsizetype i = lower.size() - 1; at < 0 && i >= 0; --i)
                if (QStringLiteral("iou\u00fc").contains(lower[i]))
                    at = i;
            if (tone >= 1 && tone <= 4 && at >= 0)
                syllable[at] = mark(syllable[at], tone);
            if (!out.isEmpty() && QStringLiteral("aoeAOE").contains(lower[0]))
                out += QLatin1Char('\'');
            out += syllable;
            syllable.clear();
        }
        words << out + syllable;
    }
    return words.join(QLatin1Char(' '));
}

// --- Drawing and comparing ---------------------------------------------------------------

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Draws `text` in the source font, glyph by glyph at the source's advances,
// with its baseline at `baseline`: the reference drawing.
void drawReference(QImage &image, const QRawFont &source, QPointF baseline, const QString &text)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<quint32> glyphs = source.glyphIndexesForString(text);
    const QList<QPointF> advances = source.advancesForGlyphIndexes(glyphs);
    QPointF at = baseline;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        painter.fillPath(source.pathForGlyph(glyphs[i]).translated(at), Qt::black);
        at += advances[i];
    }
}

bool inked(const QImage &image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// How alike two drawings are inside `cell`: the share of the ink pixels of
// both that have ink of the other drawing at most kReach pixels away (1 when
// neither has ink). Strokes a pixel or two apart, as the composed and the
// precomposed forms of a syllable have them, count as the same; a stroke
// that one drawing lacks, or that stands further off, does not.
constexpr int kReach = 2;

double similarity(const QImage &a, const QImage &b, QRect cell)
{
    cell &= a.rect();
    auto near = [](const QImage &image, int x, int y) {
        for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx)
                if (inked(image, x + dx, y + dy))
                    return true;
        return false;
    };
    int ink = 0, matched = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (inked(a, x, y)) {
                ++ink;
                matched += near(b, x, y);
            }
            if (inked(b, x, y)) {
                ++ink;
                matched += near(a, x, y);
            }
        }
    return ink ? double(matched) / ink : 1.0;
}

// Judges glyph cells and keeps the extremes measured, for the report.
class Judge {
public:
    explicit Judge(std::string name) : name_(std::move(name)) {}
    ~Judge()
    {
        std::cout << name_ << ": " << cells_ << " cells, lowest similarity " << lowest_ << "; " << neighbours_
                  << " neighbours told apart, most alike " << bestNeighbour_ << ", smallest lead "
                  << smallestLead_ << '\n';
    }

    // `drawn` shows in `cell` what `intended` shows; `neighbours` are
    // reference drawings of the glyphs next to it.
    void cell(const QImage &drawn, QRect cell, const QImage &intended, const std::vector<QImage> &neighbours,
              double floor, const std::string &what)
    {
        const double s = similarity(drawn, intended, cell);
        ++cells_;
        lowest_ = std::min(lowest_, s);
        EXPECT_GE(s, floor) << what;
        // A glyph copied whole must be told from any neighbour the source
        // font draws differently at all.
        const double distinct = std::max(kDistinct, floor);
        for (std::size_t n = 0; n < neighbours.size(); ++n) {
            if (similarity(intended, neighbours[n], cell) >= distinct)
                continue;  // the source font hardly tells them apart at this size
            const double w = similarity(drawn, neighbours[n], cell);
            ++neighbours_;
            bestNeighbour_ = std::max(bestNeighbour_, w);
            smallestLead_ = std::min(smallestLead_, s - w);
            EXPECT_LT(w, s) << what << ", more like neighbour " << n + 1;
        }
    }

private:
    std::string name_;
    int cells_ = 0, neighbours_ = 0;
    double lowest_ = 1, bestNeighbour_ = 0, smallestLead_ = 1;
};

// Registers every font file of an edition (its fonts directory and the files
// beside the program) with Qt.
void registerEditionFonts(const fs::path &dir)
{
    for (const fs::path &folder : {dir / "fonts", dir}) {
        const QDir d(QString::fromStdString(folder.string()));
        for (const QString &file : d.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(d.filePath(file));
    }
}

// Every scene of an edition, read by the program's reader, with the intended
// words of its topic.
template <typename Each>
void forEveryWord(AppContext &ctx, Each each)
{
    const auto intended = intendedWords();
    const std::vector<Scene> scenes = scenesOf(ctx);
    ASSERT_EQ(intended.size(), scenes.size()) << "demo_cjk.txt has a block for every scene";
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Scene &scene = scenes[i];
        readScene(ctx, "alphs\\" + scene.unitDir + "\\pic" + scene.topicNo, scene.currentTopic);
        for (int r = 1; r <= ctx.scene.SceneWordCount; ++r) {
            const std::string english = ctx.scene.SceneEnglish[r].str();
            const auto found = intended[i].find(english);
            ASSERT_NE(found, intended[i].end()) << english;
            each(scene, r, found->second);
        }
    }
}

class DemoScripts : public ::testing::Test {
protected:
    void load(const std::string &edition)
    {
        try {
            ctx = loadEdition(edition);
        } catch (const std::exception &e) {
            FAIL() << describe(e);
        }
        registerEditionFonts(demoDir() / edition);
    }
    std::unique_ptr<AppContext> ctx;
};

// --- Korean ----------------------------------------------------------------------------------

constexpr int kHangulCell = 72;

// Where cell k of the dictionary's Korean drawing is: a syllable's glyphs
// stand at 2 + 36k, their cell 72 high from the top.
QRect hangulCell(int k)
{
    const KoreanLayout layout;
    return QRect(layout.HangulLeft - layout.SyllableShift + layout.HangulPitch * k, kKoreanDictionary.HangulTop,
                 layout.HangulPitch, kHangulCell);
}

// The source font at the size of the Hangul fonts' syllables, and the
// baseline of their cells.
struct HangulReference {
    QRawFont source;
    int baseline;
};

HangulReference hangulReference()
{
    const QFont ours = fontByCellHeight(QStringLiteral("Hangul1"), kHangulCell);
    const QRawFont raw = QRawFont::fromFont(ours);
    QRawFont source(kCjkSource, 1);
    // The fonts keep the source's outlines in their own units.
    source.setPixelSize(QFontInfo(ours).pixelSize() * source.unitsPerEm() / raw.unitsPerEm());
    return {source, kKoreanDictionary.HangulTop + QFontMetrics(ours).ascent()};
}

// The syllable at `index` of U+AC00.. as its initial, vowel and final.
char32_t syllable(int initial, int vowel, int final)
{
    return char32_t(0xAC00 + (initial * 21 + vowel) * 28 + final);
}

// The Johab bytes of a Hangul text, from the code's tables: one byte for a
// blank, two for a syllable (a second byte of 129 or 130 stored as 1 or 2).
std::string johab(const std::u32string &text)
{
    static const int vowels[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    std::string bytes;
    for (const char32_t c : text) {
        if (c == U' ') {
            bytes += ' ';
            continue;
        }
        const int index = int(c - 0xAC00), final = index % 28;
        const int code = 0x8000 | (index / 588 + 2) << 10 | vowels[index % 588 / 28] << 5 |
                         (final == 0 ? 1 : final <= 16 ? final + 1 : final + 2);
        const int second = code & 0xFF;
        bytes += char(code >> 8);
        bytes += char(second == 129 ? 1 : second == 130 ? 2 : second);
    }
    return bytes;
}

TEST_F(DemoScripts, KoreanSyllablesComposeAsTheSourceFontDrawsThem)
{
    load("KOREAN");
    const HangulReference ref = hangulReference();
    ASSERT_TRUE(ref.source.isValid());
    Judge judge("Korean syllables");
    forEveryWord(*ctx, [&](const Scene &, int r, const Intended &want) {
        const std::string_view word = ctx->scene.SceneForeign[r].view();
        const std::u32string chars = want.ko.toStdU32String();
        EXPECT_EQ(word, johab(chars)) << want.ko.toStdString();
        QImage drawn = whiteImage(480, 110);
        PainterCanvas canvas(drawn);
        DrawKorean(kKoreanDictionary, {}, word, canvas);
        // Cell k holds the k-th character of the word (a syllable, or a blank).
        for (std::size_t k = 1; k <= chars.size(); ++k) {
            const QRect cell = hangulCell(int(k));
            auto reference = [&](char32_t c) {
                QImage image = whiteImage(480, 110);
                drawReference(image, ref.source, QPointF(cell.left(), ref.baseline), QString::fromUcs4(&c, 1));
                return image;
            };
            std::vector<QImage> neighbours;
            if (chars[k - 1] != U' ') {
                // The syllables one letter away: the next and the previous
                // initial, vowel and final.
                const int index = int(chars[k - 1] - 0xAC00);
                const int initial = index / 588, vowel = index % 588 / 28, final = index % 28;
                for (const int step : {1, -1}) {
                    neighbours.push_back(reference(syllable((initial + 19 + step) % 19, vowel, final)));
                    neighbours.push_back(reference(syllable(initial, (vowel + 21 + step) % 21, final)));
                    neighbours.push_back(reference(syllable(initial, vowel, (final + 28 + step) % 28)));
                }
            }
            judge.cell(drawn, cell, reference(chars[k - 1]), neighbours, kSimilar,
                       "\"" + want.ko.toStdString() + "\", syllable " + std::to_string(k));
        }
    });
}

// The marks after a syllable ("7", "8", "9", "<" and ">": a full stop, a
// comma, a question mark, an exclamation mark and a closing quote) stand
// just right of it in its line, over none of its strokes.
TEST_F(DemoScripts, KoreanMarksFollowTheSyllable)
{
    load("KOREAN");
    const std::string syllable = johab(U"\uB9D0");  // 말
    QImage alone = whiteImage(480, 110);
    PainterCanvas aloneCanvas(alone);
    DrawKorean(kKoreanDictionary, {}, syllable, aloneCanvas);
    const QRect line = hangulCell(1).united(hangulCell(2));
    QRect ink;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            if (inked(alone, x, y))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    for (const char mark : {'7', '8', '9', '<', '>'}) {
        SCOPED_TRACE(std::string(1, mark));
        QImage drawn = whiteImage(480, 110);
        PainterCanvas canvas(drawn);
        DrawKorean(kKoreanDictionary, {}, syllable + mark, canvas);
        QRect added;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (inked(drawn, x, y) && !inked(alone, x, y))
                    added |= QRect(x, y, 1, 1);
        ASSERT_FALSE(added.isEmpty()) << "the mark is not drawn";
        EXPECT_GT(added.left(), ink.right()) << "the mark stands over the syllable";
        // Within half a syllable's width after it, and within its line.
        EXPECT_LE(added.right(), ink.right() + 18) << "the mark stands off the syllable";
        EXPECT_GE(added.top(), ink.top() - 4);
        EXPECT_LE(added.bottom(), ink.bottom() + 6);
    }
}

// A canvas that moves one of the glyphs drawn through it: the way a font
// whose jamo stood out of place would draw.
class MovingCanvas : public GlyphCanvas {
public:
    MovingCanvas(GlyphCanvas &target, int glyph, int dx, int dy) : target_(target), glyph_(glyph), dx_(dx), dy_(dy) {}
    void setBrushColor(QColor colour) override { target_.setBrushColor(colour); }
    void fillRect(const EdgeRect &rect) override { target_.fillRect(rect); }
    void setBrushClear(bool clear) override { target_.setBrushClear(clear); }
    void setFontName(const QString &face) override { target_.setFontName(face); }
    void setFontHeight(int pixels) override { target_.setFontHeight(pixels); }
    void setFontSize(int points) override { target_.setFontSize(points); }
    void setFontBold(bool bold) override { target_.setFontBold(bold); }
    void moveTo(int x, int y) override { target_.moveTo(x, y); }
    void textOut(int x, int y, std::string_view bytes) override
    {
        const bool moved = glyphs_++ == glyph_;
        if (moved) {
            movedX_ = x;
            movedBytes_ = bytes;
        }
        target_.textOut(moved ? x + dx_ : x, moved ? y + dy_ : y, bytes);
    }
    int glyphs() const { return glyphs_; }
    // Where the moved glyph was to stand (-1 before it), and what it was.
    int movedX() const { return movedX_; }
    const std::string &movedBytes() const { return movedBytes_; }

private:
    GlyphCanvas &target_;
    int glyph_, dx_, dy_;
    int glyphs_ = 0, movedX_ = -1;
    std::string movedBytes_;
};

// Every jamo of every word moved by a third of the syllable (12 pixels) to
// each side, up and down: each time the word is less like the source font's
// word than when the jamo stands in place.
TEST_F(DemoScripts, KoreanJamoOutOfPlaceIsSeen)
{
    load("KOREAN");
    const HangulReference ref = hangulReference();
    constexpr int kMove = 12;
    int moves = 0;
    double smallestLead = 1;
    forEveryWord(*ctx, [&](const Scene &, int r, const Intended &want) {
        const std::string_view word = ctx->scene.SceneForeign[r].view();
        const std::u32string chars = want.ko.toStdU32String();
        QImage reference = whiteImage(480, 110);
        for (std::size_t k = 1; k <= chars.size(); ++k)
            drawReference(reference, ref.source, QPointF(hangulCell(int(k)).left(), ref.baseline),
                          QString::fromUcs4(&chars[k - 1], 1));
        QImage inPlace = whiteImage(480, 110);
        PainterCanvas plain(inPlace);
        MovingCanvas counting(plain, -1, 0, 0);
        DrawKorean(kKoreanDictionary, {}, word, counting);
        for (int glyph = 0; glyph < counting.glyphs(); ++glyph) {
            for (const QPoint move : {QPoint(kMove, 0), QPoint(-kMove, 0), QPoint(0, kMove), QPoint(0, -kMove)}) {
                QImage moved = whiteImage(480, 110);
                PainterCanvas target(moved);
                MovingCanvas canvas(target, glyph, move.x(), move.y());
                DrawKorean(kKoreanDictionary, {}, word, canvas);
                if (canvas.movedBytes() == " ")
                    break;  // a blank moved is still blank
                // The syllable's cell, and as far as the jamo was moved.
                const QRect cell(canvas.movedX(), hangulCell(1).top(), hangulCell(1).width(), hangulCell(1).height());
                const QRect judged = cell.united(cell.translated(move));
                const double right = similarity(inPlace, reference, judged);
                const double wrong = similarity(moved, reference, judged);
                ++moves;
                smallestLead = std::min(smallestLead, right - wrong);
                EXPECT_LT(wrong, right) << want.ko.toStdString() << ", glyph " << glyph << " moved by " << move.x()
                                        << "," << move.y();
            }
        }
    });
    std::cout << "Korean jamo moved: " << moves << " drawings, smallest lead " << smallestLead << '\n';
}

// --- Japanese -------------------------------------------------------------------------------

// A voicing mark stands at most this many pixels from where the source font
// puts it on the kana (one mark glyph serves every kana).
constexpr int kMarkReach = 8;

// The box of the ink of `drawing` inside `cell` that has no ink of `without`
// within kReach pixels.
QRect inkBeyond(const QImage &drawing, const QImage &without, QRect cell)
{
    QRect box;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (!inked(drawing, x, y))
                continue;
            bool near = false;
            for (int dy = -kReach; dy <= kReach && !near; ++dy)
                for (int dx = -kReach; dx <= kReach && !near; ++dx)
                    near = inked(without, x + dx, y + dy);
            if (!near)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Judges a Japanese word drawn by the dictionary's renderer: its glyph codes
// in the given character font against the written word `ja`. Returns how far
// (in pixels) its farthest voicing mark stands from the source font's.
int judgeJapanese(const std::string &codes, const QString &characterFont, const QString &ja, Judge &judge)
{
    QRawFont source(kCjkSource, 1);
    EXPECT_TRUE(source.isValid());
    const JapaneseVariant &v = kJapaneseDictionary;
    QImage drawn = whiteImage(480, 110);
    PainterCanvas canvas(drawn);
    DrawJapanese(v, {{}, {}, codes, characterFont}, canvas);

    // Cell k holds the k-th character of the written word; the font that
    // draws it is the one the codes switched to before it, and a voicing mark
    // after it is drawn over it.
    const std::u32string chars = ja.toStdU32String();
    QString face;
    std::size_t k = 0;
    std::vector<bool> marked(chars.size() + 1, false);
    std::vector<QString> faces(chars.size() + 1);
    for (const char c : codes) {
        if (c == '#' || c == '$' || c == '%')
            face = c == '#' ? QStringLiteral("hira") : c == '$' ? QStringLiteral("katak") : characterFont;
        else if (c == '*' || c == '+')
            marked[k] = true;
        else if (++k <= chars.size())
            faces[k] = face;
    }
    EXPECT_EQ(k, chars.size()) << ja.toStdString();
    int farthestMark = 0;
    for (k = 1; k <= std::min(k, chars.size()); ++k) {
        if (faces[k].isEmpty())
            continue;  // Latin letters before any switch are drawn in the Latin face
        const bool kana = faces[k] == QLatin1String("hira") || faces[k] == QLatin1String("katak");
        const QFont ours = fontByCellHeight(faces[k], kana ? v.kanaHeight : v.characterHeight);
        source.setPixelSize(QFontInfo(ours).pixelSize());
        const QRect cell(kKanaCellLeft + kKanaCellWidth * int(k - 1), v.kanaTop, kKanaCellWidth, 56);
        const QPointF baseline(cell.left(), v.kanaTop + QFontMetrics(ours).ascent());
        auto reference = [&](char32_t c) {
            QImage image = whiteImage(480, 110);
            drawReference(image, source, baseline, QString::fromUcs4(&c, 1));
            return image;
        };
        const char32_t c = chars[k - 1];
        const std::string what = ja.toStdString() + ", glyph " + std::to_string(k) + " in " + faces[k].toStdString();
        // The neighbours: the kana and characters next to it in the code;
        // for a kana with a voicing mark, those with the same mark.
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
        const int step = !marked[k] ? 1 : decomposed.back() == QChar(0x3099) ? 2 : 3;
        std::vector<QImage> neighbours;
        for (const int n : {-2, -1, 1, 2})
            neighbours.push_back(reference(char32_t(int(c) + n * step)));
        // A kana with its mark laid over it is composed, not copied.
        judge.cell(drawn, cell, reference(c), neighbours, marked[k] ? kSimilar : kSame, what);
        if (marked[k]) {
            // The mark: what the drawing has beyond the plain kana, within a
            // few pixels of where the source font puts it on this kana.
            const QImage plainKana = reference(decomposed.front().unicode());
            const QRect drawnMark = inkBeyond(drawn, plainKana, cell), sourceMark = inkBeyond(reference(c), plainKana, cell);
            EXPECT_FALSE(drawnMark.isEmpty()) << what << ": no voicing mark";
            const QPoint off = drawnMark.center() - sourceMark.center();
            const int distance = std::max(std::abs(off.x()), std::abs(off.y()));
            EXPECT_LE(distance, kMarkReach) << what << ": the mark stands off";
            farthestMark = std::max(farthestMark, distance);
        }
    }
    return farthestMark;
}

TEST_F(DemoScripts, JapaneseKanaAndKanjiAreTheSourceFontsGlyphs)
{
    load("JAPANESE");
    Judge judge("Japanese glyphs");
    int farthestMark = 0;
    forEveryWord(*ctx, [&](const Scene &scene, int r, const Intended &want) {
        const QString characterFont = JapaneseCharacterFont(scene.topicNo, scene.unitDir, scene.topicNo);
        farthestMark = std::max(farthestMark, judgeJapanese(ctx->scene.SceneScript[r].str(), characterFont, want.ja, judge));
    });
    std::cout << "Japanese voicing marks: farthest " << farthestMark << " pixels from the source font's\n";
}

// --- Chinese ---------------------------------------------------------------------------------

// The boxes of the scene's Chinese display, keeping what the renderer sets.
struct KeptBox : WordBox {
    QString face;
    FontSize size;
    std::string text;
    void setFont(const QString &f, FontSize s) override
    {
        face = f;
        size = s;
    }
    void setText(std::string_view bytes) override { text = bytes; }
    void setVisible(bool) override {}
};

// Compares a box's text, drawn as the box draws it (in its face, through
// glyphText; the renderer's two leading blanks left out), with the intended
// text in the source font, glyph by glyph along the source's advances.
void compareLine(const KeptBox &box, int cellPixels, const QString &want, const QString &sourceFile, Judge &judge,
                 const std::function<std::vector<char32_t>(char32_t)> &neighboursOf)
{
    QImage drawn = whiteImage(900, 3 * cellPixels);
    const int baselineY = 2 * cellPixels;
    const QFont font = fontByCellHeight(box.face, cellPixels);
    {
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, baselineY), glyphText(font, std::string_view(box.text).substr(2)));
    }
    QRawFont source(sourceFile, QFontInfo(font).pixelSize());
    ASSERT_TRUE(source.isValid());
    const QList<quint32> glyphs = source.glyphIndexesForString(want);
    const QList<QPointF> advances = source.advancesForGlyphIndexes(glyphs);
    const std::u32string chars = want.toStdU32String();
    ASSERT_EQ(std::size_t(glyphs.size()), chars.size());
    qreal x = 10;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const QRect cell(int(x), 0, std::max(2, int(advances[qsizetype(i)].x() + 0.5)), drawn.height());
        // The whole text, with glyph i as given: what stands beside the cell
        // may reach into it.
        auto reference = [&](char32_t c) {
            std::u32string text = chars;
            text[i] = c;
            QImage image = whiteImage(drawn.width(), drawn.height());
            drawReference(image, source, QPointF(10, baselineY), QString::fromStdU32String(text));
            return image;
        };
        std::vector<QImage> neighbours;
        for (const char32_t n : neighboursOf(chars[i]))
            neighbours.push_back(reference(n));
        judge.cell(drawn, cell, reference(chars[i]), neighbours, kSame,
                   want.toStdString() + ", glyph " + std::to_string(i + 1));
        x += advances[qsizetype(i)].x();
    }
}

// The same vowel with the other tones (ā, á, ǎ, à and the plain a).
std::vector<char32_t> otherTones(char32_t c)
{
    const std::u32string rows[] = {U"aāáǎà", U"eēéěè", U"iīíǐì", U"oōóǒò", U"uūúǔù", U"üǖǘǚǜ", U"AĀÁǍÀ", U"EĒÉĚÈ"};
    for (const std::u32string &row : rows)
        if (row.find(c) != std::u32string::npos) {
            std::vector<char32_t> others;
            for (const char32_t t : row)
                if (t != c)
                    others.push_back(t);
            return others;
        }
    return {};
}

TEST_F(DemoScripts, ChineseCharactersAndPinyinAreTheSourceFontsGlyphs)
{
    load("CHINESE");
    Judge characters("Chinese characters"), pinyin("Pinyin");
    forEveryWord(*ctx, [&](const Scene &scene, int r, const Intended &want) {
        KeptBox english, middle, foreign;
        WordBoxes boxes{english, middle, foreign};
        ShowChinese(ctx->scene.SceneEnglish[r].view(), ctx->scene.SceneForeign[r].view(),
                    ctx->scene.SceneScript[r].view(), ChineseTopicFont(scene.unitDir, scene.topicNo), boxes);
        SCOPED_TRACE(want.zh.toStdString());
        compareLine(foreign, foreign.size.value, want.zh, kCjkSource, characters, [](char32_t c) {
            return c >= 0x4E00 ? std::vector<char32_t>{c - 1, c + 1} : std::vector<char32_t>{};
        });
        // The pinyin at 48 pixels rather than the scene's 20, where a tone
        // mark is too few pixels to tell one from another.
        compareLine(middle, 48, markedPinyin(want.pinyin), kLatinSource, pinyin, otherTones);
    });
}

// --- The dictionary's word lists ---------------------------------------------------------------

// Every record of both word lists, its characters drawn in the font its font
// number names as the dictionary window chooses it (for Chinese by the
// number alone, for Japanese by the number and the kana fonts), shows the
// word demo_cjk.txt gives for its English.
TEST_F(DemoScripts, DictionaryRecordsDrawTheirWordsInTheFontsTheyName)
{
    std::map<std::string, std::vector<Intended>> byEnglish;
    for (const auto &topic : intendedWords())
        for (const auto &[english, intended] : topic)
            byEnglish[english].push_back(intended);
    for (const std::string edition : {"CHINESE", "JAPANESE"}) {
        SCOPED_TRACE(edition);
        load(edition);
        const Vx1Basic &b = ctx->basic;
        ASSERT_EQ(b.DictListCount, 2);
        Judge judge(edition + " word lists");
        for (int list = 1; list <= 2; ++list) {
            const std::string name = b.DictPairFirst[list].str();
            const bool englishFirst = list == 1;
            WordLists lists;
            TextInput input(ctx->resolve(name), name);
            ReadWordList(input, englishFirst ? DictionaryDirection::EnglishFirst : DictionaryDirection::ForeignFirst,
                         true, lists);
            ASSERT_GT(lists.count(), 200);
            for (std::size_t i = 0; i < std::size_t(lists.count()); ++i) {
                const std::string english = (englishFirst ? lists.SrcList : lists.HighList)[i];
                const auto found = byEnglish.find(english);
                ASSERT_NE(found, byEnglish.end()) << name << ": " << english;
                // A word in two topics has one record; it may say either.
                const Intended &want = found->second.front();
                const std::string &number = lists.FontNumList[i], &codes = lists.KanjiList[i];
                SCOPED_TRACE(name + ", " + english);
                if (edition == "CHINESE") {
                    KeptBox characters;
                    characters.face = dictionaryChineseFont(std::atoi(number.c_str()));
                    characters.text = "  " + codes;
                    compareLine(characters, 36, want.zh, kCjkSource, judge,
                                [](char32_t) { return std::vector<char32_t>{}; });
                } else {
                    judgeJapanese(codes, JapaneseCharacterFont(number, "", ""), want.ja, judge);
                }
            }
        }
    }
}

// --- The quiz with these fonts --------------------------------------------------------------

// The quiz of the first topic: the scene read as the scene window reads it,
// the quiz window shown on it.
struct QuizOnFirstTopic {
    explicit QuizOnFirstTopic(AppContext &ctx) : form(ctx)
    {
        readScene(ctx, "alphs\\Unit01\\pic01", 1);
        form.show();
    }
    QLineEdit *edit(int k) { return form.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(k)); }
    TQuizForm form;
};

// Every character of a box's text is a glyph of the face the box asked for.
void expectDrawnInFace(QLineEdit *box, const QString &family)
{
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(QFontInfo(box->font()).family(), family) << box->objectName().toStdString();
    const QRawFont raw = QRawFont::fromFont(box->font());
    const QString text = box->text();
    ASSERT_GT(text.size(), 1);
    for (const char32_t c : text.mid(1).toUcs4())
        EXPECT_TRUE(raw.supportsCharacter(c) || raw.supportsCharacter(0xF000 + c))
            << box->objectName().toStdString() << ": U+" << std::hex << unsigned(c);
}

TEST_F(DemoScripts, KoreanQuizDrawsTheQuestionInHangul)
{
    load("KOREAN");
    ctx->services.messages = std::make_unique<RecordingMessages>();
    QuizOnFirstTopic quiz(*ctx);
    const int question = quiz.form.engine().QuestionNo();
    ASSERT_GE(question, 1);
    const QImage &picture = quiz.form.findChild<PictureBox *>(QStringLiteral("PanImage"))->canvas();
    // The quiz draws 50 pixels higher than the dictionary: compare against the
    // dictionary drawing of the same word moved up.
    QImage dictionary = whiteImage(480, 110);
    PainterCanvas canvas(dictionary);
    DrawKorean(kKoreanDictionary, {}, ctx->scene.SceneForeign[question].view(), canvas);
    const QImage moved = dictionary.copy(0, kKoreanDictionary.HangulTop - kKoreanQuiz.HangulTop, 480, 110);
    const double s = similarity(picture.convertToFormat(QImage::Format_RGB32), moved, QRect(2, 2, 469, 104));
    EXPECT_GE(s, 0.99);
}

TEST_F(DemoScripts, ChineseQuizAsksInThePinyinFont)
{
    load("CHINESE");
    ctx->services.messages = std::make_unique<RecordingMessages>();
    QuizOnFirstTopic quiz(*ctx);
    expectDrawnInFace(quiz.edit(0), QStringLiteral("VidUred"));
}

TEST_F(DemoScripts, TwoLanguageQuizAnswersInThePinyinFont)
{
    load("EngChi");
    ctx->services.messages = std::make_unique<RecordingMessages>();
    for (const int translation : {1, 2}) {
        SCOPED_TRACE(translation);
        // The LANGUAGE menu: 1 Chinese (pinyin), 2 Japanese (romanised).
        ctx->top.TransLang = translation;
        QuizOnFirstTopic quiz(*ctx);
        for (int k = 1; k <= 4; ++k)
            expectDrawnInFace(quiz.edit(k), QStringLiteral("VidUred"));
    }
}

} // namespace
