/*
 * Builds one Project per demo edition from the parsed content, the script words and scenes painted
 * once. The constructor paints every topic, then stores scene canvases, topic symbols and edition
 * covers in images_ under string keys. project() refers to those pictures only by the same keys
 * ("scene:N", "symbol:N", "cover:KEY"). scenes_ is filled in the order of content.topics, so
 * project() pairs topic t with scenes_[t] by index.
 */
#include "demogen/demo_projects.h"

#include "authoring/picture_composer.h"
#include "authoring/scene_geometry.h"
#include "demogen/cover_art.h"

namespace {

// The interface languages default to English alone.
EditionChoice choice(QString learn, QStringList from, QString title, QStringList interface = {QStringLiteral("en")})
{
    EditionChoice c;
    c.learn = std::move(learn);
    c.from = std::move(from);
    c.interface = std::move(interface);
    c.title = std::move(title);
    return c;
}

// The photo point whose marker lands on picture position (x, y): the badge's
// centre on the painted canvas, which is twice the display size.
QPointF canvasPoint(int x, int y, int region)
{
    // Picture positions lie on a 640 x 200 grid with y counted upward from the bottom. x scales to
    // the window width and y, flipped, to nine tenths of the window height, each then made
    // relative to the image's top left. For example, y = 200 gives top = -kImageTop. The
    // half-badge and half-label offsets are added before kCanvasScale is applied.
    const double left = x * double(kWindowWidth) / 640.0 - kImageLeft;
    const double top = (200.0 - y) * (0.9 * kWindowHeight / 200.0) - kImageTop;
    return QPointF((left + MarkerBadgeWidth(region) / 2.0) * kCanvasScale, (top + kLabelHeight / 2.0) * kCanvasScale);
}

} // namespace

const QVector<DemoEdition> &DemoEditions()
{
    // Only the first call uses this list, when it builds the static one; every later call returns
    // that same list.
    const QStringList en = {QStringLiteral("en")};
    // Each entry gives, in order, the edition key, its language choice, the text spoken for the
    // cover, five cover emoji and the cover colour.
    static const QVector<DemoEdition> editions = {
        {"Span", choice("es", en, QStringLiteral("Spanish \u00b7 Espa\u00f1ol")),
         QStringLiteral("Bienvenidos a Vocarama. Vamos a aprender espa\u00f1ol."),
         {QStringLiteral("\U0001F1EA\U0001F1F8"), QStringLiteral("\U0001F3E0"), QStringLiteral("\U0001F34E"),
          QStringLiteral("\U0001F68C"), QStringLiteral("\U0001F418")},
         0xFFC0392B},
        {"RUSSIAN", choice("ru", en, QStringLiteral("Russian \u00b7 \u0420\u0443\u0441\u0441\u043a\u0438\u0439")),
         QStringLiteral("\u0414\u043e\u0431\u0440\u043e \u043f\u043e\u0436\u0430\u043b\u043e\u0432\u0430\u0442\u044c "
                        "\u0432 \u0412\u043e\u043a\u0430\u0440\u0430\u043c\u0443."),
         {QStringLiteral("\U0001F1F7\U0001F1FA"), QStringLiteral("\U0001FA86"), QStringLiteral("\U0001F6CB"),
          QStringLiteral("\U0001F33B"), QStringLiteral("\U0001F686")},
         0xFF1F5FA8},
        {"ENG", choice("en", {"es", "fr", "de"}, QStringLiteral("English")),
         QStringLiteral("Welcome to Vocarama. Let's learn English."),
         {QStringLiteral("\U0001F1EC\U0001F1E7"), QStringLiteral("\U0001F4DA"), QStringLiteral("\U0001F3EB"),
          QStringLiteral("\U0001F6D2"), QStringLiteral("\U0001F98B")},
         0xFF2E7D32},
        {"ENGLISH",
         choice("en", {"es", "fr", "de"}, QStringLiteral("English \u00b7 Ingl\u00e9s \u00b7 Anglais"), {"en", "es", "fr"}),
         QStringLiteral("Welcome to Vocarama. Let's learn English."),
         {QStringLiteral("\U0001F1EC\U0001F1E7"), QStringLiteral("\U0001F1EA\U0001F1F8"),
          QStringLiteral("\U0001F1EB\U0001F1F7"), QStringLiteral("\U0001F1E9\U0001F1EA"), QStringLiteral("\U0001F30D")},
         0xFF6A1B9A},
        {"KOREAN", choice("ko", en, QStringLiteral("Korean \u00b7 \ud55c\uad6d\uc5b4")),
         QStringLiteral("\ubcf4\uce74\ub77c\ub9c8\uc5d0 \uc624\uc2e0 \uac83\uc744 \ud658\uc601\ud569\ub2c8\ub2e4."),
         {QStringLiteral("\U0001F1F0\U0001F1F7"), QStringLiteral("\U0001F962"), QStringLiteral("\U0001F35A"),
          QStringLiteral("\U0001F405"), QStringLiteral("\U0001F338")},
         0xFF00695C},
        {"JAPANESE", choice("ja", en, QStringLiteral("Japanese \u00b7 \u65e5\u672c\u8a9e")),
         QStringLiteral("\u307c\u304b\u3089\u307e\u3078 \u3088\u3046\u3053\u305d."),
         {QStringLiteral("\U0001F1EF\U0001F1F5"), QStringLiteral("\U0001F5FB"), QStringLiteral("\U0001F363"),
          QStringLiteral("\U0001F685"), QStringLiteral("\U0001F38F")},
         0xFFAD1457},
        {"CHINESE", choice("zh", en, QStringLiteral("Chinese \u00b7 \u4e2d\u6587")),
         QStringLiteral("huan1 ying2 xue2 xi2 zhong1 wen2"),
         {QStringLiteral("\U0001F1E8\U0001F1F3"), QStringLiteral("\U0001F3EE"), QStringLiteral("\U0001F43C"),
          QStringLiteral("\U0001F95F"), QStringLiteral("\U0001F409")},
         0xFFB71C1C},
        {"EngChi", choice("en", {"zh", "ja"}, QStringLiteral("English \u00b7 \u82f1\u8bed \u00b7 \u82f1\u8a9e")),
         QStringLiteral("Welcome to Vocarama. Let's learn English."),
         {QStringLiteral("\U0001F1EC\U0001F1E7"), QStringLiteral("\U0001F1E8\U0001F1F3"),
          QStringLiteral("\U0001F1EF\U0001F1F5"), QStringLiteral("\U0001F4DA"), QStringLiteral("\U0001F30F")},
         0xFF37474F},
    };
    return editions;
}

