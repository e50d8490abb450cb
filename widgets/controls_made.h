#pragma once

#include <functional>
#include <utility>

// When a window makes its controls. A window the learner cannot see while
// the cover greets (dictionary, scene, quiz; the About window, which appears
// once the cover has gone) is created at start-up, with everything its
// creation decides or reports, and makes its controls when it is first asked
// for or, for the first three, once the greeting is over, whichever comes
// first; its makeControls() is then called before any use. Alone (tests,
// tools) a window makes them at creation.
enum class ControlsMade { AtCreation, WhenAsked };

// A window's controls, made once: at its creation or when first asked for.
class ControlsOnce {
public:
    explicit ControlsOnce(std::function<void()> make) : make_(std::move(make)) {}

    // Makes the controls at creation when the window was asked to.
    void atCreation(ControlsMade when)
    {
        if (when == ControlsMade::AtCreation)
            make();
    }
    // Makes the controls unless they are made already.
    void make()
    {
        if (std::exchange(made_, true))
            return;
        make_();
    }
    bool made() const { return made_; }

private:
    std::function<void()> make_;
    bool made_ = false;
};
