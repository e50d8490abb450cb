/*
 * Writes one demo installation directory per edition: the SceneTi control file, a dict.txt word
 * table for the English editions, a coordinate file, scene bitmap and spoken recording per topic,
 * the sorted word lists, the symbol and cover files and, where the edition needs them, fonts. The
 * constructor works out each word's Korean, Japanese and Chinese byte forms and the list of script
 * fonts once, so every edition written by the same writer uses the same character codes. write()
 * runs the per-edition steps in a fixed order; scenes are painted once per topic and cached, and
 * the external Python font generators are run the first time they are needed, with their output
 * reused by later editions. Every failure is thrown as a WriteError.
 */
#include "demogen/edition_writer.h"

#include "demogen/bmp_file.h"
#include "demogen/code_page.h"
#include "demogen/cover_art.h"
#include "demogen/speech.h"
#include "demogen/wave_file.h"
#include "mainwindow/symbol_table.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include <algorithm>

namespace {

// Silence around every spoken word, so that no segment clips.
constexpr int kLeadSamples = kSampleRate * 120 / 1000;
// 150 ms of trailing silence. Multiplying before dividing truncates only once, so the count is the
// whole part of the rate times 0.15.
constexpr int kTailSamples = kSampleRate * 150 / 1000;
// This is the default number of every menu entry built in writeSceneTi; only the scene entry of
// the extra topic replaces it with the topic's number.
constexpr int kNotSceneNumber = 99;  // menu entries that open no scene carry 10 or more
// The source fonts of the script fonts.
const QString kCjkSource = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
// Only the pinyin font is built from this source; every other script font listed in prepareScripts
// is built from the CJK source above.
const QString kLatinSource = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
// The extras unit: the Chinese edition keeps its menu scene there, drawn in
// the extras unit's character font "CHB01".
const QString kExtrasUnit = QStringLiteral("EXTRAS");

// Nothing in this file catches it, so the first failure stops the whole edition, and the files
// already written stay on disk.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Creates the parent directory tree first, so callers can name files inside subdirectories such as
// alphs/<unit> or fonts/. A failed mkpath shows up as the open failing, and a short write is
// treated like a failed open.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw WriteError((QStringLiteral("cannot write ") + fileName).toStdString());
}

// A text file of CR LF lines, each checked against the width its reader takes.
class TextLines {
public:
    // The name is used only to label the width errors.
    explicit TextLines(QString name) : name_(std::move(name)) {}

    // Appends one raw record. A width of 0 or less skips the check; otherwise the encoded byte
    // count must not exceed it, so a 24-wide record holds at most 24 single-byte characters.
    void bytes(const std::string &value, int width = 0)
    {
        if (width > 0 && int(value.size()) > width)
            throw WriteError(QStringLiteral("%1: \"%2\" is longer than the %3 characters its record holds")
                                 .arg(name_, QString::fromLatin1(value.c_str()))
                                 .arg(width)
                                 .toStdString());
        data_.append(value.data(), qsizetype(value.size()));
        // Every record ends with CR LF, the last one too, so the file always ends with a line
        // break.
        data_.append("\r\n");
    }
    // Encodes first, so the width check applies to the bytes in the target code page, not to the
    // QString length.
    void text(const QString &value, int width = 0, CodePage page = CodePage::Windows1252)
    {
        bytes(Encode(value, page), width);
    }
    // Decimal, with no width limit, e.g. -3 becomes the record "-3".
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
    // NFD splits an accented letter into its base letter plus combining marks (é becomes e
    // followed by U+0301), so removing the \p{Mn} marks on the next line leaves the bare letters.
    QString key = word.toLower().normalized(QString::NormalizationForm_D);
    key.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    static const QStringList articles = {QStringLiteral("el "),  QStringLiteral("la "),  QStringLiteral("los "),
                                         QStringLiteral("las "), QStringLiteral("le "),  QStringLiteral("les "),
                                         QStringLiteral("l'"),   QStringLiteral("der "), QStringLiteral("die "),
                                         QStringLiteral("das ")};
    // Only the first matching article is stripped, and only when something follows it: "L'été"
    // becomes "l'ete" and then "ete", while a key that is just "l'" stays whole.
    for (const QString &a : articles)
        if (key.startsWith(a) && key.size() > a.size())
            return key.mid(a.size());
    return key;
}

struct Pair {
    QString first, second;  // English, foreign
};

// A stable sort on the folded key, with ties settled first by the raw text and then by the other
// side of the pair. This makes the order independent of the input order except for exact
// duplicates: "la mesa" and "mesa" share the key "mesa", and "la mesa" comes first because it is
// smaller as raw text.
void sortBy(QVector<Pair> &pairs, bool bySecond)
{
    std::stable_sort(pairs.begin(), pairs.end(), [bySecond](const Pair &a, const Pair &b) {
        const QString &ka = bySecond ? a.second : a.first, &kb = bySecond ? b.second : b.first;
        const QString sa = sortKey(ka), sb = sortKey(kb);
        if (sa != sb)
            return sa < sb;
        // QString's < compares UTF-16 code units, so this tie-break is case- and accent-sensitive,
        // unlike the folded key.
        return ka != kb ? ka < kb : (bySecond ? a.first < b.first : a.second < b.second);
    });
}

CodePage pageOf(const QString &language)
{
    // Only Russian uses Cyrillic 1251. Every other language that reaches a text record through
    // this function, including the English codes, is encoded as 1252.
    return language == QLatin1String("ru") ? CodePage::Windows1251 : CodePage::Windows1252;
}

