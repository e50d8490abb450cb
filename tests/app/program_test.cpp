#include "app/program.h"
#include "mainwindow/vx1_cover.h"
#include "support/test_context.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(Program, CreatesTheSixWindowsMainWindowFirstAndShowsNone)
{
    TempInstall dir; // no SceneTi
    auto ctx = dir.context();
    ctx->services.soundDeviceWorks = [] { return false; };
    Program program(*ctx);
    const Windows &w = ctx->windows;
    for (QWidget *window : {w.main, w.dictionary, w.scene, w.quiz, w.cover, w.about}) {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_EQ(w.main, static_cast<QWidget *>(&program.mainWindow()));
    // The main window reads the configuration before the scene window tests
    // the sound device.
    const auto &shown = messagesOf(*ctx).shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("SceneTi: cannot open the file: No such file or directory"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Error in opening sound device."));
}
