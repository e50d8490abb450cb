/*
 * Makes an EditionChoice into an EditionPlan: its mode, language key, data key, script and code
 * page. It also supplies the language names and interface captions the writer prints.
 * EditionPlan::of tests the choice against the fixed combinations in order and throws
 * std::invalid_argument saying what it expected at the first mismatch. The name lookups fall back
 * from a per-interface table to the English name, and finally to an empty string, which callers
 * test for.
 */
#include "authoring/edition_plan.h"

#include <QMap>

#include <stdexcept>

namespace {

struct LatinLanguage {
    const char *code;
    const char *name;
};

// Latin-script languages whose words code page 1252 holds, each a plain
// edition under its English name in capitals ("FRENCH"), which the program
// reads as a language of its own with two word blocks.
constexpr LatinLanguage kPlainLanguages[] = {
    {"fr", "French"},  {"de", "German"},  {"it", "Italian"},   {"pt", "Portuguese"}, {"nl", "Dutch"},
    {"ca", "Catalan"}, {"sv", "Swedish"}, {"da", "Danish"},    {"nb", "Norwegian"},  {"fi", "Finnish"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"ms", "Malay"}, {"sw", "Swahili"},   {"la", "Latin"},
};

// Marked noreturn so that EditionPlan::of can call it inside checks without a return path after
// it.
[[noreturn]] void unknown(const QString &what)
{
    throw std::invalid_argument(what.toStdString());
}

} // namespace

QString LanguageName(const QString &code)
{
    static const QMap<QString, QString> names = {{"en", "English"}, {"es", "Spanish"}, {"ru", "Russian"},
                                                 {"ko", "Korean"},  {"ja", "Japanese"}, {"zh", "Chinese"}};
    // The six fixed names are looked up first, then the Latin-script list; an unknown code gives
    // an empty string.
    if (names.contains(code))
        return names.value(code);
    for (const LatinLanguage &l : kPlainLanguages)
        if (code == QLatin1String(l.code))
            return QString::fromLatin1(l.name);
    return {};
}

QString LanguageNameIn(const QString &code, const QString &interface)
{
    static const QMap<QString, QMap<QString, QString>> names = {
        {"es", {{"en", "Ingl\u00e9s"}, {"es", "Espa\u00f1ol"}, {"fr", "Franc\u00e9s"}, {"de", "Alem\u00e1n"}}},
        {"fr", {{"en", "Anglais"}, {"es", "Espagnol"}, {"fr", "Fran\u00e7ais"}, {"de", "Allemand"}}},
    };
    // A missing interface table or code gives an empty string and falls back to the English name:
    // "de" in "en" has no entry here and gives "German".
    const QString name = names.value(interface).value(code);
    return name.isEmpty() ? LanguageName(code) : name;
}

QStringList PlainLanguages()
{
    QStringList codes;
    for (const LatinLanguage &l : kPlainLanguages)
        codes << QString::fromLatin1(l.code);
    return codes;
}

QString VoiceOf(const QString &language)
{
    // espeak-ng names its voices by the same codes; Mandarin is read from
    // pinyin with tone numbers.
    return language == QLatin1String("zh") ? QStringLiteral("cmn-latn-pinyin") : language;
}