// The symbol picture that the main window shows beside a topic's caption.
QString symbolFile(const QString &caption)
{
    // Callers pass the blank-prefixed caption, so the key is the blank plus the first five caption
    // letters, e.g. " Animals" gives " Anima". Characters outside Latin-1 become '?' in toLatin1.
    const QByteArray key = caption.left(6).toLatin1();
    const char *file = SymbolFileForKey(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    // An empty result means the symbol table has no picture for that key; writeSymbols turns this
    // into an error.
    return file ? QString::fromLatin1(file) : QString();
}

QString withBlank(const QString &caption)
{
    // SceneTi's topic captions and the symbol lookup both use this blank-prefixed form, so the two
    // stay in step.
    return QLatin1Char(' ') + caption;
}

QString languageName(const QString &language)
{
    static const QMap<QString, QString> names = {{"es", "Spanish"}, {"ru", "Russian"}, {"ko", "Korean"},
                                                 {"ja", "Japanese"}, {"zh", "Chinese"}};
    // An unknown code, including the empty code of the English editions, yields an empty name;
    // only Foreign editions reach the callers that use it.
    return names.value(language);
}

// The word list of a one-language edition, English first or foreign first.
QString wordListName(const EditionSpec &edition, bool englishFirst)
{
    // For example, "ru" gives "engrus.txt" English-first and "ruseng.txt" foreign-first. The
    // Foreign case of writeWordLists hard-codes the Spanish and Russian forms of these names, so
    // the two places must agree.
    static const QMap<QString, QString> stems = {{"es", "spa"}, {"ru", "rus"}, {"ko", "kor"}, {"ja", "jpn"}, {"zh", "chi"}};
    const QString stem = stems.value(edition.foreign);
    return englishFirst ? QStringLiteral("eng") + stem + QStringLiteral(".txt") : stem + QStringLiteral("eng.txt");
}

// The font files SceneTi names, in the order of the main window's font table.
QStringList fontFiles(const EditionSpec &edition)
{
    // Spanish and the English editions other than EngChi return an empty list. The main window
    // goes by position in this list, which is why the Chinese list holds empty strings as
    // place-keepers: 1 pinyin font, 1 extras font, 3 blanks and 20 topic fonts make 25 entries.
    QStringList files;
    if (edition.foreign == QLatin1String("ru")) {
        files << QStringLiteral("riraduri.ttf");
    } else if (edition.foreign == QLatin1String("ko")) {
        for (int n = 1; n <= 5; ++n)
            files << QStringLiteral("hangul%1").arg(n);  // the main window adds ".fot"
    } else if (edition.foreign == QLatin1String("ja")) {
        // Twenty kanji fonts jpn1..jpn20 without zero padding, matching the names prepareScripts
        // gives the kanji fonts, followed by the two kana fonts.
        for (int n = 1; n <= 20; ++n)
            files << QStringLiteral("jpn%1.ttf").arg(n);
        files << QStringLiteral("hira.ttf") << QStringLiteral("katak.ttf");
    } else if (edition.foreign == QLatin1String("zh")) {
        // The pinyin font, the extras unit's fonts (one used here: the
        // others stay empty, registering nothing), the topics' fonts.
        files << QStringLiteral("vidured.ttf") << QStringLiteral("chb01.ttf") << QString() << QString() << QString();
        // The number is zero-padded to two digits, so n = 3 gives "ch03.ttf". This matches the
        // lower-cased "CH03" file that prepareScripts asks for.
        for (int n = 1; n <= 20; ++n)
            files << QStringLiteral("ch%1.ttf").arg(n, 2, 10, QLatin1Char('0'));
    } else if (edition.mode == EditionSpec::Mode::EnglishChiJap) {
        // Only the pinyin font draws here: the scenes take their words from
        // dict.txt, which has no character lines. The kana fonts come
        // beside the program as the main window expects them.
        files << QStringLiteral("vidured.ttf");
    }
    return files;
}

} // namespace

// The table is built once, on the first call, and lives for the rest of the run. The English modes
// leave the foreign code empty, and the writers compare that code to choose their branches.
const QVector<EditionSpec> &DemoEditions()
{
    using Mode = EditionSpec::Mode;
    static const QVector<EditionSpec> editions = {
        {"Span", Mode::Foreign, "es", QStringLiteral("Spanish \u00b7 Espa\u00f1ol"), "es",
         QStringLiteral("Bienvenidos a Vocarama. Vamos a aprender espa\u00f1ol."),
         {QStringLiteral("\U0001F1EA\U0001F1F8"), QStringLiteral("\U0001F3E0"), QStringLiteral("\U0001F34E"),
          QStringLiteral("\U0001F68C"), QStringLiteral("\U0001F418")},
         0xFFC0392B},
        {"RUSSIAN", Mode::Foreign, "ru", QStringLiteral("Russian \u00b7 \u0420\u0443\u0441\u0441\u043a\u0438\u0439"),
         "ru",
         QStringLiteral("\u0414\u043e\u0431\u0440\u043e \u043f\u043e\u0436\u0430\u043b\u043e\u0432\u0430\u0442\u044c "
                        "\u0432 \u0412\u043e\u043a\u0430\u0440\u0430\u043c\u0443."),
         {QStringLiteral("\U0001F1F7\U0001F1FA"), QStringLiteral("\U0001FA86"), QStringLiteral("\U0001F6CB"),
          QStringLiteral("\U0001F33B"), QStringLiteral("\U0001F686")},
         0xFF1F5FA8},
        {"ENG", Mode::EnglishSingle, "", QStringLiteral("English"), "en",
         QStringLiteral("Welcome to Vocarama. Let's learn English."),
         {QStringLiteral("\U0001F1EC\U0001F1E7"), QStringLiteral("\U0001F4DA"), QStringLiteral("\U0001F3EB"),
          QStringLiteral("\U0001F6D2"), QStringLiteral("\U0001F98B")},
         0xFF2E7D32},
        {"ENGLISH", Mode::EnglishMulti, "", QStringLiteral("English \u00b7 Ingl\u00e9s \u00b7 Anglais"), "en",
         QStringLiteral("Welcome to Vocarama. Let's learn English."),
         {QStringLiteral("\U0001F1EC\U0001F1E7"), QStringLiteral("\U0001F1EA\U0001F1F8"),
          QStringLiteral("\U0001F1EB\U0001F1F7"), QStringLiteral("\U0001F1E9\U0001F1EA"), QStringLiteral("\U0001F30D")},
         0xFF6A1B9A},
        {"KOREAN", Mode::Foreign, "ko", QStringLiteral("Korean \u00b7 \ud55c\uad6d\uc5b4"), "ko",
         QStringLiteral("\ubcf4\uce74\ub77c\ub9c8\uc5d0 \uc624\uc2e0 \uac83\uc744 \ud658\uc601\ud569\ub2c8\ub2e4."),
         {QStringLiteral("\U0001F1F0\U0001F1F7"), QStringLiteral("\U0001F962"), QStringLiteral("\U0001F35A"),
          QStringLiteral("\U0001F405"), QStringLiteral("\U0001F338")},
         0xFF00695C},
        {"JAPANESE", Mode::Foreign, "ja", QStringLiteral("Japanese \u00b7 \u65e5\u672c\u8a9e"), "ja",
         QStringLiteral("\u307c\u304b\u3089\u307e\u3078 \u3088\u3046\u3053\u305d."),
         {QStringLiteral("\U0001F1EF\U0001F1F5"), QStringLiteral("\U0001F5FB"), QStringLiteral("\U0001F363"),
          QStringLiteral("\U0001F685"), QStringLiteral("\U0001F38F")},
         0xFFAD1457},
        {"CHINESE", Mode::Foreign, "zh", QStringLiteral("Chinese \u00b7 \u4e2d\u6587"), "zh",
         QStringLiteral("huan1 ying2 xue2 xi2 zhong1 wen2"),
         {QStringLiteral("\U0001F1E8\U0001F1F3"), QStringLiteral("\U0001F3EE"), QStringLiteral("\U0001F43C"),
          QStringLiteral("\U0001F95F"), QStringLiteral("\U0001F409")},
         0xFFB71C1C},
        {"EngChi", Mode::EnglishChiJap, "", QStringLiteral("English \u00b7 \u82f1\u8bed \u00b7 \u82f1\u8a9e"), "en",
         QStringLiteral("Welcome to Vocarama. Let's learn English."),
         {QStringLiteral("\U0001F1EC\U0001F1E7"), QStringLiteral("\U0001F1E8\U0001F1F3"),
          QStringLiteral("\U0001F1EF\U0001F1F5"), QStringLiteral("\U0001F4DA"), QStringLiteral("\U0001F30F")},
         0xFF37474F},
    };
    return editions;
}

