#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// The main of the model's test programs: no widgets, but fonts and pictures
// need a GUI application (on the offscreen platform unless told otherwise).
int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
