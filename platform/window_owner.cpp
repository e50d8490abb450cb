#include "platform/window_owner.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the window's showings; lives as long as the window.
class OwnerKeeper : public QObject {
public:
    OwnerKeeper(QWidget &window, QWidget &owner) : QObject(&window), owner_(&owner) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sent before the window is asked for on the screen.
        if (event->type() == QEvent::Show && owner_) {
            auto *window = static_cast<QWidget *>(watched);
            owner_->winId();
            if (QWindow *handle = window->windowHandle(); handle && owner_->windowHandle())
                handle->setTransientParent(owner_->windowHandle());
        }
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

} // namespace

void BelongTo(QWidget &window, QWidget &owner)
{
    // X11 names the owner of a dialog only: a plain window becomes one,
    // with the hints it had.
    if (window.windowType() == Qt::Window)
        window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window.installEventFilter(new OwnerKeeper(window, owner));
}
