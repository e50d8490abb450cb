#pragma once

#include "context/scene_tables.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class MediaPlayer;

// What the scene's playback has its window do. The window owns the timers,
// the frame, the word display and the Cycle button; the playback says when.
struct ScenePlaybackView {
    // The word display shows the word of a region.
    std::function<void(int region)> showWord;
    // The frame goes round the marker of a region, or away.
    std::function<void(int region)> placeFrame;
    std::function<void()> hideFrame;
    // Whether the marker of a region is there: a held press or release of a
    // marker that has gone since does nothing.
    std::function<bool(int region)> hasMarker;
    // Timer1, the follow-up, whose ticks call tick1(); Timer2, the cycle,
    // whose ticks call tick2(). A new interval restarts a running timer.
    std::function<void()> startTimer1;
    std::function<void()> stopTimer1;
    std::function<void()> startTimer2;
    std::function<void()> stopTimer2;
    std::function<void(int ms)> setTimer2Interval;
    // The Cycle button's caption: "Stop" while it would stop a cycle.
    std::function<void(bool stop)> showCycleCaption;
    // A waiting play's sound has started (paint now), and the wait is over.
    std::function<void()> playing;
    std::function<void()> waitOver;
    // Calls replayHeld() once the events under way are done.
    std::function<void()> replayLater;
    // A failure, shown as the application's error message.
    std::function<void(const std::string &text)> showError;
};

// The scene's playback: which word is playing, where in its sound list the
// follow-up stands, the cycle, and what reaches the window while a play
// waits. Each play opens the scene's recording afresh and waits until the
// segment has played; while it waits, the window keeps painting, and the
// ticks, notices and screen-reader presses that come meanwhile are held and
// replayed, in order, once it has returned.
class ScenePlayback {
public:
    // The Cycle button's first step comes this soon; later steps, and the
    // follow-up ticks, at the window's own intervals.
    static constexpr int kFirstCycleStepMs = 500;
    static constexpr int kCycleStepMs = 2000;

    using Resolver = std::function<std::filesystem::path(std::string_view name)>;

    // Plays through `player`, which may be null (no sound: nothing plays and
    // nothing waits), the segments of `scene`; `resolve` turns the
    // recording's name into the path to open, at each play.
    ScenePlayback(MediaPlayer *player, SceneTables &scene, ScenePlaybackView view, Resolver resolve);
    ~ScenePlayback();
    ScenePlayback(const ScenePlayback &) = delete;
    ScenePlayback &operator=(const ScenePlayback &) = delete;

    // A new showing: the timers stop, and `soundFile` (as the data names it)
    // is the recording until openRecording() has opened it.
    void startScene(std::string soundFile);
    // Opens the recording; throws MediaError when it cannot, and the scene's
    // plays are then silent.
    void openRecording();
    // The window closes: the cycle and the follow-up stop, the recording
    // closes (which ends a waiting play) and a list under way ends there.
    void close();

    // The learner's commands and the window's events.
    void press(int region);   // a marker pressed: its word, its first segment, then the follow-up
    void release(int region); // a marker released: the frame goes
    void notice();            // the player's completion notice
    void tick1();             // the follow-up: the next segment of the word's list
    void tick2();             // the cycle: the next word, its whole list
    void repeat();            // Repeat: the last pressed word's whole list
    void cycleButton();       // Cycle / Stop
    // Ends the cycle and the follow-up (Contents, Exit).
    void stop();
    // Closes the recording, ending a waiting play.
    void closeRecording();
    // Replays what was held during the last wait (see ScenePlaybackView::replayLater).
    void replayHeld();

    // A segment is playing (set when a play starts, cleared by its notice).
    bool soundBusy() const { return SoundBusy == 1; }
    // Samples of the recording, as the last play measured it.
    int soundLength() const { return SoundLength; }
    // A play is waiting now.
    bool waiting() const { return playsWaiting_ > 0; }
    // The region the follow-up and Repeat play, and where the cycle goes next.
    int currentRegion() const { return CurrentRegion; }
    int lastRegion() const { return LastRegion; }
    int cycleRegion() const { return CycleRegion; }
    int listPos() const { return ListPos; }

private:
    // What arrived while a play was waiting and takes effect once it returns.
    enum class Held { Notice, Timer1Tick, Timer2Tick, MarkerPress, MarkerRelease };
    struct HeldEvent {
        Held what;
        int region = 0; // the marker of a press or release
        bool operator==(const HeldEvent &) const = default;
    };
    // True (and the event held) while a play waits.
    bool holdDuringPlay(Held what, int region = 0);
    // Plays segment n; returns when it has played. Throws when the recording
    // cannot be opened, and ends the command silently at every later play of
    // a recording that could not be opened.
    void PlayWave(int n);
    void playList(int region);
    // Ends a running cycle: its timer stops and the button offers Cycle again.
    void stopCycle();
    // Runs a command's body; a failure is shown and ends the command.
    template <typename Body>
    void guarded(Body body);
    void startTimer1();
    void stopTimer1();
    void startTimer2();
    void stopTimer2();
    void showCycleCaption(bool stop);

    MediaPlayer *player_;
    SceneTables &scene_;
    ScenePlaybackView view_;
    Resolver resolve_;
    std::string soundFile_;

    // The recording could be opened: set at each showing, cleared when an
    // open fails. A play of a recording that could not be opened is silent,
    // since its failure has been reported once already.
    bool recordingOpened_ = false;
    int SoundBusy = 0;
    int SoundLength = 0;
    int LastRegion = 0;
    int CycleRegion = 0;
    int CurrentRegion = 0;
    int ListPos = 0;
    int CurrentSound = 0;
    // The timers and the caption as this playback set them.
    bool timer1Running_ = false;
    bool timer2Running_ = false;
    bool captionStop_ = false;

    // Plays under way: while one waits, timer ticks and notices wait for it
    // as the learner's input does, so the words follow one another as if the
    // play held the thread.
    int playsWaiting_ = 0;
    std::vector<HeldEvent> held_;
    // Counts the closings, so that a command whose play a closing ended
    // plays nothing more.
    int closings_ = 0;
};