QString VoiceOf(const QString &language)
{
    // espeak-ng names its voices by the same codes; Mandarin is read from
    // pinyin with tone numbers.
    return language == QLatin1String("zh") ? QStringLiteral("cmn-latn-pinyin") : language;
}

QString DataKey(const EditionSpec &edition)
{
    // The two-language edition stores its scene pictures and sounds under the "ENG" data directory
    // instead of its own key; every other edition uses its key.
    return edition.mode == EditionSpec::Mode::EnglishChiJap ? QStringLiteral("ENG") : edition.key;
}

EditionWriter::EditionWriter(const Content &content, const ScriptContent &scripts, ScenePainter &painter,
                             Speech &speech, QString toolsDir, QString workDir)
    : content_(content), scripts_(scripts), painter_(painter), speech_(speech), toolsDir_(std::move(toolsDir)),
      workDir_(std::move(workDir))
{
    // Runs before any write, so forms() can answer for every word of content_ from the first
    // edition on.
    prepareScripts();
}

// Builds forms_, the per-word byte forms that every edition reads, and scriptFonts_, the list of
// fonts the font generator is asked to build. Each font number has its own code allocator, shared
// by all topics that draw in that font.
void EditionWriter::prepareScripts()
{
    // Character codes are given out topic by topic in word order, so the
    // fonts and the words agree in every edition and in every run.
    QMap<int, FontCodes> japanese, chinese;
    // Topics and their words are visited in content order. The codes each allocator gives out
    // depend on this order, which keeps them the same from run to run.
    for (const Topic &topic : content_.topics) {
        // Script words are matched to the topic's word items by position, so this list must hold
        // at least as many entries as topic.words(), in the same order.
        const QVector<ScriptWord> &words = scripts_.topics[topic.key];
        const QVector<const SceneItem *> items = topic.words();
        // The Japanese edition opens the menu's scene from the basics unit:
        // its character font is the one of its topic number ("jpn1" for 01).
        const int japaneseFont = topic.topicNo.toInt();
        // The Chinese edition keeps it in the extras unit ("CHB01" for 01),
        // which the word lists number from 21 on.
        const int chineseFont = topic.extra ? 20 + topic.topicNo.toInt() : topic.number;
        // Topics with the same Japanese font number share one allocator, so their codes continue
        // from where the previous topic stopped instead of starting again.
        auto kanji = japanese.find(japaneseFont);
        if (kanji == japanese.end())
            kanji = japanese.insert(japaneseFont, FontCodes(0x30, "#$%*+"));
        auto hanzi = chinese.find(chineseFont);
        if (hanzi == chinese.end())
            hanzi = chinese.insert(chineseFont, FontCodes(0xA1, std::string()));
        for (qsizetype k = 0; k < items.size(); ++k) {
            const ScriptWord &w = words[k];
            ScriptForms f;
            f.word = &w;
            f.korean = JohabBytes(w.ko);
            // An explicit romaji spelling wins; otherwise the spelling is derived from the kana
            // reading.
            f.romanised = Encode(w.romaji.isEmpty() ? Romanised(w.jaReading) : w.romaji, CodePage::Windows1252);
            f.kanaCodes = JapaneseGlyphCodes(w.ja, *kanji);
            f.japaneseFont = japaneseFont;
            f.pinyin = PinyinBytes(PinyinWithMarks(w.pinyin));
            f.characters = ChineseCharacterCodes(w.zh, *hanzi);
            f.chineseFont = chineseFont;
            // The key is the item's address inside content_, so forms() only finds items taken
            // from that same content object.
            forms_.insert(items[k], f);
        }
    }

    // Appends to scriptFonts_ in call order. That order is the order of the JSON request: five
    // Hangul fonts, hira, katak, the kanji fonts by ascending number, the pinyin font, then the
    // hanzi fonts by ascending key, so the CH fonts come before the CHB fonts.
    auto font = [this](QString file, QString family, QString kind, QString source, QMap<int, char32_t> codes) {
        ScriptFont f;
        f.file = std::move(file);
        f.family = std::move(family);
        f.kind = std::move(kind);
        f.source = std::move(source);
        f.codes = std::move(codes);
        scriptFonts_.push_back(f);
    };
    for (int n = 1; n <= 5; ++n) {
        // The Hangul fonts carry no code table; only their number is passed on to the generator.
        font(QStringLiteral("hangul%1.ttf").arg(n), QStringLiteral("Hangul%1").arg(n), "hangul", kCjkSource, {});
        scriptFonts_.back().number = n;
    }
    font("hira.ttf", "hira", "kana", kCjkSource, KanaFontCodes(false));
    // Only the hiragana font sets the marks flag.
    scriptFonts_.back().marks = true;
    font("katak.ttf", "katak", "kana", kCjkSource, KanaFontCodes(true));
    for (auto it = japanese.begin(); it != japanese.end(); ++it)
        font(QStringLiteral("jpn%1.ttf").arg(it.key()), QStringLiteral("jpn%1").arg(it.key()), "kanji", kCjkSource,
             it->table());
    font("vidured.ttf", "VidUred", "pinyin", kLatinSource, PinyinFontCodes());
    for (auto it = chinese.begin(); it != chinese.end(); ++it) {
        // Keys above 20 belong to extra topics: key 21 becomes "CHB01" and key 5 becomes "CH05".
        // The file name is the lower-cased form, e.g. "chb01.ttf".
        const QString name = it.key() > 20 ? QStringLiteral("CHB%1").arg(it.key() - 20, 2, 10, QLatin1Char('0'))
                                           : QStringLiteral("CH%1").arg(it.key(), 2, 10, QLatin1Char('0'));
        font(name.toLower() + QStringLiteral(".ttf"), name, "hanzi", kCjkSource, it->table());
    }
}

