#include "app/program.h"
#include "dictionary/diction_form.h"
#include "mainwindow/vx1_cover.h"
#include "scene/face_form.h"
#include "support/test_context.h"

#include <QWidget>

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
