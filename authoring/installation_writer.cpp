/*
 * Writes a complete installation directory from a Project and its EditionPlan. It produces the
 * SceneTi index, dict.txt for the English editions, each scene's coordinates file, picture and
 * recording, the dictionary word lists, the topic symbols, the cover and the fonts. The
 * constructor runs prepareForms once, which encodes every marker's word forms and collects the
 * script font requests. Later steps read these through forms() and fontFiles(), so words and fonts
 * agree. write() checks the media against the scene count and runs the steps in a fixed order.
 * Text files are built line by line in TextLines and saved with WriteFileBytes, and failures throw
 * WriteError.
 */
#include "authoring/installation_writer.h"

#include "authoring/code_page.h"
#include "authoring/script_words.h"
#include "authoring/wave_file.h"
#include "core/symbol_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <functional>

#include <algorithm>

namespace {

// Written as the number of menu entries that open no scene: the title, the dictionary lists, quit
// and the language entries.
constexpr int kNotSceneNumber = 99; // menu entries that open no scene carry 10 or more
// The source fonts of the script fonts.
const QString kCjkSource = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
const QString kLatinSource = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
// The extras unit: the Chinese edition keeps its menu scene there, drawn in
// the extras unit's character font "CHB01".
const QString kExtrasUnit = QStringLiteral("EXTRAS");
// The other editions keep it in the basics unit, which the menu's directory
// word "SYSTEM" names.
const QString kBasicsUnit = QStringLiteral("basics");
// Topic number of every extra scene, so its files are pic01, scene01.bmp and chap01.wav in its
// unit.
const QString kExtraTopicNo = QStringLiteral("01");

// A text file of CR LF lines, each checked against the width its reader takes.
class TextLines {
public:
    // The name is used only in error messages.
    explicit TextLines(QString name) : name_(std::move(name)) {}

    // A width of 0 skips the check. The check counts bytes after encoding and throws before
    // anything is appended, so a failed line leaves the data unchanged.
    void bytes(const std::string &value, int width = 0)
    {
        if (width > 0 && int(value.size()) > width)
            throw WriteError(QStringLiteral("%1: \"%2\" is longer than the %3 characters its record holds")
                                 .arg(name_, QString::fromLatin1(value.c_str()))
                                 .arg(width)
                                 .toStdString());
        data_.append(value.data(), qsizetype(value.size()));
        data_.append("\r\n");
    }
    // Encode may throw EncodingError rather than WriteError when the page lacks a character.
    void text(const QString &value, int width = 0, CodePage page = CodePage::Windows1252)
    {
        bytes(Encode(value, page), width);
    }
    // Numbers are never width-checked.
    void number(long long value) { bytes(std::to_string(value)); }
    const QByteArray &data() const { return data_; }

private:
    QString name_;
    QByteArray data_;
};

// Sort key of a word list: lower case, without accents and without a
// leading article, so that "la mesa" stands under m.
QString sortKey(const QString &word)
{
    // Decomposition splits an accented letter into its base and a combining mark, and dropping the
    // marks (\p{Mn}) leaves the base: "Árbol" becomes "arbol".
    QString key = word.toLower().normalized(QString::NormalizationForm_D);
    key.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    static const QStringList articles = {QStringLiteral("el "),  QStringLiteral("la "),  QStringLiteral("los "),
                                         QStringLiteral("las "), QStringLiteral("le "),  QStringLiteral("les "),
                                         QStringLiteral("l'"),   QStringLiteral("der "), QStringLiteral("die "),
                                         QStringLiteral("das ")};
    // Only the first matching article is removed, and only when something follows it: "la mesa"
    // gives "mesa" and "l'eau" gives "eau". Because the key is already lower-cased, "La Mesa"
    // matches too.
    for (const QString &a : articles)
        if (key.startsWith(a) && key.size() > a.size())
            return key.mid(a.size());
    return key;
}

struct Pair {
    QString first, second; // English, foreign
};

void sortBy(QVector<Pair> &pairs, bool bySecond)
{
    // Stable sort by the sort key of the chosen side. Ties fall back to the raw text, then to the
    // other side, so the order is the same in every run: "la mesa" and "mesa" share the key
    // "mesa", and the raw comparison puts "la mesa" first.
    std::stable_sort(pairs.begin(), pairs.end(), [bySecond](const Pair &a, const Pair &b) {
        const QString &ka = bySecond ? a.second : a.first, &kb = bySecond ? b.second : b.first;
        const QString sa = sortKey(ka), sb = sortKey(kb);
        if (sa != sb)
            return sa < sb;
        return ka != kb ? ka < kb : (bySecond ? a.first < b.first : a.second < b.second);
    });
}

// Topic captions get a leading blank in SceneTi and before the symbol lookup; the 24-byte width of
// a SceneTi caption includes it.
QString withBlank(const QString &caption)
{
    return QLatin1Char(' ') + caption;
}

// The three-letter stem of a language in the word lists' names.
QString listStem(const QString &language)
{
    // Codes with no fixed stem take the first three letters of their English name in lower case:
    // "sv" gives "swe". An unknown code gives an empty stem.
    static const QMap<QString, QString> stems = {{"es", "spa"}, {"ru", "rus"}, {"ko", "kor"}, {"ja", "jpn"},
                                                 {"zh", "chi"}, {"fr", "fre"}, {"de", "ger"}};
    return stems.contains(language) ? stems.value(language) : LanguageName(language).left(3).toLower();
}

// A font resource stub: the program follows it to the TrueType file whose
// name it carries, beside the stub.
QByteArray fontStub(const QString &family, const QString &trueTypeFile)
{
    // The stub is a fixed first line, the family name, then the TrueType file name upper-cased,
    // each line ending in CR LF and the last in a NUL byte; both names are converted to Latin-1.
    return QByteArray("Vocarama font resource\r\n") + family.toLatin1() + "\r\n" + trueTypeFile.toUpper().toLatin1() +
           '\0';
}

QByteArray readAll(const QString &fileName)
{
    QFile source(fileName);
    // Any file that cannot be opened throws WriteError naming it.
    if (!source.open(QIODevice::ReadOnly))
        throw WriteError((QStringLiteral("cannot read ") + fileName).toStdString());
    return source.readAll();
}

} // namespace