const EditionWriter::ScriptForms &EditionWriter::forms(const SceneItem *item) const
{
    const auto found = forms_.constFind(item);
    if (found == forms_.constEnd())
        throw WriteError("a word without its Korean, Japanese and Chinese forms");
    return *found;
}

QString EditionWriter::foreignSpoken(const EditionSpec &edition, const SceneItem *item) const
{
    if (edition.foreign == QLatin1String("ko"))
        return forms(item).word->ko;
    if (edition.foreign == QLatin1String("ja"))
        return forms(item).word->jaReading;  // espeak-ng reads kana, not kanji
    if (edition.foreign == QLatin1String("zh"))
        return PinyinSpoken(forms(item).word->pinyin);
    // Spanish and Russian are spoken from the translation itself; the CJK languages use the forms
    // prepared in prepareScripts.
    return item->word.in(edition.foreign);
}

QString EditionWriter::unitDir(const EditionSpec &edition, const Topic &topic) const
{
    // Only the Chinese edition moves an extra topic into the extras unit; every other topic keeps
    // its own unit directory.
    return topic.extra && edition.foreign == QLatin1String("zh") ? kExtrasUnit : topic.unitDir;
}

const PaintedScene &EditionWriter::scene(const Topic &topic)
{
    // The cache is keyed by topic number, so every edition reuses the picture painted the first
    // time and the painter runs once per number.
    auto it = scenes_.find(topic.number);
    if (it == scenes_.end())
        it = scenes_.insert(topic.number, painter_.paint(topic));
    return it.value();
}

// Collects one (voice, text) pair per spoken segment, duplicates included: the English word, the
// foreign form in Foreign editions, and finally the cover text. These are the same voices and
// texts that writeScene and writeCover pass to say().
QVector<std::pair<QString, QString>> EditionWriter::speechRequests(const EditionSpec &edition) const
{
    QVector<std::pair<QString, QString>> requests;
    for (const Topic &topic : content_.topics) {
        for (const SceneItem *item : topic.words()) {
            requests.push_back({VoiceOf("en"), item->word.en});
            if (edition.mode == EditionSpec::Mode::Foreign)
                requests.push_back({VoiceOf(edition.foreign), foreignSpoken(edition, item)});
        }
    }
    requests.push_back({VoiceOf(edition.coverVoice), edition.coverText});
    return requests;
}

void EditionWriter::write(const EditionSpec &edition, const QString &dir)
{
    // Creates only the top directory; each writer below creates its own subdirectories through
    // writeFile.
    QDir().mkpath(dir);
    writeSceneTi(edition, dir);
    if (edition.mode != EditionSpec::Mode::Foreign)
        writeDictTxt(edition, dir);
    for (const Topic &topic : content_.topics)
        writeScene(edition, topic, dir);
    writeWordLists(edition, dir);
    writeSymbols(dir);
    writeCover(edition, dir);
    // Only the Russian edition ships the Cyrillic font; the CJK fonts are handled by
    // writeScriptFonts.
    if (edition.foreign == QLatin1String("ru"))
        writeFont(dir);
    writeScriptFonts(edition, dir);
}

