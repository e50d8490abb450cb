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
#include <QProcess>
#include <QSet>

#include <algorithm>

namespace {

// Silence around every spoken word, so that no segment clips.
constexpr int kLeadSamples = kSampleRate * 120 / 1000;
constexpr int kTailSamples = kSampleRate * 150 / 1000;
constexpr int kNotSceneNumber = 99;  // menu entries that open no scene carry 10 or more

struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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
    explicit TextLines(QString name) : name_(std::move(name)) {}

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
    void text(const QString &value, int width = 0, CodePage page = CodePage::Windows1252)
    {
        bytes(Encode(value, page), width);
    }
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
    QString key = word.toLower().normalized(QString::NormalizationForm_D);
    key.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    static const QStringList articles = {QStringLiteral("el "),  QStringLiteral("la "),  QStringLiteral("los "),
                                         QStringLiteral("las "), QStringLiteral("le "),  QStringLiteral("les "),
                                         QStringLiteral("l'"),   QStringLiteral("der "), QStringLiteral("die "),
                                         QStringLiteral("das ")};
    for (const QString &a : articles)
        if (key.startsWith(a) && key.size() > a.size())
            return key.mid(a.size());
    return key;
}

struct Pair {
    QString first, second;  // English, foreign
};

void sortBy(QVector<Pair> &pairs, bool bySecond)
{
    std::stable_sort(pairs.begin(), pairs.end(), [bySecond](const Pair &a, const Pair &b) {
        const QString &ka = bySecond ? a.second : a.first, &kb = bySecond ? b.second : b.first;
        const QString sa = sortKey(ka), sb = sortKey(kb);
        if (sa != sb)
            return sa < sb;
        return ka != kb ? ka < kb : (bySecond ? a.first < b.first : a.second < b.second);
    });
}

CodePage pageOf(const QString &language)
{
    return language == QLatin1String("ru") ? CodePage::Windows1251 : CodePage::Windows1252;
}

// The symbol picture that the main window shows beside a topic's caption.
QString symbolFile(const QString &caption)
{
    const QByteArray key = caption.left(6).toLatin1();
    const char *file = SymbolFileForKey(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
    return file ? QString::fromLatin1(file) : QString();
}

QString withBlank(const QString &caption)
{
    return QLatin1Char(' ') + caption;
}

} // namespace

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
    };
    return editions;
}

QString VoiceOf(const QString &language)
{
    return language;  // espeak-ng names its voices by the same codes
}

EditionWriter::EditionWriter(const Content &content, ScenePainter &painter, Speech &speech, QString toolsDir,
                             QString workDir)
    : content_(content), painter_(painter), speech_(speech), toolsDir_(std::move(toolsDir)), workDir_(std::move(workDir))
{
}

const PaintedScene &EditionWriter::scene(const Topic &topic)
{
    auto it = scenes_.find(topic.number);
    if (it == scenes_.end())
        it = scenes_.insert(topic.number, painter_.paint(topic));
    return it.value();
}

QVector<std::pair<QString, QString>> EditionWriter::speechRequests(const EditionSpec &edition) const
{
    QVector<std::pair<QString, QString>> requests;
    for (const Topic &topic : content_.topics) {
        for (const SceneItem *item : topic.words()) {
            requests.push_back({VoiceOf("en"), item->word.en});
            if (edition.mode == EditionSpec::Mode::Foreign)
                requests.push_back({VoiceOf(edition.foreign), item->word.in(edition.foreign)});
        }
    }
    requests.push_back({VoiceOf(edition.coverVoice), edition.coverText});
    return requests;
}

void EditionWriter::write(const EditionSpec &edition, const QString &dir)
{
    QDir().mkpath(dir);
    writeSceneTi(edition, dir);
    if (edition.mode != EditionSpec::Mode::Foreign)
        writeDictTxt(dir);
    for (const Topic &topic : content_.topics)
        writeScene(edition, topic, dir);
    writeWordLists(edition, dir);
    writeSymbols(dir);
    writeCover(edition, dir);
    if (edition.foreign == QLatin1String("ru"))
        writeFont(dir);
}