void WriteFileBytes(const QString &fileName, const QByteArray &bytes)
{
    // Creates the parent directories first. An open failure or a short write throws WriteError.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw WriteError((QStringLiteral("cannot write ") + fileName).toStdString());
}

InstallationWriter::InstallationWriter(const Project &project, EditionPlan plan, Notes notes)
    : project_(project), plan_(std::move(plan)), notes_(std::move(notes))
{
    // Forms and font requests are built here, once, so every const accessor and write step sees
    // the same codes.
    prepareForms();
}

QVector<const ProjectTopic *> InstallationWriter::scenes() const
{
    // The scene index covers the topics first, then the extras, so an index at or beyond
    // topics.size() is an extra scene. The pointers point into project_.
    QVector<const ProjectTopic *> all;
    for (const ProjectTopic &t : project_.topics)
        all << &t;
    for (const ProjectTopic &t : project_.extra)
        all << &t;
    return all;
}

QString InstallationWriter::unitDir(int scene) const
{
    // Four topics to a unit: scenes 0..3 go to Unit01 and scene 4 to Unit02. Extras go to the
    // extras unit for Chinese, else to the basics unit.
    if (scene < project_.topics.size())
        return QStringLiteral("Unit%1").arg(scene / 4 + 1, 2, 10, QLatin1Char('0'));
    return plan_.script == EditionPlan::Script::Chinese ? kExtrasUnit : kBasicsUnit;
}

QString InstallationWriter::topicNo(int scene) const
{
    if (scene < project_.topics.size())
        return QStringLiteral("%1").arg(scene + 1, 2, 10, QLatin1Char('0'));
    return kExtraTopicNo;
}