void EditionWriter::writeSceneTi(const EditionSpec &edition, const QString &dir)
{
    using Mode = EditionSpec::Mode;
    // The multi-language edition writes three captions per menu entry and gets wider caption
    // records.
    const bool multi = edition.mode == Mode::EnglishMulti;
    const int captionWidth = multi ? 32 : 22;
    TextLines out(QStringLiteral("SceneTi"));

    // Ordinary topics become the main window's buttons in content order. Only the first extra
    // topic is used, as the menu's scene.
    QVector<const Topic *> buttons;
    const Topic *extra = nullptr;
    for (const Topic &t : content_.topics) {
        if (!t.extra)
            buttons << &t;
        else if (!extra)
            extra = &t;
    }

    out.number(0);  // no data disc: everything comes from this directory
    // For example, 20 buttons give the record "20 topics".
    out.bytes(std::to_string(buttons.size()) + " topics");
    for (const Topic *t : buttons)
        out.text(withBlank(t->captionEn), 24);
    out.text(QStringLiteral("cover.jpg"), 32);
    out.text(QStringLiteral("cover.wav"), 32);

    // Dictionary word lists.
    if (edition.mode == Mode::EnglishMulti) {
        // These names must fit the 12-byte records below; the longest, "eng_spa.txt", has 11.
        const QStringList files = {"eng_spa.txt", "spa_eng.txt", "eng_fre.txt", "fre_eng.txt", "eng_ger.txt", "ger_eng.txt"};
        const QStringList titles = {"English - Spanish", "Spanish - English", "English - French",
                                    "French - English",  "English - German",  "German - English"};
        out.number(files.size());
        for (const QString &f : files)
            out.text(f, 12);
        for (const QString &t : titles)
            out.text(t, 32);
    } else {
        QStringList files, titles;
        if (edition.mode == Mode::EnglishSingle) {
            files = {"english.txt", "foreign.txt"};
            titles = {"English words", "Spanish, French, German words"};
        } else if (edition.mode == Mode::EnglishChiJap) {
            files = {"english.txt", "foreign.txt"};
            titles = {"English words", "Chinese/Japanese words"};
        } else {
            // For example, Korean gives "engkor.txt" and "koreng.txt", with the titles "English -
            // Korean" and "Korean - English".
            files = {wordListName(edition, true), wordListName(edition, false)};
            titles = {"English - " + languageName(edition.foreign), languageName(edition.foreign) + " - English"};
        }
        out.number(2);
        for (const QString &f : files)
            out.text(f, 32);
        for (const QString &t : titles)
            out.text(t, 32);
    }

    // The edition key is limited to 16 bytes.
    out.text(edition.key, 16);
    out.text(QStringLiteral("Vocarama demo"), 16);
    out.text(QStringLiteral("generated"), 16);

    const QStringList fonts = fontFiles(edition);
    // The count comes first, then in the multi-language edition the language count, and then the
    // font names.
    out.number(fonts.size());
    if (multi)
        out.number(3);  // interface languages; the fonts (none) would follow on this line
    for (const QString &font : fonts)
        out.text(font, 24);

    // Menus: entry 1 is the title; captions in one or three languages.
    struct Entry {
        QStringList captions;
        QString dir;
        int number;
    };
    // By default an entry opens no scene: directory word "none" and the 99 marker.
    auto entry = [](QStringList captions, QString dir = QStringLiteral("none"), int number = kNotSceneNumber) {
        return Entry{std::move(captions), std::move(dir), number};
    };
    QVector<QVector<Entry>> menus;
    if (multi) {
        menus.push_back({entry({"Dictionary", "Diccionario", "Dictionnaire"}),
                         entry({"English - Spanish", "Ingl\u00e9s - espa\u00f1ol", "Anglais - espagnol"}),
                         entry({"Spanish - English", "Espa\u00f1ol - ingl\u00e9s", "Espagnol - anglais"}),
                         entry({"English - French", "Ingl\u00e9s - franc\u00e9s", "Anglais - fran\u00e7ais"}),
                         entry({"French - English", "Franc\u00e9s - ingl\u00e9s", "Fran\u00e7ais - anglais"}),
                         entry({"English - German", "Ingl\u00e9s - alem\u00e1n", "Anglais - allemand"}),
                         entry({"German - English", "Alem\u00e1n - ingl\u00e9s", "Allemand - anglais"}),
                         entry({"Quit", "Salir", "Quitter"})});
    } else if (edition.foreign == QLatin1String("ko")) {
        // The Korean edition's second item quits: one word list, English first.
        menus.push_back({entry({"Dictionary"}), entry({"English - Korean"}), entry({"Quit"})});
    } else {
        const QStringList dict = edition.mode == Mode::EnglishSingle   ? QStringList{"English words", "Foreign words"}
                                 : edition.mode == Mode::EnglishChiJap ? QStringList{"English words", "Chinese/Japanese words"}
                                                                       : QStringList{"English - " + languageName(edition.foreign),
                                                                                     languageName(edition.foreign) + " - English"};
        // Titles are a header entry, two word-list entries and Quit, four in all; the Korean menu
        // above has three.
        menus.push_back({entry({"Dictionary"}), entry({dict[0]}), entry({dict[1]}), entry({"Quit"})});
    }
    // The scene entry: the directory word of the entry before it ("SYSTEM",
    // which the program reads as "basics", or the extras unit) and the
    // scene's number.
    if (extra) {
        const QStringList title = multi ? QStringList{"Basics", "B\u00e1sico", "Bases"} : QStringList{"Basics"};
        QStringList item = {extra->captionEn};
        if (multi)
            item << extra->captionEs << extra->captionFr;
        // The scene entry and its title entry carry the same directory word, "EXTRAS" only for
        // Chinese and "SYSTEM" otherwise.
        const QString dirWord = unitDir(edition, *extra) == kExtrasUnit ? kExtrasUnit : QStringLiteral("SYSTEM");
        // The topic number string is read as an int, so "01" becomes 1.
        menus.push_back({entry(title, dirWord), entry(item, dirWord, extra->topicNo.toInt())});
    }
    if (multi) {
        menus.push_back({entry({"Translation", "Traducci\u00f3n", "Traduction"}),
                         entry({"Spanish", "Espa\u00f1ol", "Espagnol"}),
                         entry({"French", "Franc\u00e9s", "Fran\u00e7ais"}),
                         entry({"German", "Alem\u00e1n", "Allemand"})});
        menus.push_back({entry({"LANGUAGE", "IDIOMA", "LANGUE"}),
                         entry({"English", "English", "English"}),
                         entry({"Espa\u00f1ol", "Espa\u00f1ol", "Espa\u00f1ol"}),
                         entry({"Fran\u00e7ais", "Fran\u00e7ais", "Fran\u00e7ais"})});
    } else if (edition.mode == Mode::EnglishSingle) {
        menus.push_back({entry({"LANGUAGE"}), entry({"Spanish"}), entry({"French"}), entry({"German"})});
    } else if (edition.mode == Mode::EnglishChiJap) {
        // Translation 1 is shown in Chinese, translation 2 in Japanese.
        menus.push_back({entry({"LANGUAGE"}), entry({"Chinese"}), entry({"Japanese"})});
    }
    // Layout: the menu count, then for each menu its entry count, then for each entry its captions
    // (one or three), its directory word and its number.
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

    // The multi-language edition repeats the button captions per interface language: the count 3,
    // then all captions in English, then in Spanish, then in French.
    if (multi) {
        out.number(3);
        for (int language = 0; language < 3; ++language)
            for (const Topic *t : buttons)
                out.text(withBlank(language == 0 ? t->captionEn : language == 1 ? t->captionEs : t->captionFr), 24);
    }
    writeFile(dir + QStringLiteral("/SceneTi"), out.data());
}

void EditionWriter::writeDictTxt(const EditionSpec &edition, const QString &dir)
{
    // One group per scene, in the order of the topics; the menu's scene is
    // group 21. The last line of the file is never compared with the one
    // before it, so the last group must have more than one line (it has).
    const bool chiJap = edition.mode == EditionSpec::Mode::EnglishChiJap;
    TextLines out(QStringLiteral("dict.txt"));
    // Header: the number 2, a title line and the column names; then one line per word of every
    // topic.
    out.number(2);
    out.text(QStringLiteral("Vocarama word table"));
    out.text(chiJap ? QStringLiteral("key,en,pinyin,romaji") : QStringLiteral("key,en,es,fr,de"));
    for (const Topic &topic : content_.topics) {
        for (const SceneItem *item : topic.words()) {
            const Translations &w = item->word;
            if (chiJap) {
                // Translation 1 in the codes of the pinyin font, which the
                // scene's Chinese layout shows it in; translation 2 the
                // romanised Japanese; no third.
                const ScriptForms &f = forms(item);
                // Raw bytes, because the pinyin and romanised forms are already encoded. The fifth
                // column is left empty, and no width is checked.
                out.bytes("\"" + Encode(topic.key, CodePage::Windows1252) + "\",\"" + Encode(w.en, CodePage::Windows1252) +
                          "\",\"" + f.pinyin + "\",\"" + f.romanised + "\",\"\"");
            } else {
                // Five quoted fields: topic key, then the English, Spanish, French and German
                // words.
                out.text(QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\"").arg(topic.key, w.en, w.es, w.fr, w.de));
            }
        }
    }
    writeFile(dir + QStringLiteral("/dict.txt"), out.data());
}

