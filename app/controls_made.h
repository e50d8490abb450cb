#pragma once

// When a window makes its controls. A window the learner cannot see while
// the cover greets (dictionary, scene, quiz; the About window, which appears
// once the cover has gone) is created at start-up, with everything its
// creation decides or reports, and makes its controls when it is first asked
// for or, for the first three, once the greeting is over, whichever comes
// first; its makeControls() is then called before any use. Alone (tests,
// tools) a window makes them at creation.
enum class ControlsMade { AtCreation, WhenAsked };
