/*
 * Validates a Project before an installation is built and reports every problem it finds, each
 * with its place, instead of stopping at the first. Checker works in a fixed order. checkEdition
 * builds the EditionPlan first, and topics and then the extra unit are checked only if that
 * succeeds, because the plan's mode, script, interface and translation languages decide which
 * words, captions, code pages and widths apply. Every check appends to one shared problem list
 * through add and place. FindProjectProblems returns that list and CheckProject turns it into
 * messages; CropOf and OrientedPictureSize supply the crop and photo size the checks compare.
 */
#include "authoring/project_check.h"

#include "core/capacities.h"
#include "authoring/code_page.h"
#include "authoring/edition_plan.h"
#include "authoring/installation_writer.h"
#include "authoring/project_file.h"
#include "authoring/scene_geometry.h"
#include "authoring/script_words.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QSet>

#include <cmath>
#include <stdexcept>

namespace {

// The widths are limits on encoded bytes or glyph codes, and are compared with the lengths of the
// encoded forms rather than of the Unicode words.
constexpr int kWordWidth = 48;   // a word line of the coordinates files
constexpr int kScriptWidth = 32; // a script line
constexpr int kCaptionWidth = 23; // a topic caption, behind its leading blank
// The largest relative difference allowed between a crop's width-to-height ratio and the scene's;
// 0.01 is one percent.
constexpr double kShapeTolerance = 0.01;

// Holds a reference to the project, so it must not outlive it. run appends to problems_ and never
// clears it.
class Checker {
public:
    Checker(const Project &project, std::function<QString(const QString &)> soundProblem)
        : project_(project), soundProblem_(std::move(soundProblem))
    {
    }

    QVector<ProjectProblem> run();

private:
    void add(const ProjectPlace &place, const QString &problem) { problems_.push_back({place, problem}); }
    // Every place carries the project file name; a topic adds its English caption, and marker is 0
    // for no marker, with markers otherwise counted from 1.
    ProjectPlace place(const ProjectTopic *topic = nullptr, int marker = 0, const QString &what = {}) const
    {
        ProjectPlace p;
        p.file = project_.fileName;
        if (topic)
            p.topic = topic->caption();
        p.marker = marker;
        p.what = what;
        return p;
    }
    void checkEdition();
    void checkTopic(const ProjectTopic &topic, int scene, bool extra);
    void checkWords(const ProjectTopic &topic, int scene);
    void checkSound(const SoundSource &sound, const ProjectPlace &at, const QString &what, bool required);
    void checkPicture(const QString &file, const ProjectPlace &at, const QString &what, QSize *size = nullptr);
    void checkText(const QString &word, const ProjectPlace &at, const QString &what, CodePage page, int width);