QString InstallationWriter::symbolFile(const QString &caption)
{
    // The lookup key is the caption with its leading blank, cut to six characters: "Animals" gives
    // " Anima". A key with no symbol file gives an empty string.
    const QByteArray key = withBlank(caption).left(6).toLatin1();
    const char *file = SymbolFileForKey(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    return file ? QString::fromLatin1(file) : QString();
}

void InstallationWriter::prepareForms()
{
    using Script = EditionPlan::Script;
    const QVector<const ProjectTopic *> all = scenes();
    // Character codes are given out topic by topic in word order, so the
    // fonts and the words agree in every run.
    QMap<int, FontCodes> japanese, chinese;
    const bool chiJap = plan_.mode == EditionPlan::Mode::EnglishChiJap;
    // Forms are built for every marker of every scene, in scenes() order, so forms_[s][k] matches
    // marker k of scene s.
    for (int s = 0; s < all.size(); ++s) {
        const ProjectTopic &topic = *all[s];
        const bool extra = s >= project_.topics.size();
        // The Japanese edition opens the menu's scene from the basics unit:
        // its character font is the one of its topic number ("jpn1" for 01).
        const int japaneseFont = topicNo(s).toInt();
        // The Chinese edition keeps it in the extras unit ("CHB01" for 01),
        // which the word lists number from 21 on.
        const int chineseFont = extra ? 20 + topicNo(s).toInt() : s + 1;
        QVector<Forms> forms;
        for (const ProjectMarker &m : topic.markers) {
            Forms f;
            // The script branches are tried first. EnglishSingle and EnglishMulti match no branch
            // and keep empty forms, because their scenes take their words from dict.txt.
            if (plan_.script == Script::Korean) {
                f.foreign = JohabBytes(m.word(QStringLiteral("ko")));
                f.sortText = m.word(QStringLiteral("ko"));
            } else if (plan_.script == Script::Japanese) {
                auto kanji = japanese.find(japaneseFont);
                // A font's code table is created the first time its font number is met. The extra
                // scene has topic number 01, so it shares jpn1 with topic 1.
                if (kanji == japanese.end())
                    kanji = japanese.insert(japaneseFont, FontCodes(0x30, "#$%*+"));
                const QString romaji = m.word(QStringLiteral("romaji"));
                // An explicit romaji word is preferred; otherwise it is romanised from the kana.
                f.foreign = Encode(romaji.isEmpty() ? Romanised(m.word(QStringLiteral("kana"))) : romaji,
                                   CodePage::Windows1252);
                f.script = JapaneseGlyphCodes(m.word(QStringLiteral("ja")), *kanji);
                f.font = japaneseFont;
                // The sort text is the encoded romaji bytes read back as Latin-1.
                f.sortText = QString::fromLatin1(f.foreign.c_str());
            } else if (plan_.script == Script::Chinese) {
                auto hanzi = chinese.find(chineseFont);
                if (hanzi == chinese.end())
                    hanzi = chinese.insert(chineseFont, FontCodes(0xA1, std::string()));
                // The pinyin is given its marks once and used both for the font bytes and as the
                // sort text.
                const QString marked = PinyinWithMarks(m.word(QStringLiteral("pinyin")));
                f.foreign = PinyinBytes(marked);
                f.script = ChineseCharacterCodes(m.word(QStringLiteral("zh")), *hanzi);
                f.font = chineseFont;
                f.sortText = marked;
            } else if (chiJap) {
                const QString romaji = m.word(QStringLiteral("romaji"));
                f.pinyin = PinyinBytes(PinyinWithMarks(m.word(QStringLiteral("pinyin"))));
                f.romanised = Encode(romaji.isEmpty() ? Romanised(m.word(QStringLiteral("kana"))) : romaji,
                                     CodePage::Windows1252);
            } else if (plan_.foreignMode()) {
                f.foreign = Encode(m.word(plan_.foreign), plan_.page);
                f.sortText = m.word(plan_.foreign);
            }
            forms << f;
        }
        forms_ << forms;
    }

    // Appends one request to fonts_; callers set extra fields on fonts_.back() right after.
    auto font = [this](QString file, QString family, QString kind, QString source, QMap<int, char32_t> codes) {
        ScriptFontRequest f;
        f.file = std::move(file);
        f.family = std::move(family);
        f.kind = std::move(kind);
        f.source = std::move(source);
        f.codes = std::move(codes);
        fonts_.push_back(f);
    };
    if (plan_.script == Script::Korean) {
        // Korean always gets the five hangul fonts, whatever the words, and they carry no code
        // table.
        for (int n = 1; n <= 5; ++n) {
            font(QStringLiteral("hangul%1.ttf").arg(n), QStringLiteral("Hangul%1").arg(n), "hangul", kCjkSource, {});
            fonts_.back().number = n;
        }
    }
    if (plan_.script == Script::Japanese || chiJap) {
        // The hiragana request sets marks and the katakana one does not.
        font("hira.ttf", "hira", "kana", kCjkSource, KanaFontCodes(false));
        fonts_.back().marks = true;
        font("katak.ttf", "katak", "kana", kCjkSource, KanaFontCodes(true));
    }
    // One kanji font per font number that some marker used, in ascending order.
    for (auto it = japanese.begin(); it != japanese.end(); ++it)
        font(QStringLiteral("jpn%1.ttf").arg(it.key()), QStringLiteral("jpn%1").arg(it.key()), "kanji", kCjkSource,
             it->table());
    if (plan_.script == Script::Chinese || chiJap)
        font("vidured.ttf", "VidUred", "pinyin", kLatinSource, PinyinFontCodes());
    for (auto it = chinese.begin(); it != chinese.end(); ++it) {
        // Numbers above 20 are the extras unit: 21 gives "CHB01" and the file "chb01.ttf", while 3
        // gives "CH03" and "ch03.ttf".
        const QString name = it.key() > 20 ? QStringLiteral("CHB%1").arg(it.key() - 20, 2, 10, QLatin1Char('0'))
                                           : QStringLiteral("CH%1").arg(it.key(), 2, 10, QLatin1Char('0'));
        font(name.toLower() + QStringLiteral(".ttf"), name, "hanzi", kCjkSource, it->table());
    }
}

const InstallationWriter::Forms &InstallationWriter::forms(int scene, int marker) const
{
    // Indexed like scenes() and the topic's markers.
    return forms_.at(scene).at(marker);
}

QVector<ScriptFontRequest> InstallationWriter::scriptFonts() const
{
    return fonts_;
}

QVector<SpokenWord> InstallationWriter::spoken(int scene) const
{
    // scene indexes scenes(), so an extra scene is reached at topics.size() and beyond.
    const ProjectTopic &topic = *scenes().at(scene);
    QVector<SpokenWord> words;
    int marker = 0;
    for (const ProjectMarker &m : topic.markers) {
        // Marker numbers in the spoken words start at 1.
        ++marker;
        const QString english = m.word(QStringLiteral("en"));
        if (plan_.foreignMode()) {
            // In Foreign mode, a marker with its own English recording says the English word
            // first. Its text falls back to the written English word when the sound's text is
            // empty.
            if (m.englishSound.isSet())
                words.push_back({m.englishSound, QStringLiteral("en"),
                                 m.englishSound.text.isEmpty() ? english : m.englishSound.text, english, marker});
            const QString &language = plan_.foreign;
            QString said = m.word(language);
            // When the sound's own text is empty, the foreign entry says the word, with Japanese
            // taken from kana and Chinese from spoken pinyin. The written word in the learned
            // language stays in the entry either way.
            if (language == QLatin1String("ja"))
                said = m.word(QStringLiteral("kana")); // espeak-ng reads kana, not kanji
            else if (language == QLatin1String("zh"))
                said = PinyinSpoken(m.word(QStringLiteral("pinyin")));
            words.push_back({m.sound, language, m.sound.text.isEmpty() ? said : m.sound.text, m.word(language), marker});
        } else {
            // English editions say one English word per marker.
            words.push_back({m.sound, QStringLiteral("en"), m.sound.text.isEmpty() ? english : m.sound.text, english, marker});
        }
    }
    return words;
}

SpokenWord InstallationWriter::coverSpoken() const
{
    // The cover is said in the learned language in Foreign mode and in English otherwise, with
    // marker number 0.
    const QString language = plan_.foreignMode() ? plan_.foreign : QStringLiteral("en");
    return {project_.coverSound, language, project_.coverSound.text, project_.coverSound.text, 0};
}

QString InstallationWriter::wordListName(bool englishFirst) const
{
    // English-first names put "eng" before the stem: learning "ru" gives "engrus.txt" and
    // "ruseng.txt".
    const QString stem = listStem(plan_.foreign);
    return englishFirst ? QStringLiteral("eng") + stem + QStringLiteral(".txt") : stem + QStringLiteral("eng.txt");
}

QStringList InstallationWriter::fontFiles() const
{
    using Script = EditionPlan::Script;
    // A character font that no topic needs is not made: its place in the
    // list stays empty, registering nothing.
    QSet<QString> made;
    // Only the files prepareForms requested count as made.
    for (const ScriptFontRequest &f : fonts_)
        made.insert(f.file);
    auto ifMade = [&](const QString &file) { return made.contains(file) ? file : QString(); };
    QStringList files;
    // Each script has a fixed list whose positions matter: one font for Russian, 5 for Korean, 22
    // for Japanese, 25 for Chinese, one for the Chinese/Japanese English edition and none
    // otherwise.
    if (plan_.script == Script::Russian) {
        files << QStringLiteral("riraduri.ttf");
    } else if (plan_.script == Script::Korean) {
        for (int n = 1; n <= 5; ++n)
            files << QStringLiteral("hangul%1").arg(n); // the main window adds ".fot"
    } else if (plan_.script == Script::Japanese) {
        for (int n = 1; n <= 20; ++n)
            files << ifMade(QStringLiteral("jpn%1.ttf").arg(n));
        files << QStringLiteral("hira.ttf") << QStringLiteral("katak.ttf");
    } else if (plan_.script == Script::Chinese) {
        // The pinyin font, the extras unit's fonts (one used here: the
        // others stay empty, registering nothing), the topics' fonts.
        files << QStringLiteral("vidured.ttf") << ifMade(QStringLiteral("chb01.ttf")) << QString() << QString() << QString();
        for (int n = 1; n <= 20; ++n)
            files << ifMade(QStringLiteral("ch%1.ttf").arg(n, 2, 10, QLatin1Char('0')));
    } else if (plan_.mode == EditionPlan::Mode::EnglishChiJap) {
        // Only the pinyin font draws here: the scenes take their words from
        // dict.txt, which has no character lines. The kana fonts come
        // beside the program as the main window expects them.
        files << QStringLiteral("vidured.ttf");
    }
    return files;
}

void InstallationWriter::write(const InstallationMedia &media, const QString &dir) const
{
    // Nothing is written when the media count differs. After that, a failing step leaves the files
    // of the earlier steps in place.
    const int sceneCount = int(scenes().size());
    if (media.scenes.size() != sceneCount)
        throw WriteError("the media of every scene are needed");
    QDir().mkpath(dir);
    writeSceneTi(dir);
    if (plan_.englishMode())
        writeDictTxt(dir);
    for (int s = 0; s < sceneCount; ++s)
        writeScene(media, s, dir);
    writeWordLists(dir);
    writeSymbols(media, dir);
    writeCover(media, dir);
    writeFonts(media, dir);
}

void InstallationWriter::writeSceneTi(const QString &dir) const
{
    using Mode = EditionPlan::Mode;
    const EditionChoice &choice = project_.edition;
    const bool multi = plan_.mode == Mode::EnglishMulti;
    // Menu captions may be 32 bytes with three interface languages and 22 otherwise.
    const int captionWidth = multi ? 32 : 22;
    TextLines out(QStringLiteral("SceneTi"));
    // Only the first extra scene gets a menu entry.
    const ProjectTopic *extra = project_.extra.isEmpty() ? nullptr : &project_.extra.first();
    auto caption = [&](const QString &name, const QString &language = QStringLiteral("en")) {
        return plan_.caption(choice, name, language);
    };

    out.number(0); // no data disc: everything comes from this directory
    // For example "12 topics".
    out.bytes(std::to_string(project_.topics.size()) + " topics");
    for (const ProjectTopic &t : project_.topics)
        out.text(withBlank(t.caption()), 24);
    out.text(QStringLiteral("cover.jpg"), 32);
    out.text(QStringLiteral("cover.wav"), 32);

    // Dictionary word lists.
    const QString foreignName = LanguageName(plan_.foreign);
    QStringList translationNames;
    for (const QString &t : plan_.translations)
        translationNames << LanguageName(t);
    // Multi-language: two lists per translation, then all file names, then all titles. "es" gives
    // eng_spa.txt, spa_eng.txt, "English - Spanish" and "Spanish - English".
    if (multi) {
        QStringList files, titles;
        for (const QString &t : plan_.translations) {
            files << QStringLiteral("eng_%1.txt").arg(listStem(t)) << QStringLiteral("%1_eng.txt").arg(listStem(t));
            titles << QStringLiteral("English - ") + LanguageName(t) << LanguageName(t) + QStringLiteral(" - English");
        }
        out.number(files.size());
        for (const QString &f : files)
            out.text(f, 12);
        for (const QString &t : titles)
            out.text(t, 32);
    } else {
        QStringList files, titles;
        if (plan_.mode == Mode::EnglishSingle) {
            files = {"english.txt", "foreign.txt"};
            // Translations es and fr give the title "Spanish, French words".
            titles = {"English words", translationNames.join(QStringLiteral(", ")) + QStringLiteral(" words")};
        } else if (plan_.mode == Mode::EnglishChiJap) {
            files = {"english.txt", "foreign.txt"};
            titles = {"English words", "Chinese/Japanese words"};
        } else {
            files = {wordListName(true), wordListName(false)};
            titles = {"English - " + foreignName, foreignName + " - English"};
        }
        out.number(2);
        for (const QString &f : files)
            out.text(f, 32);
        for (const QString &t : titles)
            out.text(t, 32);
    }

    // The key line, then the two note lines, each at most 16 bytes.
    out.text(plan_.key, 16);
    out.text(notes_.first, 16);
    out.text(notes_.second, 16);

    // The font count comes first, then the names. In the multi-language edition the interface
    // count sits between them.
    const QStringList fonts = fontFiles();
    out.number(fonts.size());
    if (multi)
        out.number(plan_.interface.size()); // interface languages; the fonts (none) would follow on this line
    for (const QString &font : fonts)
        out.text(font, 24);

    // Menus: entry 1 is the title; captions in one or three languages.
    struct Entry {
        QStringList captions;
        QString dir;
        int number;
    };
    // By default an entry names the directory "none" and opens no scene.
    auto entry = [](QStringList captions, QString dir = QStringLiteral("none"), int number = kNotSceneNumber) {
        return Entry{std::move(captions), std::move(dir), number};
    };
    // A caption in every interface language.
    auto every = [&](const std::function<QString(const QString &)> &make) {
        QStringList captions;
        for (const QString &language : plan_.interface)
            captions << make(language);
        return captions;
    };
    QVector<QVector<Entry>> menus;
    if (multi) {
        // The dictionary menu is a title, two entries per translation and quit; three translations
        // give 8 entries.
        QVector<Entry> menu{entry(every([&](const QString &l) { return caption("dictionary", l); }))};
        for (const QString &t : plan_.translations) {
            menu << entry(every([&](const QString &l) {
                // For translation "fr" in interface "es", this gives "Inglés - francés".
                return l == QLatin1String("en") ? QStringLiteral("English - ") + LanguageName(t)
                                                : LanguageNameIn("en", l) + QStringLiteral(" - ") + LanguageNameIn(t, l).toLower();
            }));
            menu << entry(every([&](const QString &l) {
                return l == QLatin1String("en") ? LanguageName(t) + QStringLiteral(" - English")
                                                : LanguageNameIn(t, l) + QStringLiteral(" - ") + LanguageNameIn("en", l).toLower();
            }));
        }
        menu << entry(every([&](const QString &l) { return caption("quit", l); }));
        menus.push_back(menu);
    } else if (plan_.script == EditionPlan::Script::Korean) {
        // The Korean edition's second item quits: one word list, English first.
        menus.push_back({entry({caption("dictionary")}), entry({"English - Korean"}), entry({caption("quit")})});
    } else {
        // Each menu is a title, two list entries and quit, matching the two word lists declared
        // above.
        const QStringList dict = plan_.mode == Mode::EnglishSingle
                                     ? QStringList{caption("englishWords"), caption("foreignWords")}
                                 : plan_.mode == Mode::EnglishChiJap
                                     ? QStringList{caption("englishWords"), "Chinese/Japanese words"}
                                     : QStringList{"English - " + foreignName, foreignName + " - English"};
        menus.push_back({entry({caption("dictionary")}), entry({dict[0]}), entry({dict[1]}), entry({caption("quit")})});
    }
    // The scene entry: the directory word of the entry before it ("SYSTEM",
    // which the program reads as "basics", or the extras unit) and the
    // scene's number.
    if (extra) {
        const QStringList title = every([&](const QString &l) { return caption("basics", l); });
        const QStringList item = every([&](const QString &l) { return extra->caption(l); });
        // The unit of the first extra scene decides the directory word.
        const QString dirWord = unitDir(int(project_.topics.size())) == kExtrasUnit ? kExtrasUnit : QStringLiteral("SYSTEM");
        // The title and the item both carry the directory word; the item opens topic number 1.
        menus.push_back({entry(title, dirWord), entry(item, dirWord, kExtraTopicNo.toInt())});
    }
    if (multi) {
        // Translation menu: a title, then one entry per translation, named in each interface
        // language.
        QVector<Entry> translation{entry(every([&](const QString &l) { return caption("translation", l); }))};
        for (const QString &t : plan_.translations)
            translation << entry(every([&](const QString &l) { return LanguageNameIn(t, l); }));
        menus.push_back(translation);
        QVector<Entry> language{entry(every([&](const QString &l) { return caption("language", l); }))};
        for (const QString &i : plan_.interface)
            language << entry(every([&](const QString &) { return LanguageNameIn(i, i); }));
        menus.push_back(language);
    } else if (plan_.mode == Mode::EnglishSingle) {
        QVector<Entry> language{entry({caption("language")})};
        // Entries follow the translation order of the plan, which is the menu order.
        for (const QString &name : translationNames)
            language << entry({name});
        menus.push_back(language);
    } else if (plan_.mode == Mode::EnglishChiJap) {
        // Translation 1 is shown in Chinese, translation 2 in Japanese.
        menus.push_back({entry({caption("language")}), entry({"Chinese"}), entry({"Japanese"})});
    }
    // Menu count, then for each menu its entry count and, per entry, its captions, directory word
    // and number.
    out.number(menus.size());
    for (const auto &menu : menus) {
        out.number(menu.size());
        for (const Entry &e : menu) {
            for (const QString &c : e.captions)
                out.text(c, captionWidth);
            out.text(e.dir, 8);
            out.number(e.number);
        }
    }

    if (multi) {
        // Multi-language only: the topic captions again, all topics in one interface language,
        // then all in the next.
        out.number(plan_.interface.size());
        for (const QString &language : plan_.interface)
            for (const ProjectTopic &t : project_.topics)
                out.text(withBlank(t.caption(language)), 24);
    }
    WriteFileBytes(dir + QStringLiteral("/SceneTi"), out.data());
}

void InstallationWriter::writeDictTxt(const QString &dir) const
{
    // One group per scene, in the order of the topics; the menu's scene is
    // group 21. The last line of the file is never compared with the one
    // before it, so the last group must have more than one line.
    const bool chiJap = plan_.mode == EditionPlan::Mode::EnglishChiJap;
    // Header: the number 2, a title line and the column line.
    TextLines out(QStringLiteral("dict.txt"));
    out.number(2);
    out.text(QStringLiteral("Vocarama word table"));
    out.text(chiJap ? QStringLiteral("key,en,pinyin,romaji")
                    : QStringLiteral("key,en,") + plan_.translations.join(QLatin1Char(',')));
    const QVector<const ProjectTopic *> all = scenes();
    for (int s = 0; s < all.size(); ++s) {
        const ProjectTopic &topic = *all[s];
        for (int k = 0; k < topic.markers.size(); ++k) {
            const ProjectMarker &m = topic.markers[k];
            if (chiJap) {
                // Translation 1 in the codes of the pinyin font, which the
                // scene's Chinese layout shows it in; translation 2 the
                // romanised Japanese; no third.
                const Forms &f = forms(s, k);
                // Pinyin and romanised forms are already bytes, so they go through bytes() without
                // being encoded again. The fifth field is empty.
                out.bytes("\"" + Encode(topic.groupKey(), CodePage::Windows1252) + "\",\"" +
                          Encode(m.word(QStringLiteral("en")), CodePage::Windows1252) + "\",\"" + f.pinyin + "\",\"" +
                          f.romanised + "\",\"\"");
            } else {
                QStringList cells = {topic.groupKey(), m.word(QStringLiteral("en"))};
                for (const QString &t : plan_.translations)
                    cells << m.word(t);
                // Always five cells: key, English and up to three translations. One translation
                // leaves two empty cells.
                while (cells.size() < 5)
                    cells << QString();
                out.text(QLatin1Char('"') + cells.join(QStringLiteral("\",\"")) + QLatin1Char('"'));
            }
        }
    }
    WriteFileBytes(dir + QStringLiteral("/dict.txt"), out.data());
}

void InstallationWriter::writeScene(const InstallationMedia &media, int s, const QString &dir) const
{
    using Script = EditionPlan::Script;
    const ProjectTopic &topic = *scenes().at(s);
    const SceneMedia &scene = media.scenes.at(s);
    const QString unit = unitDir(s);
    const int regions = int(topic.markers.size());
    // Each marker needs exactly one position.
    if (scene.positions.size() != regions)
        throw WriteError("a marker position is needed for every marker");

    // Segment numbers of each region: the English word first when it has one
    // of its own, with the 99 between them that the player skips.
    QVector<std::string> lists;
    int segment = 0;
    for (const ProjectMarker &m : topic.markers) {
        if (plan_.foreignMode() && m.englishSound.isSet()) {
            // A marker with an English recording lists two segments: the first such marker gives
            // "1 99 2 0" and the next plain one "3 0". Every list ends in 0.
            lists << std::to_string(segment + 1) + " 99 " + std::to_string(segment + 2) + " 0";
            segment += 2;
        } else {
            lists << std::to_string(++segment) + " 0";
        }
    }
    // The segments counted must equal the recording's segment ends.
    if (segment != scene.ends.size())
        throw WriteError("the recording needs one segment for every word said");

    TextLines coords(QStringLiteral("alphs\\%1\\pic%2").arg(unit, topicNo(s)));
    // The first line holds the region count and the segment count.
    coords.bytes(std::to_string(regions) + " " + std::to_string(scene.ends.size()));
    // Sound lists, then positions, five regions to a line.
    const int lines = (regions + 4) / 5;
    for (int l = 0; l < lines; ++l) {
        std::string line;
        for (int r = l * 5 + 1; r <= std::min(regions, l * 5 + 5); ++r) {
            if (!line.empty())
                line += "  ";
            line += lists[r - 1];
        }
        coords.bytes(line);
    }
    for (int l = 0; l < lines; ++l) {
        std::string line;
        for (int r = l * 5 + 1; r <= std::min(regions, l * 5 + 5); ++r) {
            const QPoint p = scene.positions[r - 1];
            if (!line.empty())
                line += "  ";
            line += std::to_string(p.x()) + " " + std::to_string(p.y());
        }
        coords.bytes(line);
    }
    // Word blocks: English and foreign (and for Chinese and Japanese the
    // script line, in the codes of the script fonts); the English editions
    // take their words from dict.txt and carry four blocks that the program
    // skips.
    const QString english = QStringLiteral("en");
    // Korean, Japanese and Chinese editions: an English block, a foreign block in font codes and,
    // except for Korean, a script block of at most 32 bytes.
    if (plan_.script == Script::Korean || plan_.script == Script::Japanese || plan_.script == Script::Chinese) {
        for (const ProjectMarker &m : topic.markers)
            coords.text(m.word(english), 48);
        for (int k = 0; k < regions; ++k)
            coords.bytes(forms(s, k).foreign, 48);
        if (plan_.script != Script::Korean)
            for (int k = 0; k < regions; ++k)
                coords.bytes(forms(s, k).script, 32);
    } else if (plan_.mode == EditionPlan::Mode::EnglishChiJap) {
        for (const ProjectMarker &m : topic.markers)
            coords.text(m.word(english), 48);
        for (int k = 0; k < regions; ++k)
            coords.bytes(forms(s, k).pinyin, 48);
        for (int k = 0; k < regions; ++k)
            coords.bytes(forms(s, k).romanised, 48);
        // The fourth block is empty lines, one per region.
        for (int k = 0; k < regions; ++k)
            coords.bytes(std::string());
    } else if (plan_.foreignMode()) {
        for (const ProjectMarker &m : topic.markers)
            coords.text(m.word(english), 48);
        for (int k = 0; k < regions; ++k)
            coords.bytes(forms(s, k).foreign, 48);
    } else {
        // English blocks come first, then each translation's, padded with empty blocks to four:
        // one translation gives two word blocks and two empty ones.
        QStringList blocks = QStringList{english} + plan_.translations;
        for (const QString &l : blocks)
            for (const ProjectMarker &m : topic.markers)
                coords.text(m.word(l), 48);
        for (qsizetype b = blocks.size(); b < 4; ++b)
            for (int k = 0; k < regions; ++k)
                coords.bytes(std::string());
    }
    // One segment end per line after the word blocks.
    for (qsizetype end : scene.ends)
        coords.number(end);

    // Scene 5 writes alphs/Unit02/pic06, then scene06.bmp and chap06.wav under the data key's
    // Unit02.
    WriteFileBytes(QStringLiteral("%1/alphs/%2/pic%3").arg(dir, unit, topicNo(s)), coords.data());
    const QString data = QStringLiteral("%1/%2/%3").arg(dir, plan_.dataKey, unit);
    WriteFileBytes(QStringLiteral("%1/pictures/scene%2.bmp").arg(data, topicNo(s)), EncodeBmp16(scene.picture));
    WriteFileBytes(QStringLiteral("%1/sounds/chap%2.wav").arg(data, topicNo(s)), EncodeWave(scene.samples));
}

void InstallationWriter::writeWordLists(const QString &dir) const
{
    using Mode = EditionPlan::Mode;
    using Script = EditionPlan::Script;
    const QVector<const ProjectTopic *> all = scenes();
    // English and foreign word pairs in scene and marker order. An exact repeat of both words
    // keeps only its first occurrence.
    auto pairs = [&](const QString &language) {
        QVector<Pair> result;
        QSet<QString> seen;
        for (const ProjectTopic *topic : all) {
            for (const ProjectMarker &m : topic->markers) {
                const Pair p{m.word(QStringLiteral("en")), m.word(language)};
                if (!seen.contains(p.first + QLatin1Char('\n') + p.second)) {
                    seen.insert(p.first + QLatin1Char('\n') + p.second);
                    result << p;
                }
            }
        }
        return result;
    };
    // Every record: the English word, then the foreign word. The list sorted
    // by the first line serves the English-first direction, the one sorted by
    // the second line the foreign-first one.
    auto writeList = [&](const QString &name, QVector<Pair> list, bool bySecond, CodePage page) {
        sortBy(list, bySecond);
        TextLines out(name);
        for (const Pair &p : list) {
            out.text(p.first);
            out.text(p.second, 0, page);
        }
        WriteFileBytes(dir + QLatin1Char('/') + name, out.data());
    };

    // The Korean, Japanese and Chinese lists: the English word, then the
    // foreign word in its font's code; Chinese and Japanese records carry
    // two more lines, the number of the character font and the word in it.
    if (plan_.script == Script::Korean || plan_.script == Script::Japanese || plan_.script == Script::Chinese) {
        struct Record {
            QString english, sortText;
            std::string foreign, script;
            int font = 0;
        };
        QVector<Record> records;
        QSet<QString> seen;
        for (int s = 0; s < all.size(); ++s) {
            for (int k = 0; k < all[s]->markers.size(); ++k) {
                const Forms &f = forms(s, k);
                Record r{all[s]->markers[k].word(QStringLiteral("en")), f.sortText, f.foreign, f.script, f.font};
                // Records are deduplicated on the English word and the sort text, so a repeat with
                // a different script form keeps the first.
                const QString key = r.english + QLatin1Char('\n') + r.sortText;
                if (!seen.contains(key)) {
                    seen.insert(key);
                    records << r;
                }
            }
        }
        for (const bool englishFirst : {true, false}) {
            QVector<Record> list = records;
            // Sorted by English or by sort text, ties broken by the raw text.
            std::stable_sort(list.begin(), list.end(), [englishFirst](const Record &a, const Record &b) {
                const QString &ka = englishFirst ? a.english : a.sortText, &kb = englishFirst ? b.english : b.sortText;
                const QString sa = sortKey(ka), sb = sortKey(kb);
                return sa != sb ? sa < sb : ka < kb;
            });
            const QString name = wordListName(englishFirst);
            TextLines out(name);
            for (const Record &r : list) {
                out.text(r.english);
                out.bytes(r.foreign);
                // Korean records have two lines; Japanese and Chinese records have four, with the
                // font number and the script bytes.
                if (plan_.script != Script::Korean) {
                    out.number(r.font);
                    out.bytes(r.script);
                }
            }
            WriteFileBytes(dir + QLatin1Char('/') + name, out.data());
        }
        return;
    }

    switch (plan_.mode) {
    case Mode::EnglishChiJap: {
        // The dictionary shows these in its Latin face: pinyin with tone
        // numbers, Japanese romanised.
        QVector<Pair> joined, every;
        QSet<QString> seen;
        for (int s = 0; s < all.size(); ++s) {
            for (int k = 0; k < all[s]->markers.size(); ++k) {
                const ProjectMarker &m = all[s]->markers[k];
                const QString romanised = QString::fromLatin1(forms(s, k).romanised.c_str());
                const QString en = m.word(QStringLiteral("en")), pinyin = m.word(QStringLiteral("pinyin"));
                // Each marker gives english.txt one pair joined as "pinyin / romanised", and gives
                // foreign.txt one pinyin pair and one romanised pair. The romanised text is read
                // back from its Latin-1 bytes.
                for (const Pair &p : {Pair{en, pinyin + QStringLiteral(" / ") + romanised}, Pair{en, pinyin},
                                      Pair{en, romanised}}) {
                    const QString key = p.first + QLatin1Char('\n') + p.second;
                    if (seen.contains(key))
                        continue;
                    seen.insert(key);
                    (p.second.contains(QLatin1String(" / ")) ? joined : every) << p;
                }
            }
        }
        // The same pairs in two orders: english.txt sorted by the English word, foreign.txt by the
        // foreign side.
        writeList("english.txt", joined, false, CodePage::Windows1252);
        writeList("foreign.txt", every, true, CodePage::Windows1252);
        break;
    }
    case Mode::Foreign: {
        const QVector<Pair> list = pairs(plan_.foreign);
        // Both directions use the same deduplicated pairs, sorted differently.
        writeList(wordListName(true), list, false, plan_.page);
        writeList(wordListName(false), list, true, plan_.page);
        break;
    }
    case Mode::EnglishSingle: {
        // English first: each word with its translations; foreign first:
        // every translation on its own, all languages together.
        QVector<Pair> every, joined;
        QSet<QString> seen;
        // foreign.txt gets every translation pair of every language. english.txt gets one pair per
        // English word with its translations joined, such as "mesa / table / Tisch".
        for (const QString &language : plan_.translations)
            every += pairs(language);
        for (const ProjectTopic *topic : all) {
            for (const ProjectMarker &m : topic->markers) {
                QStringList words;
                for (const QString &language : plan_.translations)
                    words << m.word(language);
                const Pair p{m.word(QStringLiteral("en")), words.join(QStringLiteral(" / "))};
                if (!seen.contains(p.first + QLatin1Char('\n') + p.second)) {
                    seen.insert(p.first + QLatin1Char('\n') + p.second);
                    joined << p;
                }
            }
        }
        writeList("english.txt", joined, false, CodePage::Windows1252);
        writeList("foreign.txt", every, true, CodePage::Windows1252);
        break;
    }
    case Mode::EnglishMulti: {
        for (const QString &language : plan_.translations) {
            const QVector<Pair> list = pairs(language);
            // Two files per translation, under the same names that SceneTi declares.
            writeList(QStringLiteral("eng_%1.txt").arg(listStem(language)), list, false, CodePage::Windows1252);
            writeList(QStringLiteral("%1_eng.txt").arg(listStem(language)), list, true, CodePage::Windows1252);
        }
        break;
    }
    }
}

void InstallationWriter::writeSymbols(const InstallationMedia &media, const QString &dir) const
{
    // Symbols are written only for topics, not extras, and only as far as both lists reach; a null
    // image is skipped.
    for (int t = 0; t < project_.topics.size() && t < media.symbols.size(); ++t) {
        if (media.symbols[t].isNull())
            continue;
        const QString file = symbolFile(project_.topics[t].caption());
        // A missing symbol file throws WriteError naming the topic from 1 and its caption.
        if (file.isEmpty())
            throw WriteError(QStringLiteral("topic %1: the caption \"%2\" has no symbol picture")
                                 .arg(t + 1)
                                 .arg(project_.topics[t].caption())
                                 .toStdString());
        // Symbols are written as 24-bit BMP files in vxsymbol.
        WriteFileBytes(dir + QStringLiteral("/vxsymbol/") + file, EncodeBmp24(media.symbols[t]));
    }
}

void InstallationWriter::writeCover(const InstallationMedia &media, const QString &dir) const
{
    // The cover picture bytes are written unchanged, and the cover sound is encoded as a wave
    // file.
    WriteFileBytes(dir + QStringLiteral("/cover.jpg"), media.coverPicture);
    WriteFileBytes(dir + QStringLiteral("/cover.wav"), EncodeWave(media.coverSamples));
}

void InstallationWriter::writeFonts(const InstallationMedia &media, const QString &dir) const
{
    using Script = EditionPlan::Script;
    if (needsCyrillicFont())
        WriteFileBytes(dir + QStringLiteral("/fonts/riraduri.ttf"), readAll(media.cyrillicFont));
    const bool chiJap = plan_.mode == EditionPlan::Mode::EnglishChiJap;
    // Editions without a generated script font stop here.
    if (plan_.script != Script::Korean && plan_.script != Script::Japanese && plan_.script != Script::Chinese && !chiJap)
        return;
    // Generated fonts are read from media.scriptFontDir by file name; readAll throws WriteError
    // when one is missing.
    auto made = [&](const QString &file) { return readAll(media.scriptFontDir + QLatin1Char('/') + file); };
    const QString fonts = dir + QStringLiteral("/fonts/");
    if (plan_.script == Script::Korean) {
        // Korean gets each hangul TrueType file with a .fot stub beside it naming the file.
        for (int n = 1; n <= 5; ++n) {
            const QString file = QStringLiteral("hangul%1.ttf").arg(n);
            WriteFileBytes(fonts + file, made(file));
            WriteFileBytes(fonts + QStringLiteral("hangul%1.fot").arg(n), fontStub(QStringLiteral("Hangul%1").arg(n), file));
        }
        return;
    }
    // Empty placeholder slots are skipped; every named file is copied into fonts/.
    for (const QString &file : fontFiles())
        if (!file.isEmpty())
            WriteFileBytes(fonts + file, made(file));
    if (chiJap) {
        // The two kana fonts of the two-language edition stand beside the
        // program, as stubs and the files they name.
        for (const char *name : {"katak", "hira"}) {
            // "katak" copies katak.ttf to katak1.ttf in the installation's top directory, beside a
            // katak1.fot stub with the family "katak" and the file name KATAK1.TTF.
            const QString file = QStringLiteral("%1.ttf").arg(QLatin1String(name));
            const QString target = QLatin1String(name) + QLatin1Char('1');
            WriteFileBytes(dir + QStringLiteral("/%1.ttf").arg(target), made(file));
            WriteFileBytes(dir + QStringLiteral("/%1.fot").arg(target), fontStub(QLatin1String(name), target + QStringLiteral(".ttf")));
        }
    }
}
