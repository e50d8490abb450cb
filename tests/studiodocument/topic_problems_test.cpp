// The check's problems sorted by the row they show on: a marker's under its
// number, the topic's apart, and none of them for a sound topic.

#include "studiodocument/topic_problems.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds two topics that the check should find nothing wrong with: each has three markers with
// English and Russian words and a synthesized sound, a crop inside the photo, and the photo itself
// saved under dir so that it can be found relative to baseDir.
Project russianProject(const QString &dir)
{
    Project p;
    p.baseDir = dir;
    p.edition.learn = QStringLiteral("ru");
    p.edition.from = {QStringLiteral("en")};
    QImage photo(1236, 700, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    photo.save(QDir(dir).filePath(QStringLiteral("room.png")));
    for (const char *name : {"Kitchen", "Garden"}) {
        ProjectTopic t;
        t.name[QStringLiteral("en")] = QString::fromLatin1(name);
        t.photo = QStringLiteral("room.png");
        t.crop = QRectF(0, 0, 1236, 630);
        for (int k = 0; k < 3; ++k) {
            ProjectMarker m;
            // The points fall at x 100, 400 and 700 on y 200, all inside the crop of 1236 by 630.
            m.point = QPointF(100 + 300 * k, 200);
            m.words = {{"en", QStringLiteral("word %1").arg(k + 1)}, {"ru", QString::fromUtf8("слово")}};
            m.sound = SoundSource::synthesize();
            t.markers << m;
        }
        p.topics << t;
    }
    return p;
}

} // namespace

TEST(TopicProblems, EachProblemShowsWhereItLies)
{
    QTemporaryDir temp;
    const Project base = russianProject(temp.path());
    struct Case {
        const char *name;
        std::function<void(Project &)> spoil;
        int marker; // -1: the topic's own
        const char *problem;
    };
    // Each case breaks one thing in topic 1: the 49-letter word is one over the 48 its box holds,
    // and the point at x 1300 lies past the crop's right edge at 1236.
    const Case cases[] = {
        {"a character Russian cannot show", [](Project &p) { p.topics[1].markers[1].words["ru"] = QString::fromUtf8("стол λ"); }, 1,
         "the Russian word \"стол λ\" holds the character λ (U+03BB), which this edition cannot show"},
        {"a word too long for its box", [](Project &p) { p.topics[1].markers[2].words["en"] = QString(49, QLatin1Char('a')); }, 2,
         "the English word \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\" is 49 characters long; its box holds 48"},
        {"a missing word", [](Project &p) { p.topics[1].markers[0].words.remove("ru"); }, 0,
         "expected the Russian word (\"ru\")"},
        {"a marker outside the crop", [](Project &p) { p.topics[1].markers[0].point = QPointF(1300, 10); }, 0,
         "the point [1300, 10] lies outside the crop [0, 0, 1236, 630]"},
        {"a missing photo", [](Project &p) { p.topics[1].photo = QStringLiteral("gone.jpg"); }, -1,
         "the photo \"gone.jpg\" is missing"},
    };
    // The unspoiled topic must have no problems, or each case would find more than the one it
    // expects.
    EXPECT_TRUE(ProblemsOfTopic(base, 1, {}).isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one spoiling from leaking into the next.
        Project p = base;
        c.spoil(p);
        const TopicProblems found = ProblemsOfTopic(p, 1, {});
        const QStringList want{QString::fromUtf8(c.problem)};
        // A problem of the topic itself must show only apart from the markers; a marker's must
        // show only under that marker's index and leave the topic's list empty.
        if (c.marker < 0) {
            EXPECT_EQ(found.topic, want);
            EXPECT_TRUE(found.markers.isEmpty());
        } else {
            EXPECT_TRUE(found.topic.isEmpty()) << found.topic.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(found.markers.keys(), QList<int>{c.marker});
            EXPECT_EQ(found.markers.value(c.marker), want);
        }
        // The other topic's problems are its own.
        EXPECT_TRUE(ProblemsOfTopic(p, 0, {}).isEmpty());
    }
}