    const Project &project_;
    std::function<QString(const QString &)> soundProblem_;
    EditionPlan plan_;
    bool planned_ = false;
    QVector<ProjectProblem> problems_;
};

// What the word is called in messages.
QString wordName(const QString &language)
{
    static const QMap<QString, QString> names = {{"pinyin", "pinyin (with tone numbers)"},
                                                 {"kana", "kana reading"},
                                                 {"romaji", "romanised reading"}};
    // Readings have their own descriptions. Other codes use LanguageName, falling back to the code
    // itself when that gives nothing.
    if (names.contains(language))
        return names.value(language);
    const QString name = LanguageName(language);
    return (name.isEmpty() ? language : name) + QStringLiteral(" word");
}

// The whole word is encoded first. Only if that fails is it re-encoded one character at a time, to
// name the first character the code page lacks, so each word yields at most one problem. A width
// of 0 or less turns the length check off, and the length counted is the encoded byte count, which
// for a single-byte page equals the number of characters.
void Checker::checkText(const QString &word, const ProjectPlace &at, const QString &what, CodePage page, int width)
{
    try {
        const std::string bytes = Encode(word, page);
        if (width > 0 && int(bytes.size()) > width)
            add(at, QStringLiteral("the %1 \"%2\" is %3 characters long; its box holds %4").arg(what, word).arg(bytes.size()).arg(width));
    } catch (const EncodingError &) {
        // Iterating UCS-4 code points tests characters outside the basic plane whole, rather than
        // as surrogate halves.
        for (const char32_t c : word.toUcs4()) {
            try {
                Encode(QString::fromUcs4(&c, 1), page);
            } catch (const EncodingError &) {
                add(at, QStringLiteral("the %1 \"%2\" holds the character %3 (%4), which this edition cannot show")
                            .arg(what, word, QString::fromUcs4(&c, 1), CodePointName(c)));
                break;
            }
        }
    }
}

// An unset source is a problem only when it is required. A synthesised source passes here without
// further checks, and callers check its text where they need it. A file is checked for existence,
// then for readability, then with the optional soundProblem callback, whose non-empty answer is
// reported as the reason; without a callback the file's content is not inspected.
void Checker::checkSound(const SoundSource &sound, const ProjectPlace &at, const QString &what, bool required)
{
    if (!sound.isSet()) {
        if (required)
            add(at, QStringLiteral("expected %1: a sound file, or \"synthesize\"").arg(what));
        return;
    }
    if (sound.kind == SoundSource::Kind::File) {
        const QString path = project_.path(sound.file);
        const QFileInfo info(path);
        if (!info.exists())
            add(at, QStringLiteral("the %1 \"%2\" is missing").arg(what, sound.file));
        else if (!info.isFile() || !info.isReadable())
            add(at, QStringLiteral("the %1 \"%2\" cannot be read").arg(what, sound.file));
        else if (const QString problem = soundProblem_ ? soundProblem_(path) : QString(); !problem.isEmpty())
            add(at, QStringLiteral("the %1 \"%2\" cannot be read as a recording: %3").arg(what, sound.file, problem));
    }
}

void Checker::checkPicture(const QString &file, const ProjectPlace &at, const QString &what, QSize *size)
{
    const QString path = project_.path(file);
    const QFileInfo info(path);
    if (file.isEmpty()) {
        add(at, QStringLiteral("expected a %1").arg(what));
        return;
    }
    if (!info.exists()) {
        add(at, QStringLiteral("the %1 \"%2\" is missing").arg(what, file));
        return;
    }
    QImageReader reader(path);
    // A directory gets an invalid size and so falls into the unreadable message. The reader's
    // error text is appended only when it has one.
    const QSize oriented = info.isFile() ? OrientedPictureSize(reader) : QSize();
    if (!info.isFile() || !reader.canRead() || !oriented.isValid()) {
        add(at, QStringLiteral("the %1 \"%2\" cannot be read as a picture%3")
                    .arg(what, file, reader.errorString().isEmpty() ? QString() : QStringLiteral(": ") + reader.errorString()));
        return;
    }
    // size is written only when the picture is readable, so callers test it with isValid, as
    // checkTopic does.
    if (size)
        *size = oriented;
}

void Checker::checkEdition()
{
    const ProjectPlace at = place(nullptr, 0, QStringLiteral("edition"));
    // If the plan cannot be made, its message is the only edition problem, and run stops
    // afterwards, because every later check depends on the plan.
    try {
        plan_ = EditionPlan::of(project_.edition);
        planned_ = true;
    } catch (const std::invalid_argument &e) {
        add(at, QString::fromStdString(e.what()));
        return;
    }
    if (project_.topics.isEmpty())
        add(place(), QStringLiteral("expected at least one topic"));
    if (project_.topics.size() > Project::kMaxTopics)
        add(place(), QStringLiteral("%1 topics; the main window shows at most %2").arg(project_.topics.size()).arg(Project::kMaxTopics));
    if (project_.extra.size() > 1)
        add(place(), QStringLiteral("expected at most one extra unit"));
    // Captions may be 32 bytes wide in the EnglishMulti mode and 22 otherwise. Each caption name
    // is checked in each interface language, including the defaults the plan supplies for captions
    // the project leaves out.
    const int width = plan_.mode == EditionPlan::Mode::EnglishMulti ? 32 : 22;
    for (const QString &name : {QStringLiteral("dictionary"), QStringLiteral("quit"), QStringLiteral("basics"),
                                QStringLiteral("translation"), QStringLiteral("language"), QStringLiteral("englishWords"),
                                QStringLiteral("foreignWords")})
        for (const QString &language : plan_.interface)
            checkText(plan_.caption(project_.edition, name, language), at,
                      QStringLiteral("caption \"%1\" (%2)").arg(name, language), CodePage::Windows1252, width);
    checkSound(project_.coverSound, place(nullptr, 0, QStringLiteral("cover")), QStringLiteral("cover recording"), false);
    // A synthesised cover has no word to fall back on, so it needs its own text; text made only of
    // whitespace counts as empty.
    if (project_.coverSound.kind == SoundSource::Kind::Synthesize && project_.coverSound.text.trimmed().isEmpty())
        add(place(nullptr, 0, QStringLiteral("cover")), QStringLiteral("expected the \"text\" the synthesised cover recording says"));
    if (!project_.coverPicture.isEmpty())
        checkPicture(project_.coverPicture, place(nullptr, 0, QStringLiteral("cover")), QStringLiteral("cover picture"));
}

void Checker::checkWords(const ProjectTopic &topic, int scene)
{
    using Script = EditionPlan::Script;
    const bool extra = scene >= project_.topics.size();
    // The glyph-code tables are made once per call and used for every marker of the topic.
    FontCodes kanji(0x30, "#$%*+"), hanzi(0xA1, std::string());
    for (int k = 0; k < topic.markers.size(); ++k) {
        const ProjectMarker &m = topic.markers[k];
        const ProjectPlace at = place(&topic, k + 1);
        // Reports a missing or blank word and returns false, so that the checks depending on that
        // word are skipped.
        auto need = [&](const QString &language) {
            if (m.word(language).trimmed().isEmpty()) {
                add(at, QStringLiteral("expected the %1 (\"%2\")").arg(wordName(language), language));
                return false;
            }
            return true;
        };
        if (need(QStringLiteral("en"))) {
            checkText(m.word(QStringLiteral("en")), at, QStringLiteral("English word"), CodePage::Windows1252, kWordWidth);
            if (plan_.englishMode() && m.word(QStringLiteral("en")).contains(QLatin1Char('"')))
                add(at, QStringLiteral("the English word may not hold a double quote (\")"));
        }
        // The conversions below throw EncodingError for characters they cannot encode. The
        // remaining word checks of that marker are then skipped, and a single message is added,
        // but the recording checks after the try still run.
        try {
            if (plan_.script == Script::Korean && need(QStringLiteral("ko"))) {
                // A Korean word is measured in its encoded bytes against kWordWidth.
                const std::string bytes = JohabBytes(m.word(QStringLiteral("ko")));
                if (int(bytes.size()) > kWordWidth)
                    add(at, QStringLiteral("the Korean word \"%1\" is %2 bytes long; its box holds %3")
                                .arg(m.word(QStringLiteral("ko"))).arg(bytes.size()).arg(kWordWidth));
            } else if (plan_.script == Script::Japanese) {
                if (need(QStringLiteral("ja")) && need(QStringLiteral("kana"))) {
                    const QString romaji = m.word(QStringLiteral("romaji"));
                    // When no romanised reading is given, one is made from the kana and checked
                    // instead.
                    checkText(romaji.isEmpty() ? Romanised(m.word(QStringLiteral("kana"))) : romaji, at,
                              QStringLiteral("romanised reading"), CodePage::Windows1252, kWordWidth);
                    // A Japanese word is measured in glyph codes against kScriptWidth.
                    const std::string codes = JapaneseGlyphCodes(m.word(QStringLiteral("ja")), kanji);
                    if (int(codes.size()) > kScriptWidth)
                        add(at, QStringLiteral("the Japanese word \"%1\" needs %2 glyph codes; its box holds %3")
                                    .arg(m.word(QStringLiteral("ja"))).arg(codes.size()).arg(kScriptWidth));
                }
            } else if (plan_.script == Script::Chinese) {
                if (need(QStringLiteral("zh")) && need(QStringLiteral("pinyin"))) {
                    const std::string pinyin = PinyinBytes(PinyinWithMarks(m.word(QStringLiteral("pinyin"))));
                    if (int(pinyin.size()) > kWordWidth)
                        add(at, QStringLiteral("the pinyin \"%1\" is %2 characters long; its box holds %3")
                                    .arg(m.word(QStringLiteral("pinyin"))).arg(pinyin.size()).arg(kWordWidth));
                    const std::string codes = ChineseCharacterCodes(m.word(QStringLiteral("zh")), hanzi);
                    if (int(codes.size()) > kScriptWidth)
                        add(at, QStringLiteral("the Chinese word \"%1\" is %2 characters long; its box holds %3")
                                    .arg(m.word(QStringLiteral("zh"))).arg(codes.size()).arg(kScriptWidth));
                }
            } else if (plan_.mode == EditionPlan::Mode::EnglishChiJap) {
                if (need(QStringLiteral("pinyin")) && need(QStringLiteral("kana"))) {
                    // The result is discarded; the conversion runs only so that pinyin it cannot
                    // convert raises EncodingError.
                    PinyinBytes(PinyinWithMarks(m.word(QStringLiteral("pinyin"))));
                    const QString romaji = m.word(QStringLiteral("romaji"));
                    checkText(romaji.isEmpty() ? Romanised(m.word(QStringLiteral("kana"))) : romaji, at,
                              QStringLiteral("romanised reading"), CodePage::Windows1252, kWordWidth);
                }
            } else if (plan_.foreignMode()) {
                if (need(plan_.foreign))
                    checkText(m.word(plan_.foreign), at, wordName(plan_.foreign), plan_.page, kWordWidth);
            } else {
                // When English is learned, every translation language the plan lists needs its
                // word, within the width and without a double quote.
                for (const QString &t : plan_.translations) {
                    if (!need(t))
                        continue;
                    checkText(m.word(t), at, wordName(t), CodePage::Windows1252, kWordWidth);
                    if (m.word(t).contains(QLatin1Char('"')))
                        add(at, QStringLiteral("the %1 may not hold a double quote (\")").arg(wordName(t)));
                }
            }
        } catch (const EncodingError &e) {
            add(at, QString::fromStdString(e.what()) + QStringLiteral(": this edition cannot show it"));
        }
        // The word's recording is always required. The English recording is optional, and in
        // English modes it is reported instead, because there sound already holds the English
        // word.
        checkSound(m.sound, at, QStringLiteral("recording"), true);
        if (m.englishSound.isSet() && plan_.englishMode())
            add(at, QStringLiteral("\"englishSound\" belongs to editions for English speakers; here \"sound\" is the English word's"));
        else
            checkSound(m.englishSound, at, QStringLiteral("English recording"), false);
        // Synthesising a Japanese word needs something to read, either explicit text or the kana
        // reading.
        if (m.sound.kind == SoundSource::Kind::Synthesize && plan_.foreignMode() &&
            plan_.script == Script::Japanese && m.sound.text.isEmpty() && m.word(QStringLiteral("kana")).isEmpty())
            add(at, QStringLiteral("expected the kana reading to synthesise the word from"));
    }
    (void)extra;
}

// With extra set, the name uses the caption width of checkEdition, and any symbol is reported,
// since the extra unit has no button.
void Checker::checkTopic(const ProjectTopic &topic, int scene, bool extra)
{
    const ProjectPlace at = place(&topic);
    for (const QString &language : plan_.interface) {
        if (topic.caption(language).isEmpty())
            add(at, QStringLiteral("expected the name in the interface language \"%1\"").arg(language));
        else
            checkText(topic.caption(language), at, QStringLiteral("name"), CodePage::Windows1252,
                      extra ? (plan_.mode == EditionPlan::Mode::EnglishMulti ? 32 : 22) : kCaptionWidth);
    }
    if (!topic.symbol.isEmpty()) {
        if (extra)
            add(at, QStringLiteral("the extra unit has no button, so no symbol"));
        else if (InstallationWriter::symbolFile(topic.caption()).isEmpty())
            add(at, QStringLiteral("the main window shows a symbol only beside a name that begins with Living, World, "
                                   "Seaso, Super, Groce, Place, Profe, Resta, Kitch, Rooms, Garde, Famil, Face, Commu, "
                                   "Cloth, Class, Schoo, City, Aroun, Anima, Zodia, China, Trans, Shopp, Korea, Japan, "
                                   "Depar, Spain, More, USA &, Russi, Direc, Portu, Italy, Germa or Franc"));
        else
            checkPicture(topic.symbol, at, QStringLiteral("symbol"));
    }
    QSize photo;
    checkPicture(topic.photo, at, QStringLiteral("photo"), &photo);
    if (photo.isValid()) {
        // CropOf substitutes the largest centred crop of the right shape when none is set. The
        // tests run in order, each message assuming the earlier tests passed: positive size, shape
        // within one percent (a crop two percent too wide fails, half a percent passes), inside
        // the photo with half a pixel of slack, then each marker inside the crop.
        const QRectF crop = CropOf(topic, QSizeF(photo));
        const double shape = crop.width() / crop.height(), want = double(kImageWidth) / kImageHeight;
        if (crop.width() <= 0 || crop.height() <= 0)
            add(at, QStringLiteral("expected a crop of positive width and height"));
        else if (std::abs(shape / want - 1) > kShapeTolerance)
            add(at, QStringLiteral("the crop is %1 x %2, a shape of %3:1; the scene shows %4 x %5 (%6:1)")
                        .arg(crop.width()).arg(crop.height()).arg(shape, 0, 'f', 3).arg(kImageWidth).arg(kImageHeight)
                        .arg(want, 0, 'f', 3));
        else if (!QRectF(QPointF(0, 0), QSizeF(photo)).adjusted(-0.5, -0.5, 0.5, 0.5).contains(crop))
            add(at, QStringLiteral("the crop [%1, %2, %3, %4] reaches outside the photo (%5 x %6)")
                        .arg(crop.x()).arg(crop.y()).arg(crop.width()).arg(crop.height()).arg(photo.width()).arg(photo.height()));
        else
            for (int k = 0; k < topic.markers.size(); ++k)
                if (!crop.contains(topic.markers[k].point))
                    add(place(&topic, k + 1), QStringLiteral("the point [%1, %2] lies outside the crop [%3, %4, %5, %6]")
                                                  .arg(topic.markers[k].point.x()).arg(topic.markers[k].point.y())
                                                  .arg(crop.x()).arg(crop.y()).arg(crop.width()).arg(crop.height()));
    }
    if (topic.markers.isEmpty())
        add(at, QStringLiteral("expected at least one marker"));
    if (topic.markers.size() > kMaxRegions)
        add(at, QStringLiteral("%1 markers; a scene holds at most %2").arg(topic.markers.size()).arg(kMaxRegions));
    // A marker takes one recording slot, or two in foreign modes when it also has an English
    // recording. The count is reported only when the number of markers is within kMaxRegions, so a
    // scene with too many markers gets one message and not two.
    int segments = 0;
    for (const ProjectMarker &m : topic.markers)
        segments += plan_.foreignMode() && m.englishSound.isSet() ? 2 : 1;
    if (segments > kMaxSegments && topic.markers.size() <= kMaxRegions)
        add(at, QStringLiteral("%1 recordings; a scene holds at most %2 (an English recording counts as one)")
                    .arg(segments).arg(kMaxSegments));
    checkWords(topic, scene);
}

// Keys and symbols are compared in topic order, so the later topic of a clashing pair gets the
// message. A topic without a symbol of its own does not claim its name's symbol. Extra units take
// scene indexes that continue after the topics.
QVector<ProjectProblem> Checker::run()
{
    checkEdition();
    if (!planned_)
        return problems_;
    QSet<QString> keys, symbols;
    for (int t = 0; t < project_.topics.size(); ++t) {
        const ProjectTopic &topic = project_.topics[t];
        if (keys.contains(topic.groupKey()))
            add(place(&topic), QStringLiteral("the key \"%1\" is another topic's too").arg(topic.groupKey()));
        keys.insert(topic.groupKey());
        const QString symbol = InstallationWriter::symbolFile(topic.caption());
        if (!topic.symbol.isEmpty() && !symbol.isEmpty()) {
            if (symbols.contains(symbol))
                add(place(&topic), QStringLiteral("another topic's name already takes the symbol of names beginning \"%1\"")
                                       .arg(topic.caption().left(5)));
            symbols.insert(symbol);
        }
        checkTopic(topic, t, false);
    }
    for (int e = 0; e < project_.extra.size(); ++e)
        checkTopic(project_.extra[e], int(project_.topics.size()) + e, true);
    return problems_;
}

} // namespace

