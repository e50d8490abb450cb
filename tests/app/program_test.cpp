#include "app/program.h"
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
    // the quiz.
    emit program.mainWindow().dictionaryRequested();
    EXPECT_TRUE(w[1]->isVisible());
    // A quiz needs an open scene of at least four words.
    ctx->scene.SceneWordCount = 4;
    emit program.sceneWindow().quizRequested();
    EXPECT_TRUE(w[3]->isVisible());
}