void EditionWriter::writeSceneTi(const EditionSpec &edition, const QString &dir)
{
    using Mode = EditionSpec::Mode;
    const bool multi = edition.mode == Mode::EnglishMulti;
    const int captionWidth = multi ? 32 : 22;
    TextLines out(QStringLiteral("SceneTi"));

    QVector<const Topic *> buttons;
    const Topic *extra = nullptr;
    for (const Topic &t : content_.topics) {
        if (!t.extra)
            buttons << &t;
        else if (!extra)
            extra = &t;
    }

    out.number(0);  // no data disc: everything comes from this directory
    out.bytes(std::to_string(buttons.size()) + " topics");
    for (const Topic *t : buttons)
        out.text(withBlank(t->captionEn), 24);
    out.text(QStringLiteral("cover.jpg"), 32);
    out.text(QStringLiteral("cover.wav"), 32);

    // Dictionary word lists.
    if (edition.mode == Mode::EnglishMulti) {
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
        } else if (edition.foreign == QLatin1String("es")) {
            files = {"engspa.txt", "spaeng.txt"};
            titles = {"English - Spanish", "Spanish - English"};
        } else {
            files = {"engrus.txt", "ruseng.txt"};
            titles = {"English - Russian", "Russian - English"};
        }
        out.number(2);
        for (const QString &f : files)
            out.text(f, 32);
        for (const QString &t : titles)
            out.text(t, 32);
    }

    out.text(edition.key, 16);
    out.text(QStringLiteral("Vocarama demo"), 16);
    out.text(QStringLiteral("generated"), 16);

    const bool russian = edition.foreign == QLatin1String("ru");
    out.number(russian ? 1 : 0);
    if (multi)
        out.number(3);  // interface languages; the fonts (none) would follow on this line
    if (russian)
        out.text(QStringLiteral("riraduri.ttf"), 24);

    // Menus: entry 1 is the title; captions in one or three languages.
    struct Entry {
        QStringList captions;
        QString dir;
        int number;
    };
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
    } else {
        const QStringList dict = edition.mode == Mode::EnglishSingle
                                     ? QStringList{"English words", "Foreign words"}
                                     : edition.foreign == QLatin1String("es")
                                           ? QStringList{"English - Spanish", "Spanish - English"}
                                           : QStringList{"English - Russian", "Russian - English"};
        menus.push_back({entry({"Dictionary"}), entry({dict[0]}), entry({dict[1]}), entry({"Quit"})});
    }
    // The scene entry: the directory word of the entry before it ("SYSTEM",
    // which the program reads as "basics") and the scene's number.
    if (extra) {
        const QStringList title = multi ? QStringList{"Basics", "B\u00e1sico", "Bases"} : QStringList{"Basics"};
        QStringList item = {extra->captionEn};
        if (multi)
            item << extra->captionEs << extra->captionFr;
        menus.push_back({entry(title, QStringLiteral("SYSTEM")), entry(item, QStringLiteral("SYSTEM"), extra->topicNo.toInt())});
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
    }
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
        out.number(3);
        for (int language = 0; language < 3; ++language)
            for (const Topic *t : buttons)
                out.text(withBlank(language == 0 ? t->captionEn : language == 1 ? t->captionEs : t->captionFr), 24);
    }
    writeFile(dir + QStringLiteral("/SceneTi"), out.data());
}

void EditionWriter::writeDictTxt(const QString &dir)
{
    // One group per scene, in the order of the topics; the menu's scene is
    // group 21. The last line of the file is never compared with the one
    // before it, so the last group must have more than one line (it has).
    TextLines out(QStringLiteral("dict.txt"));
    out.number(2);
    out.text(QStringLiteral("Vocarama word table"));
    out.text(QStringLiteral("key,en,es,fr,de"));
    for (const Topic &topic : content_.topics) {
        for (const SceneItem *item : topic.words()) {
            const Translations &w = item->word;
            out.text(QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\"").arg(topic.key, w.en, w.es, w.fr, w.de));
        }
    }
    writeFile(dir + QStringLiteral("/dict.txt"), out.data());
}