// An explicit crop is returned unchanged. A crop of zero width and height gets the largest centred
// rectangle of the scene's shape: a photo wider than that shape keeps its full height and is
// trimmed equally left and right, otherwise it keeps its full width.
QRectF CropOf(const ProjectTopic &topic, QSizeF photo)
{
    if (!topic.crop.isNull())
        return topic.crop;
    const double want = double(kImageWidth) / kImageHeight;
    QSizeF size = photo.width() / photo.height() > want ? QSizeF(photo.height() * want, photo.height())
                                                        : QSizeF(photo.width(), photo.width() / want);
    return QRectF(QPointF((photo.width() - size.width()) / 2, (photo.height() - size.height()) / 2), size);
}

QVector<ProjectProblem> FindProjectProblems(const Project &project, const std::function<QString(const QString &)> &soundProblem)
{
    return Checker(project, soundProblem).run();
}

QStringList CheckProject(const Project &project, const std::function<QString(const QString &)> &soundProblem)
{
    QStringList messages;
    for (const ProjectProblem &p : FindProjectProblems(project, soundProblem))
        messages << p.place.describe(p.problem);
    return messages;
}

// With auto transform on, the reader applies the picture's orientation, so for any transformation
// that includes a quarter turn the stored width and height are swapped.
QSize OrientedPictureSize(QImageReader &reader)
{
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        return stored.transposed();
    return stored;
}
