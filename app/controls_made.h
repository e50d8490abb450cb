#pragma once

// When a window makes its controls. A window the learner cannot reach while
// the program greets (dictionary, scene, quiz) is created at start-up, with
// everything its creation decides or reports, and makes its controls once the
// greeting is over or when it is first asked for, whichever comes first; its
// makeControls() is then called before any use. Alone (tests, tools) a window
// makes them at creation.
enum class ControlsMade { AtCreation, WhenAsked };