void EditionWriter::writeScene(const EditionSpec &edition, const Topic &topic, const QString &dir)
{
    const PaintedScene &painted = scene(topic);
    const bool foreign = edition.mode == EditionSpec::Mode::Foreign;
    const QString unit = unitDir(edition, topic);
    // One region per painted word; the regions are numbered from 1 in painted order.
    const int regions = int(painted.words.size());

    // Recording: each word (the English word, then in the foreign editions the
    // foreign one) with silence around it; segment ends are sample counts.
    QVector<qint16> samples;
    QVector<qsizetype> ends;
    // Each segment is lead silence, the speech and tail silence, and ends holds the cumulative
    // count after the tail. With lead L, speech S and tail T, the first end is L+S+T and the
    // second starts at that count.
    auto addSegment = [&](const QString &language, const QString &text) {
        samples += QVector<qint16>(kLeadSamples, 0);
        samples += speech_.say(VoiceOf(language), text);
        samples += QVector<qint16>(kTailSamples, 0);
        ends << samples.size();
    };
    for (const PaintedWord &w : painted.words) {
        addSegment(QStringLiteral("en"), w.item->word.en);
        if (foreign)
            addSegment(edition.foreign, foreignSpoken(edition, w.item));
    }

    TextLines coords(QStringLiteral("alphs\\%1\\pic%2").arg(unit, topic.topicNo));
    // Header: the region count and the segment count; a foreign edition has twice as many segments
    // as regions.
    coords.bytes(std::to_string(regions) + " " + std::to_string(ends.size()));
    // Sound lists, five regions to a line. In the foreign editions a region
    // plays the English word, then the foreign word; the 99 between them is a
    // marker that the player skips.
    const int lines = (regions + 4) / 5;
    for (int l = 0; l < lines; ++l) {
        std::string line;
        for (int r = l * 5 + 1; r <= std::min(regions, l * 5 + 5); ++r) {
            if (!line.empty())
                line += "  ";
            // Foreign region r plays segments 2r-1 and 2r, so region 3 writes "5 99 6 0"; the
            // English editions write "3 0".
            line += foreign ? std::to_string(2 * r - 1) + " 99 " + std::to_string(2 * r) + " 0"
                            : std::to_string(r) + " 0";
        }
        coords.bytes(line);
    }
    // The coordinate lines use the same grouping of five, giving each region's x and y in the same
    // order as the sound lists.
    for (int l = 0; l < lines; ++l) {
        std::string line;
        for (int r = l * 5 + 1; r <= std::min(regions, l * 5 + 5); ++r) {
            const PaintedWord &w = painted.words[r - 1];
            if (!line.empty())
                line += "  ";
            line += std::to_string(w.x) + " " + std::to_string(w.y);
        }
        coords.bytes(line);
    }
    // Word blocks: English and foreign (and for Chinese and Japanese the
    // script line, in the codes of the script fonts); the English editions
    // take their words from dict.txt and carry four blocks that the program
    // skips.
    const QString &language = edition.foreign;
    // For these languages the blocks are: the English block; the foreign block (Korean bytes,
    // romanised Japanese, or pinyin); and, for Japanese and Chinese, a third block in script-font
    // codes limited to 32 bytes.
    if (language == QLatin1String("ko") || language == QLatin1String("ja") || language == QLatin1String("zh")) {
        for (const PaintedWord &w : painted.words)
            coords.text(w.item->word.en, 48);
        for (const PaintedWord &w : painted.words) {
            const ScriptForms &f = forms(w.item);
            coords.bytes(language == QLatin1String("ko") ? f.korean : language == QLatin1String("ja") ? f.romanised : f.pinyin, 48);
        }
        if (language != QLatin1String("ko"))
            for (const PaintedWord &w : painted.words)
                coords.bytes(language == QLatin1String("ja") ? forms(w.item).kanaCodes : forms(w.item).characters, 32);
    } else if (edition.mode == EditionSpec::Mode::EnglishChiJap) {
        for (const PaintedWord &w : painted.words)
            coords.text(w.item->word.en, 48);
        for (const PaintedWord &w : painted.words)
            coords.bytes(forms(w.item).pinyin, 48);
        for (const PaintedWord &w : painted.words)
            coords.bytes(forms(w.item).romanised, 48);
        // A fourth block of empty lines, so this edition carries four blocks like the other
        // English editions.
        for (qsizetype k = 0; k < painted.words.size(); ++k)
            coords.bytes(std::string());
    } else {
        // Spanish and Russian write two blocks, English then foreign; the other English editions
        // write English, Spanish, French and German, each in its own code page.
        const QStringList blocks = foreign ? QStringList{"en", language} : QStringList{"en", "es", "fr", "de"};
        for (const QString &l : blocks)
            for (const PaintedWord &w : painted.words)
                coords.text(w.item->word.in(l), 48, pageOf(l));
    }
    // The segment ends come last, one per line, in segment order.
    for (qsizetype end : ends)
        coords.number(end);

    writeFile(QStringLiteral("%1/alphs/%2/pic%3").arg(dir, unit, topic.topicNo), coords.data());
    // The picture and the recording go under the data key and the unit, while the coordinate file
    // goes under alphs/<unit>.
    const QString data = QStringLiteral("%1/%2/%3").arg(dir, DataKey(edition), unit);
    writeFile(QStringLiteral("%1/pictures/scene%2.bmp").arg(data, topic.topicNo), EncodeBmp16(painted.picture));
    writeFile(QStringLiteral("%1/sounds/chap%2.wav").arg(data, topic.topicNo), EncodeWave(samples));
}

