// What `check` reports: each fault of a project once, named with its place,
// and nothing for a sound project.

#include "authoring/project_check.h"
#include "studio/sound_decoder.h"
#include "studio_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace studio_test;

namespace {

// Runs CheckProject with a probe that passes each recording's path to SoundProblem, so recording
// faults here come from the studio's own sound decoder. The result is the list of fault messages,
// which is empty for a project without faults.
QStringList check(const Project &p)
{
    return CheckProject(p, [](const QString &path) { return SoundProblem(path); });
}

// Creates the file's parent folders first, because a path inside the project may name a folder
// that does not exist yet. A failed ASSERT_TRUE here returns only from this helper, so the suite's
// setup goes on after it.
void writeBytes(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each row spoils a copy of the base project in one way. `learn` sets the edition's language
// before `spoil` runs. `message` is compared whole, or only as a prefix once its trailing "..." is
// cut.
struct Case {
    const char *name;
    const char *learn;
    std::function<void(Project &)> spoil;
    const char *message; // the whole message, or its start when it ends with "..."
};

} // namespace

class ProjectCheck : public ::testing::Test {
protected:
    // Built once for the whole suite; every test copies *base before changing it, so the shared
    // project and its files keep this state. broken.png and broken.wav hold bytes that no decoder
    // reads as a picture or a recording. symbol.png is a real 40 x 40 picture, so only the
    // symbol's placement can be at fault.
    static void SetUpTestSuite()
    {
        temp = new QTemporaryDir;
        base = new Project(threeTopicProject(temp->filePath(QStringLiteral("p")), QStringLiteral("ru")));
        writeBytes(base->path(QStringLiteral("broken.png")), "not a picture at all");
        writeBytes(base->path(QStringLiteral("broken.wav")), "RIFF....WAVEjunk");
        writePhoto(base->path(QStringLiteral("symbol.png")), QSize(40, 40));
    }
    // base is deleted before temp because its files lie inside temp's directory, which goes when
    // temp is deleted.
    static void TearDownTestSuite()
    {
        delete base;
        delete temp;
    }
    // These are static pointers so that the project and its directory outlive each single test and
    // are made only once.
    static QTemporaryDir *temp;
    static Project *base;
};
QTemporaryDir *ProjectCheck::temp = nullptr;
Project *ProjectCheck::base = nullptr;

TEST_F(ProjectCheck, ASoundProjectHasNoFaults)
{
    EXPECT_EQ(check(*base), QStringList());
    // With the project left unchanged, each edition must report nothing, so any fault in a later
    // case comes from its spoil alone.
    for (const char *learn : {"es", "ko"}) {
        Project p = *base;
        p.edition.learn = QString::fromLatin1(learn);
        EXPECT_EQ(check(p), QStringList()) << learn;
    }
}

TEST_F(ProjectCheck, EachFaultIsNamedOnceWithItsPlace)
{
    // The limits show through the numbers below. A word box holds 48 characters, so 49 x's are one
    // too many. The topic button holds 23 characters, and "Classroom and the whole school" has 30.
    const Case cases[] = {
        {"a character the edition cannot show", "ru",
         [](Project &p) { p.topics[0].markers[1].words["ru"] = QString::fromUtf8("стол λ"); },
         "project.json: topic \"Kitchen\", marker 2: the Russian word \"стол λ\" holds the character λ (U+03BB), which this edition cannot show"},
        {"a Spanish word with a letter code page 1252 lacks", "es",
         [](Project &p) { p.topics[2].markers[0].words["es"] = QString::fromUtf8("la pizarrā"); },
         "project.json: topic \"Classroom\", marker 1: the Spanish word \"la pizarrā\" holds the character ā (U+0101), which this edition cannot show"},
        {"Latin letters in a Korean word", "ko",
         [](Project &p) { p.topics[1].markers[2].words["ko"] = QStringLiteral("bench"); },
         "project.json: topic \"Garden\", marker 3: \"bench\": ..."},
        {"a word longer than its box", "ru",
         [](Project &p) { p.topics[0].markers[0].words["en"] = QString(49, QLatin1Char('x')); },
         "project.json: topic \"Kitchen\", marker 1: the English word \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" is 49 characters long; its box holds 48"},
        {"more than 48 markers", "ru",
         [](Project &p) {
             // Copying the first marker until there are 49 puts Garden one past the 48 markers a
             // scene holds.
             while (p.topics[1].markers.size() < 49)
                 p.topics[1].markers << p.topics[1].markers[0];
         },
         "project.json: topic \"Garden\": 49 markers; a scene holds at most 48"},
        {"more recordings than segments", "ru",
         [](Project &p) {
             // Kitchen stops at 25 markers, within the marker limit. Each marker counts two
             // recordings here, so 25 x 2 = 50 passes the 48 recordings a scene holds.
             while (p.topics[0].markers.size() < 25)
                 p.topics[0].markers << p.topics[0].markers[0];
         },
         "project.json: topic \"Kitchen\": 50 recordings; a scene holds at most 48 (an English recording counts as one)"},
        {"a missing photo", "ru", [](Project &p) { p.topics[1].photo = QStringLiteral("photos/nowhere.jpg"); },
         "project.json: topic \"Garden\": the photo \"photos/nowhere.jpg\" is missing"},
        {"an unreadable photo", "ru", [](Project &p) { p.topics[2].photo = QStringLiteral("broken.png"); },
         "project.json: topic \"Classroom\": the photo \"broken.png\" cannot be read as a picture..."},
        {"a missing recording", "ru",
         [](Project &p) { p.topics[2].markers[2].sound = SoundSource::fromFile(QStringLiteral("sounds/gone.wav")); },
         "project.json: topic \"Classroom\", marker 3: the recording \"sounds/gone.wav\" is missing"},
        {"an unreadable recording", "ru",
         [](Project &p) { p.topics[0].markers[2].englishSound = SoundSource::fromFile(QStringLiteral("broken.wav")); },
         "project.json: topic \"Kitchen\", marker 3: the English recording \"broken.wav\" cannot be read as a recording: ..."},
        {"no recording", "ru", [](Project &p) { p.topics[1].markers[0].sound = {}; },
         "project.json: topic \"Garden\", marker 1: expected recording: a sound file, or \"synthesize\""},
        {"a missing word", "ru", [](Project &p) { p.topics[1].markers[1].words.remove("ru"); },
         "project.json: topic \"Garden\", marker 2: expected the Russian word (\"ru\")"},
        {"a point outside the crop", "ru", [](Project &p) { p.topics[0].markers[0].point = QPointF(5, 5); },
         "project.json: topic \"Kitchen\", marker 1: the point [5, 5] lies outside the crop [100, 150, 1236, 630]"},
        {"a crop of another shape", "ru", [](Project &p) { p.topics[0].crop = QRectF(0, 0, 800, 600); },
         "project.json: topic \"Kitchen\": the crop is 800 x 600, a shape of 1.333:1; the scene shows 618 x 315 (1.962:1)"},
        {"a crop beyond the photo", "ru", [](Project &p) { p.topics[0].crop = QRectF(1000, 150, 1236, 630); },
         "project.json: topic \"Kitchen\": the crop [1000, 150, 1236, 630] reaches outside the photo (1600 x 1000)"},
        {"a symbol beside a name without one", "ru",
         [](Project &p) {
             // The English name is changed as well as the symbol set, so that the symbol stands
             // beside a name the main window gives none.
             p.topics[1].name["en"] = QStringLiteral("My Pets");
             p.topics[1].symbol = QStringLiteral("symbol.png");
         },
         "project.json: topic \"My Pets\": the main window shows a symbol only beside a name that begins with ..."},
        {"a name longer than the topic button", "ru",
         [](Project &p) { p.topics[2].name["en"] = QStringLiteral("Classroom and the whole school"); },
         "project.json: topic \"Classroom and the whole school\": the name \"Classroom and the whole school\" is 30 characters long; its box holds 23"},
        {"too many topics", "ru",
         [](Project &p) {
             // Each copy gets a new key from the list's size after appending; the fourth topic
             // becomes "T4", and so on. Keys therefore stay distinct and only the count, 21
             // against 20, is faulted.
             while (p.topics.size() < 21) {
                 p.topics << p.topics[1];
                 p.topics.last().key = QStringLiteral("T%1").arg(p.topics.size());
             }
         },
         "project.json: 21 topics; the main window shows at most 20"},
        {"a language the program has no edition for", "ru", [](Project &p) { p.edition.learn = QStringLiteral("pl"); },
         "project.json: edition: expected a language learned the program knows ..."},
        {"a cover said without words", "ru", [](Project &p) { p.coverSound = SoundSource::synthesize(); },
         "project.json: cover: expected the \"text\" the synthesised cover recording says"},
    };
    // Every case starts from a fresh copy of base. Exactly one message proves that the spoil
    // caused a single fault, reported once.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Project p = *base;
        p.edition.learn = QString::fromLatin1(c.learn);
        c.spoil(p);
        const QStringList problems = check(p);
        ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
        QString want = QString::fromUtf8(c.message);
        // chopped(3) drops the three dots, and the text before them must start the fault.
        if (want.endsWith(QLatin1String("...")))
            EXPECT_TRUE(problems[0].startsWith(want.chopped(3))) << problems[0].toStdString();
        else
            EXPECT_EQ(problems[0], want);
    }
}

// Several faults: every one is told, in the order of the project.
TEST_F(ProjectCheck, EveryFaultIsTold)
{
    // The three faults sit in topics 0, 2 and 2. The expected order puts Classroom's photo before
    // its marker's recording, so a topic's own faults come before those of its markers.
    Project p = *base;
    p.topics[0].markers[0].words.remove("en");
    p.topics[2].photo = QStringLiteral("gone.png");
    p.topics[2].markers[1].sound = SoundSource::fromFile(QStringLiteral("gone.wav"));
    const QStringList problems = check(p);
    ASSERT_EQ(problems.size(), 3) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("project.json: topic \"Kitchen\", marker 1: expected the English word")));
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("project.json: topic \"Classroom\": the photo")));
    EXPECT_TRUE(problems[2].startsWith(QStringLiteral("project.json: topic \"Classroom\", marker 2: the recording")));
}