EditionPlan EditionPlan::of(const EditionChoice &choice)
{
    EditionPlan plan;
    // An empty interface list means English alone, and any list given must begin with "en".
    plan.interface = choice.interface.isEmpty() ? QStringList{QStringLiteral("en")} : choice.interface;
    if (plan.interface.first() != QLatin1String("en"))
        unknown(QStringLiteral("expected \"en\" as the first interface language"));
    const QString &learn = choice.learn;
    // Any learned language other than English is Foreign mode, which needs "from" to be exactly
    // ["en"] and a single interface language.
    if (learn != QLatin1String("en")) {
        if (choice.from != QStringList{QStringLiteral("en")})
            unknown(QStringLiteral("expected \"from\": [\"en\"]: %1 is learned from English")
                        .arg(LanguageName(learn).isEmpty() ? learn : LanguageName(learn)));
        if (plan.interface.size() != 1)
            unknown(QStringLiteral("expected the interface in English alone: only the English edition has several"));
        plan.mode = Mode::Foreign;
        plan.foreign = learn;
        // Five languages have fixed keys and scripts. Any other known Latin-script language takes
        // its English name in capitals as its key, so "sv" gives "SWEDISH", with the Plain script.
        static const QMap<QString, std::pair<QString, Script>> keys = {
            {"es", {"Span", Script::Plain}},         {"ru", {"RUSSIAN", Script::Russian}},
            {"ko", {"KOREAN", Script::Korean}},      {"ja", {"JAPANESE", Script::Japanese}},
            {"zh", {"CHINESE", Script::Chinese}}};
        if (keys.contains(learn)) {
            plan.key = keys.value(learn).first;
            plan.script = keys.value(learn).second;
        } else if (PlainLanguages().contains(learn)) {
            plan.key = LanguageName(learn).toUpper();
            plan.script = Script::Plain;
        } else {
            unknown(QStringLiteral("expected a language learned the program knows (es, ru, ko, ja, zh, en, or a "
                                   "Latin-script language: %1), found \"%2\"")
                        .arg(PlainLanguages().join(QStringLiteral(", ")), learn));
        }
        // Only Russian is stored in 1251; every other foreign edition, including the Korean,
        // Japanese and Chinese ones, gets 1252 here.
        plan.page = learn == QLatin1String("ru") ? CodePage::Windows1251 : CodePage::Windows1252;
        plan.dataKey = plan.key;
        return plan;
    }

    // From here the learned language is English, and the "from" list gives the translations in
    // menu order.
    plan.translations = choice.from;
    // The match is exact and ordered: ["ja", "zh"] does not match here and then fails the es/fr/de
    // check below.
    if (choice.from == QStringList{QStringLiteral("zh"), QStringLiteral("ja")}) {
        if (plan.interface.size() != 1)
            unknown(QStringLiteral("expected the interface in English alone for Chinese and Japanese speakers"));
        plan.mode = Mode::EnglishChiJap;
        plan.key = QStringLiteral("EngChi");
        plan.dataKey = QStringLiteral("ENG"); // the program reads "EngChi" as "ENG"
        return plan;
    }
    // One to three translations, each es, fr or de, and none repeated; a list of four fails here
    // before the names are checked.
    if (choice.from.isEmpty() || choice.from.size() > 3)
        unknown(QStringLiteral("expected one to three translations of English (es, fr, de), or zh and ja"));
    for (const QString &t : choice.from)
        if (t != QLatin1String("es") && t != QLatin1String("fr") && t != QLatin1String("de"))
            unknown(QStringLiteral("expected translations of English among es, fr and de, or zh and ja together, found \"%1\"").arg(t));
    // removeDuplicates works on a copy and returns how many entries it removed, so ["es", "es"]
    // gives 1 and is rejected.
    if (QStringList(choice.from).removeDuplicates() != 0)
        unknown(QStringLiteral("a translation is named twice"));
    // One interface language gives ENG with any valid translations. Several are accepted only as
    // the exact combination en, es, fr with translations es, fr, de.
    if (plan.interface.size() == 1) {
        plan.mode = Mode::EnglishSingle;
        plan.key = QStringLiteral("ENG");
    } else {
        if (plan.interface != QStringList{QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")} ||
            choice.from != QStringList{QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")})
            unknown(QStringLiteral("expected the interface languages en, es, fr with the translations es, fr, de"));
        plan.mode = Mode::EnglishMulti;
        plan.key = QStringLiteral("ENGLISH");
    }
    plan.dataKey = plan.key;
    return plan;
}

QString EditionPlan::caption(const EditionChoice &choice, const QString &name, const QString &language) const
{
    // The project's own caption wins. A missing name or language yields an empty string through
    // value(), which falls through to the defaults.
    const QString own = choice.captions.value(name).value(language);
    if (!own.isEmpty())
        return own;
    static const QMap<QString, QMap<QString, QString>> defaults = {
        {"dictionary", {{"en", "Dictionary"}, {"es", "Diccionario"}, {"fr", "Dictionnaire"}}},
        {"quit", {{"en", "Quit"}, {"es", "Salir"}, {"fr", "Quitter"}}},
        {"basics", {{"en", "Basics"}, {"es", "B\u00e1sico"}, {"fr", "Bases"}}},
        {"translation", {{"en", "Translation"}, {"es", "Traducci\u00f3n"}, {"fr", "Traduction"}}},
        {"language", {{"en", "LANGUAGE"}, {"es", "IDIOMA"}, {"fr", "LANGUE"}}},
        {"englishWords", {{"en", "English words"}}},
        {"foreignWords", {{"en", "Foreign words"}}},
    };
    // The default in the requested language, else the English default: "englishWords" in "fr"
    // gives "English words". A name with no defaults gives an empty string.
    const QString fallback = defaults.value(name).value(language);
    return fallback.isEmpty() ? defaults.value(name).value(QStringLiteral("en")) : fallback;
}
