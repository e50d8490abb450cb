#include "platform/screen_info.h"

#include "platform/wayland_activation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>

int QtScreenInfo::colourDepth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void bringToFront(QWidget &window)
{
    const bool shown = window.isVisible();
    window.show();
    window.raise();
    window.activateWindow();
    // On Wayland only the compositor raises a window, when the program asks
    // with xdg-activation (the toolkit does, where it is offered). Where it
    // is not, a window that was open already is mapped anew, which puts it
    // on top; the window itself stays shown throughout.
    if (shown && QGuiApplication::platformName() == QLatin1String("wayland") && !CompositorActivatesWindows()) {
        if (QWindow *handle = window.windowHandle()) {
            handle->hide();
            handle->show();
        }
    }
}