// A photo taken on its side is shown turned as its orientation tag says, in
// the build as in the studio: its crop and markers are checked against the
// turned photo.
TEST_F(ProjectCheck, ATurnedPhotoIsCheckedAsItIsShown)
{
    Project p = *base;
    ProjectTopic &topic = p.topics[1];
    topic.photo = QStringLiteral("photos/turned.jpg");
    // Tag 6 turns the stored 500 x 1000 picture to 1000 x 500. The crop spans x 10 to 991 and y 0
    // to 500, which fits inside it. Its shape, 981 / 500 = 1.962, matches the scene's 618 x 315.
    writeTurnedPhoto(p.path(topic.photo), QSize(500, 1000), 6); // shown 1000 x 500
    topic.crop = QRectF(10, 0, 981, 500);
    // The points fall at x = 100, 400, 700 and on, all at y = 400, so the first markers lie inside
    // the crop.
    for (int k = 0; k < topic.markers.size(); ++k)
        topic.markers[k].point = QPointF(100 + 300 * k, 400);
    EXPECT_EQ(check(p), QStringList());

    // Stored the other way up (no turn), the same crop reaches outside it.
    writeTurnedPhoto(p.path(topic.photo), QSize(500, 1000), 1);
    // With tag 1 the photo stays 500 wide, so the crop's right edge at 991 passes it. That one
    // crop fault is the only message expected.
    const QStringList problems = check(p);
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(problems[0], QStringLiteral("project.json: topic \"Garden\": the crop [10, 0, 981, 500] reaches outside the photo (500 x 1000)"));
}