void EditionWriter::writeWordLists(const EditionSpec &edition, const QString &dir)
{
    // Gathers English and translation pairs in content order and drops later exact repeats; the
    // two halves are joined with a newline to form the duplicate key.
    auto pairs = [&](const QString &language) {
        QVector<Pair> result;
        QSet<QString> seen;
        for (const Topic &topic : content_.topics) {
            for (const SceneItem *item : topic.words()) {
                const Pair p{item->word.en, item->word.in(language)};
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
        writeFile(dir + QLatin1Char('/') + name, out.data());
    };

    // The Korean, Japanese and Chinese lists: the English word, then the
    // foreign word in its font's code; Chinese and Japanese records carry
    // two more lines, the number of the character font and the word in it.
    const QString &language = edition.foreign;
    if (language == QLatin1String("ko") || language == QLatin1String("ja") || language == QLatin1String("zh")) {
        // One dictionary record: the English word; sortText, the readable foreign form used for
        // sorting and duplicate checks; the encoded foreign form; and, for Japanese and Chinese,
        // the font number and the script codes.
        struct Record {
            QString english, sortText;
            std::string foreign, script;
            int font = 0;
        };
        QVector<Record> records;
        QSet<QString> seen;
        for (const Topic &topic : content_.topics) {
            for (const SceneItem *item : topic.words()) {
                const ScriptForms &f = forms(item);
                Record r{item->word.en, {}, {}, {}, 0};
                if (language == QLatin1String("ko")) {
                    r.sortText = f.word->ko;
                    r.foreign = f.korean;
                } else if (language == QLatin1String("ja")) {
                    r.sortText = QString::fromLatin1(f.romanised.c_str());
                    r.foreign = f.romanised;
                    r.script = f.kanaCodes;
                    r.font = f.japaneseFont;
                } else {
                    r.sortText = PinyinWithMarks(f.word->pinyin);
                    r.foreign = f.pinyin;
                    r.script = f.characters;
                    r.font = f.chineseFont;
                }
                // Duplicates are judged on the readable form, not the bytes, so two items with the
                // same English and the same reading count as one.
                const QString key = r.english + QLatin1Char('\n') + r.sortText;
                if (!seen.contains(key)) {
                    seen.insert(key);
                    records << r;
                }
            }
        }
        for (const bool englishFirst : {true, false}) {
            QVector<Record> list = records;
            // The raw-text tie-break leaves entries with identical keys in first-seen order,
            // because the sort is stable.
            std::stable_sort(list.begin(), list.end(), [englishFirst](const Record &a, const Record &b) {
                const QString &ka = englishFirst ? a.english : a.sortText, &kb = englishFirst ? b.english : b.sortText;
                const QString sa = sortKey(ka), sb = sortKey(kb);
                return sa != sb ? sa < sb : ka < kb;
            });
            const QString name = wordListName(edition, englishFirst);
            TextLines out(name);
            // A Korean record is two lines; a Japanese or Chinese record is four: English, foreign
            // bytes, font number and script codes.
            for (const Record &r : list) {
                out.text(r.english);
                out.bytes(r.foreign);
                if (language != QLatin1String("ko")) {
                    out.number(r.font);
                    out.bytes(r.script);
                }
            }
            writeFile(dir + QLatin1Char('/') + name, out.data());
        }
        return;
    }

    switch (edition.mode) {
    case EditionSpec::Mode::EnglishChiJap: {
        // The dictionary shows these in its Latin face: pinyin with tone
        // numbers, Japanese romanised.
        QVector<Pair> joined, all;
        QSet<QString> seen;
        for (const Topic &topic : content_.topics) {
            for (const SceneItem *item : topic.words()) {
                const ScriptForms &f = forms(item);
                const QString romanised = QString::fromLatin1(f.romanised.c_str());
                // Each word yields up to three pairs: "pinyin / romanised" goes to the
                // English-first list, and the pinyin and the romanised form on their own go to the
                // foreign-first list. All three share one duplicate set.
                for (const Pair &p : {Pair{item->word.en, f.word->pinyin + QStringLiteral(" / ") + romanised},
                                      Pair{item->word.en, f.word->pinyin}, Pair{item->word.en, romanised}}) {
                    const QString key = p.first + QLatin1Char('\n') + p.second;
                    if (seen.contains(key))
                        continue;
                    seen.insert(key);
                    (p.second.contains(QLatin1String(" / ")) ? joined : all) << p;
                }
            }
        }
        writeList("english.txt", joined, false, CodePage::Windows1252);
        writeList("foreign.txt", all, true, CodePage::Windows1252);
        break;
    }
    case EditionSpec::Mode::Foreign: {
        // Only Spanish and Russian reach this case, because the CJK languages returned above, so
        // anything that is not Spanish here is Russian.
        const bool es = edition.foreign == QLatin1String("es");
        const QVector<Pair> list = pairs(edition.foreign);
        writeList(es ? "engspa.txt" : "engrus.txt", list, false, pageOf(edition.foreign));
        writeList(es ? "spaeng.txt" : "ruseng.txt", list, true, pageOf(edition.foreign));
        break;
    }
    case EditionSpec::Mode::EnglishSingle: {
        // English first: each word with its three translations; foreign
        // first: every translation on its own, all three languages together.
        QVector<Pair> all, joined;
        QSet<QString> seen;
        // The foreign-first list joins the three per-language lists. Each is free of repeats on
        // its own, but equal pairs from two languages both stay.
        for (const QString &language : {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")})
            all += pairs(language);
        for (const Topic &topic : content_.topics) {
            for (const SceneItem *item : topic.words()) {
                const Translations &w = item->word;
                // For example, an item with es "mesa", fr "table" and de "Tisch" gives the line
                // "mesa / table / Tisch".
                const Pair p{w.en, QStringLiteral("%1 / %2 / %3").arg(w.es, w.fr, w.de)};
                if (!seen.contains(p.first + QLatin1Char('\n') + p.second)) {
                    seen.insert(p.first + QLatin1Char('\n') + p.second);
                    joined << p;
                }
            }
        }
        writeList("english.txt", joined, false, CodePage::Windows1252);
        writeList("foreign.txt", all, true, CodePage::Windows1252);
        break;
    }
    case EditionSpec::Mode::EnglishMulti: {
        const QStringList languages = {"es", "fr", "de"};
        const QStringList names = {"spa", "fre", "ger"};
        // Three pairs of files, e.g. "eng_spa.txt" sorted by English and "spa_eng.txt" sorted by
        // Spanish, built from the same deduplicated list.
        for (int i = 0; i < 3; ++i) {
            const QVector<Pair> list = pairs(languages[i]);
            writeList(QStringLiteral("eng_%1.txt").arg(names[i]), list, false, CodePage::Windows1252);
            writeList(QStringLiteral("%1_eng.txt").arg(names[i]), list, true, CodePage::Windows1252);
        }
        break;
    }
    }
}

void EditionWriter::writeSymbols(const QString &dir)
{
    // Only button topics get a symbol, looked up by the same blank-prefixed caption that SceneTi
    // writes. A missing symbol file or an empty emoji stops the edition.
    for (const Topic &topic : content_.topics) {
        if (topic.extra)
            continue;
        const QString file = symbolFile(withBlank(topic.captionEn));
        if (file.isEmpty())
            throw WriteError(QStringLiteral("topic %1: the caption \"%2\" has no symbol picture")
                                 .arg(topic.number).arg(topic.captionEn).toStdString());
        if (topic.symbol.isEmpty())
            throw WriteError(QStringLiteral("topic %1: no symbol emoji").arg(topic.number).toStdString());
        writeFile(dir + QStringLiteral("/vxsymbol/") + file, EncodeBmp24(SymbolPicture(painter_, topic.symbol)));
    }
}

void EditionWriter::writeCover(const EditionSpec &edition, const QString &dir)
{
    // The cover is encoded into memory first, so an encoding failure is reported before any cover
    // file is written.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    if (!writer.write(CoverPicture(painter_, edition.title, edition.coverEmoji, edition.coverColour)))
        throw WriteError(("cannot encode the cover picture: " + writer.errorString()).toStdString());
    writeFile(dir + QStringLiteral("/cover.jpg"), jpeg);

    QVector<qint16> samples(kSampleRate / 5, 0);  // the recording is played from sample 45
    samples += speech_.say(VoiceOf(edition.coverVoice), edition.coverText);
    // Tail silence of three tenths of a second, after a lead of one fifth of a second.
    samples += QVector<qint16>(kSampleRate * 3 / 10, 0);
    writeFile(dir + QStringLiteral("/cover.wav"), EncodeWave(samples));
}

void EditionWriter::writeFont(const QString &dir)
{
    // The generator runs only while no font file has been recorded; after a success, later Russian
    // editions copy the same file.
    if (fontFile_.isEmpty()) {
        const QString target = workDir_ + QStringLiteral("/riraduri.ttf");
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"),
                      {toolsDir_ + QStringLiteral("/make_cyrillic_font.py"),
                       QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), target});
        // waitForFinished also returns false when the process never started, so a missing
        // interpreter is reported here as well, within a 120-second limit.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw WriteError(("making the Cyrillic font failed: " +
                              QString::fromUtf8(process.readAllStandardError()).trimmed())
                                 .toStdString());
        fontFile_ = target;
    }
    QFile source(fontFile_);
    if (!source.open(QIODevice::ReadOnly))
        throw WriteError((QStringLiteral("cannot read ") + fontFile_).toStdString());
    // This path matches the "riraduri.ttf" that fontFiles lists for the Russian edition.
    writeFile(dir + QStringLiteral("/fonts/riraduri.ttf"), source.readAll());
}

