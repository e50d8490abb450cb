// The project file: what a teacher writes comes back as written, and a fault
// is named with its line or its place.

#include "authoring/project_file.h"

#include <gtest/gtest.h>

namespace {

// This project is read whole by the first test and edited by the fault cases, each of which must
// find its exact substring here. Editing this text can make those finds fail. It uses the three
// marker-sound forms: a plain path, an object with "file", and the word "synthesize".
const char *kProject = R"({
  "format": "vocarama-project",
  "version": 1,
  "id": "3c1f",
  "edition": {"learn": "ru", "from": ["en"], "title": "Russian"},
  "cover": {"picture": "cover.jpg", "sound": {"synthesize": "ru", "text": "Привет"}},
  "topics": [
    {"name": "Kitchen", "symbol": "kitchen.png", "photo": "photos/kitchen.jpg", "crop": [10, 20, 618, 315],
     "markers": [
       {"point": [100.5, 120], "en": "chair", "ru": "стул", "sound": "sounds/stul.flac",
        "englishSound": "synthesize"},
       {"point": [300, 200], "en": "table", "ru": "стол", "sound": {"file": "sounds/stol.wav"}}
     ]}
  ],
  "extra": {"name": {"en": "Numbers"}, "photo": "numbers.png", "markers": []}
})";

} // namespace

TEST(ProjectFile, ReadsWhatTheTeacherWrote)
{
    // The third argument is the directory that p.path resolves relative names against. For
    // example, "photos/kitchen.jpg" becomes "/home/t/p/photos/kitchen.jpg".
    const Project p = ParseProject(kProject, QStringLiteral("project.json"), QStringLiteral("/home/t/p"));
    EXPECT_EQ(p.id, QStringLiteral("3c1f"));
    EXPECT_EQ(p.edition.learn, QStringLiteral("ru"));
    EXPECT_EQ(p.edition.from, QStringList{QStringLiteral("en")});
    ASSERT_EQ(p.topics.size(), 1);
    const ProjectTopic &t = p.topics[0];
    EXPECT_EQ(t.caption(), QStringLiteral("Kitchen"));
    EXPECT_EQ(t.groupKey(), QStringLiteral("Kitchen"));
    EXPECT_EQ(t.crop, QRectF(10, 20, 618, 315));
    ASSERT_EQ(t.markers.size(), 2);
    EXPECT_EQ(t.markers[0].point, QPointF(100.5, 120));
    EXPECT_EQ(t.markers[0].word(QStringLiteral("ru")), QString::fromUtf8("стул"));
    // A plain path string reads the same as {"file": ...}.
    EXPECT_EQ(t.markers[0].sound, SoundSource::fromFile(QStringLiteral("sounds/stul.flac")));
    EXPECT_EQ(t.markers[0].englishSound, SoundSource::synthesize());
    EXPECT_EQ(t.markers[1].sound, SoundSource::fromFile(QStringLiteral("sounds/stol.wav")));
    EXPECT_EQ(p.coverSound, SoundSource::synthesize(QStringLiteral("ru"), QString::fromUtf8("Привет")));
    EXPECT_EQ(p.path(t.photo), QStringLiteral("/home/t/p/photos/kitchen.jpg"));
    ASSERT_EQ(p.extra.size(), 1);
    EXPECT_EQ(p.extra[0].caption(), QStringLiteral("Numbers"));

    // Written out and read again, it is the same project.
    const Project again = ParseProject(ProjectJson(p), QStringLiteral("project.json"), QStringLiteral("/home/t/p"));
    // Written out and read again, the project gives the same JSON. The words and the cover sound
    // are compared directly as well.
    EXPECT_EQ(ProjectJson(again), ProjectJson(p));
    EXPECT_EQ(again.topics[0].markers[0].words, p.topics[0].markers[0].words);
    EXPECT_EQ(again.coverSound, p.coverSound);
}

TEST(ProjectFile, FaultsAreNamedWithTheirPlace)
{
    struct Case {
        const char *replace, *with, *message;
    };
    const Case cases[] = {
        {"\"version\": 1", "\"version\": 2", "project.json: expected \"version\": 1 (this program reads version 1)"},
        {"\"point\": [300, 200]", "\"point\": [300]", "project.json: topic \"Kitchen\", marker 2: expected \"point\": [x, y] on the photo"},
        {"\"ru\": \"стол\"", "\"ru\": 5", "project.json: topic \"Kitchen\", marker 2: expected the word \"ru\" to be a text"},
        {"\"sound\": {\"file\": \"sounds/stol.wav\"}", "\"sound\": {\"say\": 1}",
         "project.json: topic \"Kitchen\", marker 2: expected \"sound\" to hold \"file\" or \"synthesize\""},
        {"\"crop\": [10, 20, 618, 315]", "\"crop\": [10, 20]",
         "project.json: topic \"Kitchen\": expected \"crop\": [x, y, width, height] in photo pixels"},
        {"\"name\": \"Kitchen\", ", "", "project.json: topic \"1\": expected \"name\", the topic's English name"},
        {"\"learn\": \"ru\", ", "", "project.json: edition: expected \"learn\""},
        {"\"topics\": [", "\"topics\": [,", "project.json, line 7: "},
    };
    for (const Case &c : cases) {
        std::string text = kProject;
        const auto at = text.find(c.replace);
        // If the substring is missing, the test stops here rather than parsing an unchanged
        // project.
        ASSERT_NE(at, std::string::npos) << c.replace;
        text.replace(at, std::string(c.replace).size(), c.with);
        try {
            ParseProject(QByteArray::fromStdString(text), QStringLiteral("project.json"), QStringLiteral("/p"));
            ADD_FAILURE() << "no error for " << c.with;
        } catch (const ProjectError &e) {
            // rfind(message, 0) returns 0 only when the error text begins with the message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}
