#include "platform/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

int QtScreenInfo::colourDepth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}