void EditionWriter::makeScriptFonts()
{
    // Once the fonts exist, later editions reuse them; on failure scriptFontDir_ stays empty, so
    // the next call tries again.
    if (!scriptFontDir_.isEmpty())
        return;
    const QString target = workDir_ + QStringLiteral("/script-fonts");
    // The old output is removed first, so fonts left from an earlier run cannot be copied as if
    // freshly made.
    QDir(target).removeRecursively();
    QJsonArray fonts;
    for (const ScriptFont &f : scriptFonts_) {
        QJsonObject font{{"file", f.file}, {"family", f.family}, {"kind", f.kind}, {"source", f.source}};
        QJsonObject codes;
        for (auto it = f.codes.begin(); it != f.codes.end(); ++it)
            codes.insert(QString::number(it.key()), QString::fromUcs4(&it.value(), 1));
        font.insert("codes", codes);
        if (f.number)
            font.insert("number", f.number);
        if (f.marks)
            font.insert("marks", true);
        fonts.append(font);
    }
    const QString request = target + QStringLiteral("/request.json");
    writeFile(request, QJsonDocument(QJsonObject{{"fonts", fonts}}).toJson());
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {toolsDir_ + QStringLiteral("/make_script_fonts.py"), request, target});
    // Waits up to 300 seconds; a failure to start, a crash or a non-zero exit all throw, with the
    // script's error output in the message.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw WriteError(("making the script fonts failed: " +
                          QString::fromUtf8(process.readAllStandardError()).trimmed())
                             .toStdString());
    scriptFontDir_ = target;
}

void EditionWriter::copyScriptFont(const QString &file, const QString &target)
{
    // This reads the generator's output, so makeScriptFonts must have succeeded first.
    QFile source(scriptFontDir_ + QLatin1Char('/') + file);
    if (!source.open(QIODevice::ReadOnly))
        throw WriteError((QStringLiteral("cannot read ") + source.fileName()).toStdString());
    writeFile(target, source.readAll());
}

namespace {

// A font resource stub: the program follows it to the TrueType file whose
// name it carries, beside the stub.
QByteArray fontStub(const QString &family, const QString &trueTypeFile)
{
    // The layout is a fixed header line, the family in Latin-1, then the TrueType name upper-cased
    // and ended by a NUL byte, e.g. ("Hangul1", "hangul1.ttf") ends with
    // "Hangul1\r\nHANGUL1.TTF\0".
    return QByteArray("Vocarama font resource\r\n") + family.toLatin1() + "\r\n" + trueTypeFile.toUpper().toLatin1() +
           '\0';
}

} // namespace

void EditionWriter::writeScriptFonts(const EditionSpec &edition, const QString &dir)
{
    const QString &language = edition.foreign;
    const bool chiJap = edition.mode == EditionSpec::Mode::EnglishChiJap;
    // Only the Korean, Japanese, Chinese and English/Chinese/Japanese editions need script fonts;
    // the others return before the generator is started.
    if (language != QLatin1String("ko") && language != QLatin1String("ja") && language != QLatin1String("zh") && !chiJap)
        return;
    makeScriptFonts();
    const QString fonts = dir + QStringLiteral("/fonts/");
    if (language == QLatin1String("ko")) {
        // Korean copies each TrueType file and writes the .fot stub beside it, matching the
        // extension-less names fontFiles lists for the main window.
        for (int n = 1; n <= 5; ++n) {
            const QString file = QStringLiteral("hangul%1.ttf").arg(n);
            copyScriptFont(file, fonts + file);
            writeFile(fonts + QStringLiteral("hangul%1.fot").arg(n), fontStub(QStringLiteral("Hangul%1").arg(n), file));
        }
        return;
    }
    // This copies every name fontFiles gives, skipping the Chinese place-keepers, so each copied
    // font must have been produced by the generator.
    for (const QString &file : fontFiles(edition))
        if (!file.isEmpty())
            copyScriptFont(file, fonts + file);
    if (chiJap) {
        // The two kana fonts of the two-language edition stand beside the
        // program, as stubs and the files they name.
        for (const char *name : {"katak", "hira"}) {
            const QString file = QStringLiteral("%1.ttf").arg(QLatin1String(name));
            // For example, "katak" is copied to katak1.ttf in the installation's top directory,
            // and katak1.fot names KATAK1.TTF.
            copyScriptFont(file, dir + QStringLiteral("/%1.ttf").arg(QLatin1String(name) + QLatin1Char('1')));
            writeFile(dir + QStringLiteral("/%1.fot").arg(QLatin1String(name) + QLatin1Char('1')),
                      fontStub(QLatin1String(name), QStringLiteral("%1.ttf").arg(QLatin1String(name) + QLatin1Char('1'))));
        }
    }
}