DemoProjects::DemoProjects(const Content &content, const ScriptContent &scripts, ScenePainter &painter)
    : content_(content), scripts_(scripts)
{
    // Each topic is painted once here, and project() reuses these painted words for every edition.
    // Extra topics get no symbol picture.
    for (const Topic &topic : content_.topics) {
        scenes_ << painter.paint(topic);
        images_.insert(QStringLiteral("scene:%1").arg(topic.number), scenes_.last().canvas);
        if (!topic.extra)
            images_.insert(QStringLiteral("symbol:%1").arg(topic.number), painter.emoji(topic.symbol, 0));
    }
    // Each edition's cover is drawn from its title, cover emoji and colour, under the key "cover:"
    // plus edition.key, the same key project() builds.
    for (const DemoEdition &e : DemoEditions())
        images_.insert(QStringLiteral("cover:") + e.key, CoverPicture(painter, e.choice.title, e.coverEmoji, e.coverColour));
}

Project DemoProjects::project(const DemoEdition &edition) const
{
    Project project;
    project.id = QStringLiteral("vocarama-demo-") + edition.key;
    project.fileName = QStringLiteral("demo_content.txt");
    project.edition = edition.choice;
    project.coverPicture = QStringLiteral("cover:") + edition.key;
    project.coverSound = SoundSource::synthesize({}, edition.coverText);
    // Editions whose learned language is not English give each marker a second, English sound.
    const bool foreign = edition.choice.learn != QLatin1String("en");
    // Topics keep content order. Extras go to project.extra and the rest to project.topics.
    for (int t = 0; t < content_.topics.size(); ++t) {
        const Topic &source = content_.topics[t];
        const PaintedScene &painted = scenes_[t];
        // Script words are looked up by the topic key and paired with painted words by position k.
        // Their order must therefore match the order in which the painted scene lists its words.
        const QVector<ScriptWord> &cjk = scripts_.topics[source.key];
        ProjectTopic topic;
        topic.name = {{QStringLiteral("en"), source.captionEn}, {QStringLiteral("es"), source.captionEs},
                      {QStringLiteral("fr"), source.captionFr}};
        topic.key = source.key;
        if (!source.extra)
            topic.symbol = QStringLiteral("symbol:%1").arg(source.number);
        topic.photo = QStringLiteral("scene:%1").arg(source.number);
        // The crop keeps the top 150 of the 200 picture rows at full canvas width, the part the
        // program shows.
        topic.crop = QRectF(0, 0, kCanvasWidth, kCanvasHeight * 150.0 / 200.0);
        for (int k = 0; k < painted.words.size(); ++k) {
            const PaintedWord &w = painted.words[k];
            const Translations &tr = w.item->word;
            const ScriptWord &s = cjk[k];
            ProjectMarker m;
            // Marker regions are numbered from 1, so the first word's badge width comes from
            // region 1.
            m.point = canvasPoint(w.x, w.y, k + 1);
            m.words = {{"en", tr.en}, {"es", tr.es},       {"fr", tr.fr},         {"de", tr.de},
                       {"ru", tr.ru}, {"ko", s.ko},        {"ja", s.ja},          {"kana", s.jaReading},
                       {"zh", s.zh},  {"pinyin", s.pinyin}};
            // romaji is added only when non-empty, so a marker without it lacks the key altogether
            // rather than holding an empty string.
            if (!s.romaji.isEmpty())
                m.words.insert(QStringLiteral("romaji"), s.romaji);
            m.sound = SoundSource::synthesize();
            if (foreign)
                m.englishSound = SoundSource::synthesize();
            topic.markers << m;
        }
        (source.extra ? project.extra : project.topics) << topic;
    }
    return project;
}
