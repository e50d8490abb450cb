#include "app/program.h"
#include "dictionary/diction_form.h"
#include "mainwindow/vx1_cover.h"
#include "scene/face_form.h"
#include "support/test_context.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

TEST(Program, CreatesTheSixWindowsMainWindowFirstAndShowsNone)
{
    TempInstall dir; // no SceneTi
    auto ctx = contextIn(dir);
    ctx->services.soundDeviceWorks = [] { return false; };
    Program program(*ctx);
    const auto w = program.windows();
    const char *names[] = {"Vx1Cover", "DictionForm", "FaceForm", "QuizForm", "CoverPic", "PreviewForm"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(w[i], nullptr);
        EXPECT_EQ(w[i]->objectName(), QString::fromLatin1(names[i]));
        EXPECT_FALSE(w[i]->isVisible());
    }
    EXPECT_EQ(w[0], static_cast<QWidget *>(&program.mainWindow()));
    // The main window reads the configuration before the scene window tests
    // the sound device.
    const auto &shown = messagesOf(*ctx).shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("SceneTi: cannot open the file: No such file or directory"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Error in opening sound device."));
}

TEST(Program, WindowsAskForEachOtherThroughTheProgram)
{
    TempInstall dir;
    auto ctx = contextIn(dir);
    ctx->services.soundDeviceWorks = [] { return true; };
    Program program(*ctx);
    const auto w = program.windows();
    // The dictionary and the quiz open on request; the scene window asks for
    // the quiz. The request carries the list the command chose: its direction
    // by the tag, and the list in multi-language editions.
    ctx->edition = Edition::of("ENGLISH", ""); // multi-language: the list counts
    emit program.mainWindow().dictionaryRequested(12, 3);
    EXPECT_TRUE(w[1]->isVisible());
    const DictionarySetup &setup = static_cast<TDictionForm *>(w[1])->setup();
    EXPECT_EQ(setup.direction, DictionaryDirection::ForeignFirst);
    EXPECT_EQ(setup.listNumber, 3);
    // A quiz needs an open scene of at least four words.
    ctx->scene.SceneWordCount = 4;
    emit program.sceneWindow().quizRequested();
    EXPECT_TRUE(w[3]->isVisible());
}

TEST(Program, WindowsHiddenDuringTheGreetingMakeTheirControlsWhenFirstAsked)
{
    TempInstall dir;
    auto ctx = contextIn(dir);
    ctx->services.soundDeviceWorks = [] { return true; };
    Program program(*ctx);
    const auto w = program.windows();
    // One control of each such window: dictionary, scene, quiz.
    const std::pair<int, const char *> controls[] = {{1, "SrcList"}, {2, "Image1"}, {3, "BitBtn1"}};
    for (const auto &[window, name] : controls)
        EXPECT_EQ(w[window]->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // Closed before they were ever made, they have nothing to end.
    for (const auto &[window, name] : controls)
        EXPECT_TRUE(w[window]->close()) << name;
    // A request makes them before the window shows.
    emit program.mainWindow().dictionaryRequested(11, 0);
    EXPECT_TRUE(w[1]->isVisible());
    EXPECT_NE(w[1]->findChild<QWidget *>(QStringLiteral("SrcList")), nullptr);
    EXPECT_EQ(w[2]->findChild<QWidget *>(QStringLiteral("Image1")), nullptr);
    // Once the greeting is over, the program makes the rest.
    program.makeControls();
    for (const auto &[window, name] : controls)
        EXPECT_NE(w[window]->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    program.makeControls();
    EXPECT_EQ(w[2]->findChildren<QWidget *>(QStringLiteral("Image1")).size(), 1);
}

namespace {

// A Spanish installation's configuration with two topics and no scene files.
void writeTwoTopics(TempInstall &dir)
{
    dir.writeLines("SceneTi", {"0",
                               "2 topics",
                               " Living Room",
                               " Kitchen",
                               "cover.jpg",
                               "cover.wav",
                               "2",
                               "a.txt",
                               "b.txt",
                               "English - Spanish",
                               "Spanish - English",
                               "Span",
                               "",
                               "",
                               "0",
                               "1",
                               "3",
                               "Vocarama",
                               "x",
                               "10",
                               "Dictionary",
                               "x",
                               "10",
                               "Quit",
                               "x",
                               "10"});
}

// Shows the program's main window as start-up does, with or without a topic
// to open, and gives the event loop its turn; the object names of the modal
// windows that came meanwhile (each closed at once, as the learner would
// pass it) and the scenes handed to the scene window.
struct Start {
    QStringList modals;
    std::vector<SceneHandOver> scenes;
};

Start showAndSettle(Program &program, std::optional<int> topic)
{
    Start start;
    QObject::connect(&program.mainWindow(), &TVx1Cover::sceneRequested, &program.mainWindow(),
                     [&start](const SceneHandOver &scene) { start.scenes.push_back(scene); });
    QTimer passer;
    QObject::connect(&passer, &QTimer::timeout, [&start] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            start.modals << modal->objectName();
            modal->reject();
        }
    });
    passer.start(10);
    program.show(topic);
    QTest::qWait(200);
    return start;
}

} // namespace

// Started on a topic, the program opens that topic's scene over the main
// window, as if its button had been pressed, and greets nobody: neither the
// cover nor the About window comes. The windows that make their controls
// once the greeting is over make them all the same.
TEST(Program, StartedOnATopicOpensItsSceneWithoutTheGreeting)
{
    TempInstall dir;
    writeTwoTopics(dir);
    auto ctx = contextIn(dir);
    ctx->services.soundDeviceWorks = [] { return true; };
    Program program(*ctx);
    const Start start = showAndSettle(program, 2);
    const auto w = program.windows();
    EXPECT_TRUE(start.modals.isEmpty()) << start.modals.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(w[4]->isVisible()) << "the cover";
    EXPECT_FALSE(w[5]->isVisible()) << "the About window";
    EXPECT_TRUE(w[0]->isVisible());
    ASSERT_EQ(start.scenes.size(), 1u);
    EXPECT_EQ(start.scenes[0], topicButtonHandOver(2));
    EXPECT_TRUE(w[2]->isVisible()) << "the scene window";
    EXPECT_NE(w[1]->findChild<QWidget *>(QStringLiteral("SrcList")), nullptr);
    EXPECT_NE(w[3]->findChild<QWidget *>(QStringLiteral("BitBtn1")), nullptr);
}

// Without a topic the learner is greeted as ever, and no scene opens.
TEST(Program, StartedWithoutATopicGreetsAndOpensNoScene)
{
    TempInstall dir;
    writeTwoTopics(dir);
    auto ctx = contextIn(dir);
    ctx->services.soundDeviceWorks = [] { return true; };
    Program program(*ctx);
    const Start start = showAndSettle(program, std::nullopt);
    EXPECT_EQ(start.modals, QStringList{QStringLiteral("PreviewForm")});
    EXPECT_TRUE(start.scenes.empty());
    EXPECT_TRUE(program.windows()[0]->isVisible());
    EXPECT_FALSE(program.windows()[2]->isVisible());
}

// Started on a topic in a directory whose configuration cannot be read, the
// program has no topic buttons to press: the main window shows why, and no
// scene opens.
TEST(Program, StartedOnATopicWithoutTopicButtonsOpensNoScene)
{
    TempInstall dir; // no SceneTi
    auto ctx = contextIn(dir);
    ctx->services.soundDeviceWorks = [] { return true; };
    Program program(*ctx);
    ASSERT_EQ(program.mainWindow().topicButton(2), nullptr);
    const Start start = showAndSettle(program, 2);
    EXPECT_TRUE(start.modals.isEmpty()) << start.modals.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(start.scenes.empty());
    EXPECT_TRUE(program.windows()[0]->isVisible());
    EXPECT_FALSE(program.windows()[2]->isVisible());
    ASSERT_FALSE(messagesOf(*ctx).errors().empty());
    EXPECT_EQ(messagesOf(*ctx).errors().front(),
              QStringLiteral("SceneTi: cannot open the file: No such file or directory"));
}
