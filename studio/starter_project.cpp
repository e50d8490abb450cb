/*
 * Writes a ready-to-build example project. The learned language decides the edition through
 * EditionPlan. The things() table feeds both the drawn room photo and the markers, so each marker
 * sits above its own emoji. The pictures are saved first and project.json last.
 */
#include "studio/starter_project.h"

#include "authoring/edition_plan.h"
#include "authoring/installation_writer.h"
#include "authoring/project_file.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QUuid>

#include <stdexcept>

namespace {

// One object of the room: the emoji to draw, its centre at half the photo's scale, and its word
// keyed by language code, with kana and pinyin as extra keys.
struct Thing {
    const char *emoji;
    double x, y; // centre on the photo
    QMap<QString, QString> words;
};

QVector<Thing> things()
{
    return {
        {"\U0001F6CB", 330, 300,
         {{"en", "sofa"}, {"es", "el sof\u00e1"}, {"fr", "le canap\u00e9"}, {"de", "das Sofa"}, {"it", "il divano"},
          {"pt", "o sof\u00e1"}, {"ru", "\u0434\u0438\u0432\u0430\u043d"}, {"ko", "\uc18c\ud30c"},
          {"ja", "\u30bd\u30d5\u30a1\u30fc"}, {"kana", "\u30bd\u30d5\u30a1\u30fc"}, {"zh", "\u6c99\u53d1"},
          {"pinyin", "sha1fa1"}}},
        {"\U0001FA94", 120, 160,
         {{"en", "lamp"}, {"es", "la l\u00e1mpara"}, {"fr", "la lampe"}, {"de", "die Lampe"}, {"it", "la lampada"},
          {"pt", "a l\u00e2mpada"}, {"ru", "\u043b\u0430\u043c\u043f\u0430"}, {"ko", "\ub7a8\ud504"},
          {"ja", "\u30e9\u30f3\u30d7"}, {"kana", "\u30e9\u30f3\u30d7"}, {"zh", "\u706f"}, {"pinyin", "deng1"}}},
        {"\U0001FAB4", 540, 230,
         {{"en", "plant"}, {"es", "la planta"}, {"fr", "la plante"}, {"de", "die Pflanze"}, {"it", "la pianta"},
          {"pt", "a planta"}, {"ru", "\u0440\u0430\u0441\u0442\u0435\u043d\u0438\u0435"}, {"ko", "\uc2dd\ubb3c"},
          {"ja", "\u690d\u7269"}, {"kana", "\u3057\u3087\u304f\u3076\u3064"}, {"zh", "\u690d\u7269"},
          {"pinyin", "zhi2wu4"}}},
        {"\U0001F408", 200, 330,
         {{"en", "cat"}, {"es", "el gato"}, {"fr", "le chat"}, {"de", "die Katze"}, {"it", "il gatto"},
          {"pt", "o gato"}, {"ru", "\u043a\u043e\u0448\u043a\u0430"}, {"ko", "\uace0\uc591\uc774"},
          {"ja", "\u732b"}, {"kana", "\u306d\u3053"}, {"zh", "\u732b"}, {"pinyin", "mao1"}}},
    };
}

// An emoji drawn at `size` pixels centred on `centre`, or a plain disc where
// the colour emoji font is missing.
void drawThing(QPainter &p, const QString &emoji, QPointF centre, int size)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(size);
    // QRawFont reports the family actually resolved, which differs when the emoji font is not
    // installed. In that case a disc of radius size / 2.5 is drawn instead, which is 60 px for the
    // photo's 150.
    if (QRawFont::fromFont(font).familyName() == QLatin1String("Noto Color Emoji")) {
        p.setFont(font);
        p.drawText(QRectF(centre.x() - size, centre.y() - size, 2 * size, 2 * size), Qt::AlignCenter, emoji);
    } else {
        p.setBrush(QColor(0xc0, 0x60, 0x30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(centre, size / 2.5, size / 2.5);
    }
}

void save(const QImage &image, const QString &file)
{
    // The parent folder is created first because photos/ and symbols/ do not exist in a new
    // directory. QImage::save picks PNG from the file's suffix.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!image.save(file))
        throw std::runtime_error((QStringLiteral("cannot write ") + file).toStdString());
}

} // namespace

void WriteStarterProject(const QString &dir, const QString &language)
{
    const QString file = QDir(dir).filePath(QStringLiteral("project.json"));
    // Nothing is written when project.json exists, not even the pictures.
    if (QFileInfo::exists(file))
        throw std::runtime_error((file + QStringLiteral(" exists already; it is left as it is")).toStdString());

    Project project;
    project.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    project.edition.learn = language;
    // Learning English, the project is translated from Spanish, French and German; any other
    // language is learned from English.
    project.edition.from = language == QLatin1String("en") ? QStringList{"es", "fr", "de"} : QStringList{"en"};
    project.edition.interface = {QStringLiteral("en")};
    // An unknown language is rethrown as runtime_error prefixed with "--language:", so the command
    // line names the option at fault.
    const EditionPlan plan = [&] {
        try {
            return EditionPlan::of(project.edition);
        } catch (const std::invalid_argument &e) {
            throw std::runtime_error(std::string("--language: ") + e.what());
        }
    }();
    project.edition.title = language == QLatin1String("en") ? QStringLiteral("English") : LanguageName(language);
    // The interface captions, written out so that they can be changed.
    for (const QString &name : {QStringLiteral("dictionary"), QStringLiteral("quit"), QStringLiteral("basics")})
        project.edition.captions[name][QStringLiteral("en")] = plan.caption(project.edition, name, QStringLiteral("en"));

    // The photo: a room drawn from emoji, 1200 x 800 (the crop takes the
    // picture surface's shape from its middle).
    QImage photo(1200, 800, QImage::Format_RGB32);
    {
        QPainter p(&photo);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRect(0, 0, 1200, 520), QColor(0xf3, 0xe5, 0xc8));
        p.fillRect(QRect(0, 520, 1200, 280), QColor(0xa8, 0x7b, 0x52));
        p.fillRect(QRect(760, 150, 200, 150), QColor(0x9c, 0xd3, 0xf0));
        const QVector<Thing> all = things();
        for (const Thing &t : all)
            drawThing(p, QString::fromUtf8(t.emoji), QPointF(t.x * 2, t.y * 2 - 90), 150);
    }
    save(photo, QDir(dir).filePath(QStringLiteral("photos/living-room.png")));
    QImage symbol(64, 64, QImage::Format_ARGB32);
    symbol.fill(Qt::transparent);
    {
        QPainter p(&symbol);
        drawThing(p, QString::fromUtf8("\U0001F6CB"), QPointF(32, 32), 52);
    }
    save(symbol, QDir(dir).filePath(QStringLiteral("symbols/living-room.png")));

