#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>

class QEvent;

// Holds the learner's input while the window thread waits (a word that
// plays): presses, releases, keys, the wheel and shortcuts are kept and delivered once the outermost hold has ended, in the order
// they came, as if they had waited in the window system; the pointer's own
// moves and its entering and leaving windows and widgets go through at once,
// so that what follows the pointer (the frame around the marker pointed at)
// follows it meanwhile, on every platform.
//
// A hold lasts as long as the object; holds nest. The held input is
// delivered from the event loop after the outermost hold, before what was
// posted after it; input held while that delivery waits again (a press that
// plays a word) joins the end of the same line.
class InputHold {
public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold &) = delete;
    InputHold &operator=(const InputHold &) = delete;

    // Whether a hold is in place now.
    static bool active();

    class Filter;
};
