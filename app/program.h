#pragma once

#include <array>
#include <memory>
#include <optional>

class QWidget;

class AppContext;
class TVx1Cover;
class TDictionForm;
class TFaceForm;
class TQuizForm;
class TCoverPic;
class TPreviewForm;

// The six windows of a run, created once in their fixed order: main window,
// dictionary, scene, quiz, cover, About, after the configuration has been
// read and the edition decided. Only the main window is shown.
class Program {
public:
    explicit Program(AppContext &context);
    ~Program();

    // Shows the main window and runs the event loop until the program ends.
    int run(std::optional<int> topic = std::nullopt);
    // Shows the main window, the learner greeted first (cover, then About).
    // Given `topic`, a topic button's number, there is no greeting: the
    // button is pressed as soon as the event loop runs, so that its scene
    // opens over the main window as if the learner had pressed it.
    void show(std::optional<int> topic = std::nullopt);

    TVx1Cover &mainWindow() { return *main_; }
    TFaceForm &sceneWindow() { return *scene_; }
    // The six windows in the order of their creation.
    std::array<QWidget *, 6> windows() const;
    // Makes the controls of the windows that make them when asked.
    void makeControls();

private:
    AppContext &context_;
    std::unique_ptr<TVx1Cover> main_;
    std::unique_ptr<TDictionForm> dictionary_;
    std::unique_ptr<TFaceForm> scene_;
    std::unique_ptr<TQuizForm> quiz_;
    std::unique_ptr<TCoverPic> cover_;
    std::unique_ptr<TPreviewForm> about_;
    // The next showing of the main window goes without the greeting.
    bool skipGreeting_ = false;
};