    ProjectTopic topic;
    topic.name[QStringLiteral("en")] = QStringLiteral("Living Room");
    topic.symbol = QStringLiteral("symbols/living-room.png");
    topic.photo = QStringLiteral("photos/living-room.png");
    // The crop spans the full width with a height-to-width ratio of 315:618. That makes it 1200 ×
    // 315 / 618 ≈ 611.65 pixels tall, starting (800 − 611.65) / 2 ≈ 94.17 pixels down.
    const double cropHeight = 1200.0 * 315 / 618;
    topic.crop = QRectF(0, (800 - cropHeight) / 2, 1200, cropHeight);
    QStringList needed = {QStringLiteral("en")};
    // Markers carry English plus either the learned language (foreign mode) or the plan's
    // translations. Japanese and Chinese editions also add kana or pinyin.
    if (plan.foreignMode())
        needed << language;
    else
        needed << plan.translations;
    if (plan.script == EditionPlan::Script::Japanese)
        needed << QStringLiteral("kana");
    if (plan.script == EditionPlan::Script::Chinese)
        needed << QStringLiteral("pinyin");
    for (const Thing &t : things()) {
        ProjectMarker m;
        // The marker sits 60 pixels above the drawn emoji centre. The first thing, at (330, 300),
        // is drawn at (660, 510) and its marker points at (660, 450).
        m.point = QPointF(t.x * 2, t.y * 2 - 90 - 60);
        for (const QString &l : needed)
            m.words.insert(l, t.words.value(l, t.words.value(QStringLiteral("en"))));
        m.sound = SoundSource::synthesize();
        if (plan.foreignMode())
            m.englishSound = SoundSource::synthesize();
        topic.markers << m;
    }
    project.topics << topic;
    project.coverSound = SoundSource::synthesize({}, project.edition.title);
    // Written last, so project.json exists only if both pictures were saved.
    WriteFileBytes(file, ProjectJson(project));
}
