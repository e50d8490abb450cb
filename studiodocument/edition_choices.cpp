/*
 * Lists the language pairs a new project can be made for, and from an edition plan derives two
 * things. The first is the word-table columns a marker needs. The second is what the build
 * synthesises for a marker's recording: its language, voice and text. All three are pure functions
 * of their arguments and share no state.
 */
#include "studiodocument/edition_choices.h"

#include "authoring/script_words.h"

QVector<LanguagePair> LanguagePairs()
{
    QVector<LanguagePair> pairs;
    // Builds one entry. The interface list defaults to English alone, so only the entry that
    // passes its own list offers menus in other languages.
    auto add = [&](const QString &label, const QString &learn, const QStringList &from,
                   const QStringList &interface = {QStringLiteral("en")}) {
        LanguagePair pair;
        pair.label = label;
        pair.edition.learn = learn;
        pair.edition.from = from;
        pair.edition.interface = interface;
        pairs << pair;
    };
    // The five listed codes come first, followed by whatever PlainLanguages returns. Each code
    // gives one "… for English speakers" pair whose translation list is English alone.
    QStringList learned = {"es", "ru", "ko", "ja", "zh"};
    learned << PlainLanguages();
    for (const QString &code : learned)
        add(QStringLiteral("%1 for English speakers").arg(LanguageName(code)), code, {QStringLiteral("en")});
    // Each of these three gives its own "English for … speakers" pair. The lines after this add
    // the combined pairs that carry several translations in one edition.
    for (const QString &code : {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")})
        add(QStringLiteral("English for %1 speakers").arg(LanguageName(code)), QStringLiteral("en"), {code});
    add(QStringLiteral("English for Spanish, French and German speakers"), QStringLiteral("en"),
        {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")});
    // The same with the menus, captions and topic names in Spanish and French
    // too, which the learner chooses from the program's menu.
    add(QStringLiteral("English for Spanish, French and German speakers, menus in English, Spanish and French"),
        QStringLiteral("en"), {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")},
        {QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")});
    add(QStringLiteral("English for Chinese and Japanese speakers"), QStringLiteral("en"),
        {QStringLiteral("zh"), QStringLiteral("ja")});
    return pairs;
}

QVector<WordColumn> WordColumns(const EditionPlan &plan)
{
    using Script = EditionPlan::Script;
    // English is always the first column, whatever the mode.
    QVector<WordColumn> columns = {{QStringLiteral("en"), QStringLiteral("English")}};
    // This mode keeps Chinese and Japanese under their reading keys, pinyin and kana, rather than
    // under "zh" and "ja" columns.
    if (plan.mode == EditionPlan::Mode::EnglishChiJap) {
        columns << WordColumn{QStringLiteral("pinyin"), QStringLiteral("Chinese (pinyin, tone numbers)")}
                << WordColumn{QStringLiteral("kana"), QStringLiteral("Japanese (kana)")};
    } else if (plan.englishMode()) {
        // There is one column for each translation, keyed by its language code, in the plan's
        // order.
        for (const QString &t : plan.translations)
            columns << WordColumn{t, LanguageName(t)};
    } else {
        // There is one column for the learned language, plus a reading column when its script
        // needs one. For example, a foreign plan for "ja" with the Japanese script gives the
        // columns en, ja and kana.
        columns << WordColumn{plan.foreign, LanguageName(plan.foreign)};
        if (plan.script == Script::Japanese)
            columns << WordColumn{QStringLiteral("kana"), QStringLiteral("Reading (kana)")};
        else if (plan.script == Script::Chinese)
            columns << WordColumn{QStringLiteral("pinyin"), QStringLiteral("Reading (pinyin, tone numbers)")};
    }
    return columns;
}

SpokenForm SpokenFormOf(const EditionPlan &plan, const ProjectMarker &marker)
{
    SpokenForm form;
    // The recording is in the learned language when the plan is foreign, and in English otherwise.
    form.language = plan.foreignMode() ? plan.foreign : QStringLiteral("en");
    form.voice = VoiceOf(form.language);
    if (form.language == QLatin1String("ja"))
        form.text = marker.word(QStringLiteral("kana")); // espeak-ng reads kana, not kanji
    else if (form.language == QLatin1String("zh"))
        form.text = PinyinSpoken(marker.word(QStringLiteral("pinyin")));
    else
        form.text = marker.word(form.language);
    // A non-empty text on the marker's sound overrides every word chosen above, whatever the
    // language.
    if (!marker.sound.text.isEmpty())
        form.text = marker.sound.text;
    return form;
}
