#include "platform/screen_info.h"

#include "platform/wayland_activation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWidget>

namespace {

// How long a compositor that offers xdg-activation has to give a window the
// keyboard before the window is mapped anew instead; the toolkit's request
// takes a round trip for its token first.
constexpr int kActivationWaitMs = 500;
// The timer that checks a window's activation, one per window.
constexpr const char *kActivationCheck = "activationCheck";

// Unmaps the window's surface and maps it again: the compositor takes it for
// a new window and puts it on top.
void mapAnew(QWidget &window)
{
    if (QWindow *handle = window.windowHandle()) {
        handle->hide();
        handle->show();
    }
}

} // namespace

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
    if (!shown || QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    // On Wayland only the compositor raises a window. Where it offers
    // xdg-activation, the toolkit has just asked with it (with a token of the
    // learner's last input), but the compositor decides: sway, as it comes,
    // only marks the window urgent. Where the window has not got the keyboard
    // a moment later, or where the compositor offers no xdg-activation at
    // all, the window is mapped anew, which puts it on top; the window itself
    // stays shown throughout.
    if (!CompositorActivatesWindows()) {
        mapAnew(window);
        return;
    }
    auto *check = window.findChild<QTimer *>(QLatin1String(kActivationCheck), Qt::FindDirectChildrenOnly);
    if (!check) {
        check = new QTimer(&window);
        check->setObjectName(QLatin1String(kActivationCheck));
        check->setSingleShot(true);
        check->setInterval(kActivationWaitMs);
        QObject::connect(check, &QTimer::timeout, &window, [&window] {
            if (window.isVisible() && !window.isActiveWindow())
                mapAnew(window);
        });
    }
    check->start();
}
