#include "platform/input_hold.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

// Input the window system delivers to a window, or the toolkit turns into a
// shortcut, that waits while a hold is in place. A window's close is not
// among it: the program's own close() reaches the window by the same way
// as the window system's, and must take effect at once (a window closed and
// shown again would otherwise close after its new showing); closing the
// scene during a play ends the play.
bool heldType(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

struct HeldEvent {
    QPointer<QObject> receiver;
    // Makes the event anew when it is delivered.
    std::function<std::unique_ptr<QEvent>()> make;
};

// What makes the event again. A pointer event's point is shared with the
// device's running state, which the events after it change: such an event
// is kept as its values and made afresh, the others as a copy.
std::function<std::unique_ptr<QEvent>()> remake(const QEvent *event)
{
    if (const auto *m = dynamic_cast<const QMouseEvent *>(event)) {
        const QEvent::Type type = m->type();
        const QPointF position = m->position(), scene = m->scenePosition(), global = m->globalPosition();
        const Qt::MouseButton button = m->button();
        const Qt::MouseButtons buttons = m->buttons();
        const Qt::KeyboardModifiers modifiers = m->modifiers();
        const QPointingDevice *device = m->pointingDevice();
        const quint64 timestamp = m->timestamp();
        return [=] {
            auto made = std::make_unique<QMouseEvent>(type, position, scene, global, button, buttons, modifiers, device);
            made->setTimestamp(timestamp);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    if (const auto *w = dynamic_cast<const QWheelEvent *>(event)) {
        const QPointF position = w->position(), global = w->globalPosition();
        const QPoint pixels = w->pixelDelta(), angle = w->angleDelta();
        const Qt::MouseButtons buttons = w->buttons();
        const Qt::KeyboardModifiers modifiers = w->modifiers();
        const Qt::ScrollPhase phase = w->phase();
        const bool inverted = w->inverted();
        const Qt::MouseEventSource source = w->source();
        const QPointingDevice *device = w->pointingDevice();
        const quint64 timestamp = w->timestamp();
        return [=] {
            auto made = std::make_unique<QWheelEvent>(position, global, pixels, angle, buttons, modifiers, phase,
                                                      inverted, source, device);
            made->setTimestamp(timestamp);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    std::shared_ptr<QEvent> copy(event->clone());
    return [copy] { return std::unique_ptr<QEvent>(copy->clone()); };
}

int depth = 0;
bool delivering = false;
std::deque<HeldEvent> held;

void deliverHeld()
{
    if (delivering)
        return;
    delivering = true;
    // Each waits its turn: one that starts another wait comes back here
    // only when that wait is over, and what was held meanwhile follows.
    while (depth == 0 && !held.empty()) {
        HeldEvent next = std::move(held.front());
        held.pop_front();
        if (next.receiver) {
            const std::unique_ptr<QEvent> event = next.make();
            QCoreApplication::sendEvent(next.receiver, event.get());
        }
    }
    delivering = false;
    // A wait began in a delivery ends with input left: its own end (or this
    // one, had it ended already) sends the rest.
    if (depth == 0 && !held.empty())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &deliverHeld, Qt::QueuedConnection);
}

} // namespace

// The pointer's move goes to the widget under it, as a move without a
// pressed button does: a button pressed before the hold has its release held,
// and would have the widget it went down on take every move until then.
bool moveToWidgetUnder(QObject *receiver, QEvent *event)
{
    const auto *move = static_cast<const QMouseEvent *>(event);
    QWidget *top = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == receiver)
            top = w;
    if (!top)
        return false;
    QWidget *under = top->childAt(move->position().toPoint());
    if (!under)
        under = top;
    QMouseEvent moved(QEvent::MouseMove, under->mapFrom(top, move->position()), move->scenePosition(),
                      move->globalPosition(), Qt::NoButton, Qt::NoButton, move->modifiers(), move->pointingDevice());
    QCoreApplication::sendEvent(under, &moved);
    return true;
}

class InputHold::Filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (depth > 0 && event->type() == QEvent::MouseMove && event->spontaneous() && receiver->isWindowType())
            return moveToWidgetUnder(receiver, event);
        const bool shortcut = event->type() == QEvent::Shortcut;
        if (depth == 0 || !(shortcut || heldType(event->type())))
            return false;
        // The window system's input reaches a window first; a shortcut goes
        // to its action or shortcut object.
        if (!shortcut && !(event->spontaneous() && receiver->isWindowType()))
            return false;
        held.push_back({receiver, remake(event)});
        return true;
    }
};



bool InputHold::active()
{
    return depth > 0;
}

namespace {
// The filter is in place only while a hold is.
QPointer<InputHold::Filter> filter;
} // namespace

InputHold::InputHold()
{
    if (depth++ == 0) {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            filter = new Filter(app);
            app->installEventFilter(filter);
        }
    }
}

InputHold::~InputHold()
{
    if (--depth > 0)
        return;
    delete filter.data();
    if (!held.empty() && !delivering && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &deliverHeld, Qt::QueuedConnection);
}