void EditionWriter::writeScene(const EditionSpec &edition, const Topic &topic, const QString &dir)
{
    const PaintedScene &painted = scene(topic);
    const bool foreign = edition.mode == EditionSpec::Mode::Foreign;
    const int regions = int(painted.words.size());

    // Recording: each word (the English word, then in the foreign editions the
    // foreign one) with silence around it; segment ends are sample counts.
    QVector<qint16> samples;
    QVector<qsizetype> ends;
    auto addSegment = [&](const QString &language, const QString &text) {
        samples += QVector<qint16>(kLeadSamples, 0);
        samples += speech_.say(VoiceOf(language), text);
        samples += QVector<qint16>(kTailSamples, 0);
        ends << samples.size();
    };
    for (const PaintedWord &w : painted.words) {
        addSegment(QStringLiteral("en"), w.item->word.en);
        if (foreign)
            addSegment(edition.foreign, w.item->word.in(edition.foreign));
    }

    TextLines coords(QStringLiteral("alphs\\%1\\pic%2").arg(topic.unitDir, topic.topicNo));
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
            line += foreign ? std::to_string(2 * r - 1) + " 99 " + std::to_string(2 * r) + " 0"
                            : std::to_string(r) + " 0";
        }
        coords.bytes(line);
    }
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
    // Word blocks: English and foreign; the English editions take their words
    // from dict.txt and carry four blocks that the program skips.
    const QStringList blocks = foreign ? QStringList{"en", edition.foreign} : QStringList{"en", "es", "fr", "de"};
    for (const QString &language : blocks)
        for (const PaintedWord &w : painted.words)
            coords.text(w.item->word.in(language), 48, pageOf(language));
    for (qsizetype end : ends)
        coords.number(end);

    writeFile(QStringLiteral("%1/alphs/%2/pic%3").arg(dir, topic.unitDir, topic.topicNo), coords.data());
    const QString data = QStringLiteral("%1/%2/%3").arg(dir, edition.key, topic.unitDir);
    writeFile(QStringLiteral("%1/pictures/scene%2.bmp").arg(data, topic.topicNo), EncodeBmp16(painted.picture));
    writeFile(QStringLiteral("%1/sounds/chap%2.wav").arg(data, topic.topicNo), EncodeWave(samples));
}

void EditionWriter::writeWordLists(const EditionSpec &edition, const QString &dir)
{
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

    switch (edition.mode) {
    case EditionSpec::Mode::Foreign: {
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
        for (const QString &language : {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")})
            all += pairs(language);
        for (const Topic &topic : content_.topics) {
            for (const SceneItem *item : topic.words()) {
                const Translations &w = item->word;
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
    samples += QVector<qint16>(kSampleRate * 3 / 10, 0);
    writeFile(dir + QStringLiteral("/cover.wav"), EncodeWave(samples));
}

void EditionWriter::writeFont(const QString &dir)
{
    if (fontFile_.isEmpty()) {
        const QString target = workDir_ + QStringLiteral("/riraduri.ttf");
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"),
                      {toolsDir_ + QStringLiteral("/make_cyrillic_font.py"),
                       QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), target});
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw WriteError(("making the Cyrillic font failed: " +
                              QString::fromUtf8(process.readAllStandardError()).trimmed())
                                 .toStdString());
        fontFile_ = target;
    }
    QFile source(fontFile_);
    if (!source.open(QIODevice::ReadOnly))
        throw WriteError((QStringLiteral("cannot read ") + fontFile_).toStdString());
    writeFile(dir + QStringLiteral("/fonts/riraduri.ttf"), source.readAll());
}
