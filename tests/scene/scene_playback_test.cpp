#include "scene/scene_playback.h"
#include "support/fake_media_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The playback over a scene of four words and five segments, with what it
// has the window do written down in order, one text per call:
//   "word r", "frame r", "frame off", "Timer1 on|off", "Timer2 on|off",
//   "Timer2 <ms>", "caption Stop|Cycle", "wait over", "replay later",
//   "error <text>", and each waiting play's "play <from> <to> ..." as its
//   sound starts.
// Word 1 plays segment 1; word 2 plays 2, skips the marker 99, plays 3;
// word 3 starts with the marker and plays 4; word 4 has no sound.
struct Rig {
    SceneTables scene;
    FakeMediaPlayer player;
    std::vector<std::string> log;
    // Markers that have gone (the window closed, or showed another scene).
    std::set<int> gone;
    // Runs once inside the next waiting play, as what reaches the window
    // while it waits.
    std::function<void()> inPlay;
    std::unique_ptr<ScenePlayback> playback;

    explicit Rig(bool withPlayer = true)
    {
        scene.SceneWordCount = 4;
        scene.RegionSounds[1] = {0, 1, 0};
        scene.RegionSounds[2] = {0, 2, 99, 3, 0};
        scene.RegionSounds[3] = {0, 99, 4, 0};
        scene.RegionSounds[4] = {0, 0};
        for (int s = 1; s <= 5; ++s)
            scene.SegmentEnds[s] = 1000 * s;
        player.fileLength = 10000;
        // The notices come when the test delivers them.
        player.noticeOnPlay = false;
        playback = std::make_unique<ScenePlayback>(withPlayer ? &player : nullptr, scene, view(),
                                                   [](std::string_view name) { return std::filesystem::path(name); });
    }

    ScenePlaybackView view()
    {
        auto note = [this](std::string text) { return [this, text] { log.push_back(text); }; };
        auto noteRegion = [this](std::string what) {
            return [this, what](int region) { log.push_back(what + " " + std::to_string(region)); };
        };
        return {
            .showWord = noteRegion("word"),
            .placeFrame = noteRegion("frame"),
            .hideFrame = note("frame off"),
            .hasMarker = [this](int region) { return !gone.contains(region); },
            .startTimer1 = note("Timer1 on"),
            .stopTimer1 = note("Timer1 off"),
            .startTimer2 = note("Timer2 on"),
            .stopTimer2 = note("Timer2 off"),
            .setTimer2Interval = noteRegion("Timer2"),
            .showCycleCaption = [this](bool stop) { log.push_back(stop ? "caption Stop" : "caption Cycle"); },
            .playing =
                [this] {
                    log.push_back(player.calls.back());
                    if (auto during = std::exchange(inPlay, nullptr))
                        during();
                },
            .waitOver = note("wait over"),
            .replayLater = note("replay later"),
            .showError = [this](const std::string &text) { log.push_back("error " + text); },
        };
    }

    // A showing of the scene whose recording opens; what the showing did is
    // left out of the log.
    Rig &shown()
    {
        playback->startScene("rec.wav");
        playback->openRecording();
        log.clear();
        return *this;
    }
    // What was written down since the last look, and forgets it.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    // The plays so far.
    std::vector<std::string> plays() const
    {
        std::vector<std::string> out;
        for (const std::string &call : player.calls)
            if (call.starts_with("play"))
                out.push_back(call);
        return out;
    }
};

using Log = std::vector<std::string>;

const std::string kPlay1 = "play 45 1000 wait notify";
const std::string kPlay2 = "play 1000 2000 wait notify";
const std::string kPlay3 = "play 2000 3000 wait notify";
const std::string kPlay4 = "play 3000 4000 wait notify";

} // namespace

// A press frames its marker, shows its word, plays the list's first segment
// and starts the follow-up, whose ticks play the rest, each once the notice
// of the one before has come.
TEST(ScenePlayback, APressPlaysItsListThroughTheFollowUp)
{
    Rig rig;
    rig.shown();
    ScenePlayback &p = *rig.playback;
    const struct {
        const char *what;
        std::function<void()> step;
        Log log;
    } steps[] = {
        {"press 2", [&] { p.press(2); }, {"frame 2", "word 2", kPlay2, "wait over", "Timer1 on"}},
        {"tick while busy", [&] { p.tick1(); }, {"Timer2 off"}},
        {"notice", [&] { rig.player.deliverNotice(); }, {"frame off"}},
        {"tick: past the marker", [&] { p.tick1(); }, {"Timer2 off", kPlay3, "wait over"}},
        {"notice", [&] { rig.player.deliverNotice(); }, {"frame off"}},
        {"tick: the end", [&] { p.tick1(); }, {"Timer2 off", "Timer1 off"}},
        {"press 3: the marker first", [&] { p.press(3); }, {"frame 3", "word 3", kPlay4, "wait over", "Timer1 on"}},
        {"a press stops the follow-up and the sound",
         [&] { p.press(1); },
         {"frame 1", "Timer1 off", "word 1", kPlay1, "wait over", "Timer1 on"}},
        {"press 4: no sound", [&] { p.press(4); }, {"frame 4", "Timer1 off", "word 4", "Timer1 on"}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        EXPECT_EQ(rig.take(), s.log);
    }
    // Each play opens the recording afresh, counting in samples, and the
    // press that cut the follow-up stopped the sound.
    const Log &calls = rig.player.calls;
    const auto play1 = std::find(calls.begin(), calls.end(), kPlay1);
    ASSERT_GE(play1 - calls.begin(), 4);
    EXPECT_EQ(Log(play1 - 4, play1), (Log{"stop", "close", "open rec.wav", "setTimeFormatSamples"}));
}

// What reaches the playback while a play waits is held and replayed once the
// play has returned, in order: notices first, a tick only while its timer
// runs and once however often it ticked, a press or release only while its
// marker is there, and no tick held after a press (the press restarted the
// timers it belonged to).
TEST(ScenePlayback, WhatComesDuringAPlayIsHeldAndReplayedInOrder)
{
    struct Case {
        const char *what;
        std::function<void(ScenePlayback &, Rig &)> during;
        Log held;     // written down from the play on
        Log replayed; // written down by the replay
    };
    const Case cases[] = {
        {"a press and its release",
         [](ScenePlayback &p, Rig &) {
             p.press(1);
             p.release(1);
         },
         {kPlay3, "wait over", "replay later"},
         {"frame 1", "Timer1 off", "word 1", kPlay1, "wait over", "Timer1 on", "frame off"}},
        {"ticks coalesced, a stopped timer's dropped",
         [](ScenePlayback &p, Rig &) {
             p.tick1();
             p.tick2();
             p.tick1();
         },
         {kPlay3, "wait over", "replay later"},
         {"Timer2 off"}},
        {"the notice before the tick",
         [](ScenePlayback &p, Rig &rig) {
             p.tick1();
             rig.player.deliverNotice();
         },
         {kPlay3, "wait over", "replay later"},
         {"frame off", "Timer2 off", "Timer1 off"}},
        {"a tick after a press dropped",
         [](ScenePlayback &p, Rig &) {
             p.press(1);
             p.tick1();
         },
         {kPlay3, "wait over", "replay later"},
         {"frame 1", "Timer1 off", "word 1", kPlay1, "wait over", "Timer1 on"}},
        {"a tick before a press kept",
         [](ScenePlayback &p, Rig &) {
             p.tick1();
             p.press(1);
         },
         {kPlay3, "wait over", "replay later"},
         {"Timer2 off", "frame 1", "Timer1 off", "word 1", kPlay1, "wait over", "Timer1 on"}},
        {"the press of a marker gone since",
         [](ScenePlayback &p, Rig &rig) {
             p.press(4);
             p.release(4);
             rig.gone.insert(4);
         },
         {kPlay3, "wait over", "replay later"},
         {}},
        {"nothing", [](ScenePlayback &, Rig &) {}, {kPlay3, "wait over"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.shown();
        ScenePlayback &p = *rig.playback;
        // Word 2's follow-up plays segment 3.
        p.press(2);
        rig.player.deliverNotice();
        rig.take();
        rig.inPlay = [&] { c.during(p, rig); };
        p.tick1();
        Log held = rig.take();
        ASSERT_FALSE(held.empty());
        EXPECT_EQ(held.front(), "Timer2 off");
        EXPECT_EQ(Log(held.begin() + 1, held.end()), c.held);
        EXPECT_TRUE(p.soundBusy()) << "a notice took effect during the play";
        p.replayHeld();
        EXPECT_EQ(rig.take(), c.replayed);
        // Replayed once only.
        p.replayHeld();
        EXPECT_EQ(rig.take(), Log{});
    }
}

// A replay that comes while a later play waits waits for that one's end.
TEST(ScenePlayback, AReplayDuringALaterPlayWaitsForItsEnd)
{
    Rig rig;
    rig.shown();
    ScenePlayback &p = *rig.playback;
    rig.inPlay = [&] { p.press(1); };
    p.press(2);
    rig.take();
    rig.inPlay = [&] { p.replayHeld(); };
    p.repeat(); // word 2 again, whose first play replays nothing
    EXPECT_EQ(rig.take(), (Log{"word 2", kPlay2, "wait over", "replay later", kPlay3, "wait over", "replay later"}));
    p.replayHeld();
    EXPECT_EQ(rig.take(), (Log{"frame 1", "Timer1 off", "word 1", kPlay1, "wait over", "Timer1 on"}));
}

// Closing the window during a play ends the word there: nothing more of the
// list plays and the follow-up does not start.
TEST(ScenePlayback, ClosingDuringAPlayEndsTheList)
{
    const struct {
        const char *what;
        std::function<void(ScenePlayback &)> command;
        Log log;
    } cases[] = {
        {"press",
         [](ScenePlayback &p) { p.press(2); },
         {"frame 2", "Timer2 off", "caption Cycle", "word 2", kPlay2, "Timer1 off", "frame off", "wait over"}},
        {"Repeat",
         [](ScenePlayback &p) { p.repeat(); },
         {"Timer2 off", "caption Cycle", "word 2", kPlay2, "Timer1 off", "frame off", "wait over"}},
        {"cycle step",
         [](ScenePlayback &p) { p.tick2(); },
         {"Timer2 2000", "Timer1 off", "word 2", kPlay2, "Timer2 off", "caption Cycle", "Timer1 off", "frame off",
          "wait over"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.shown();
        ScenePlayback &p = *rig.playback;
        // Word 2 last pressed, and a cycle at word 2.
        p.press(2);
        p.cycleButton();
        p.tick2();
        rig.take();
        rig.inPlay = [&] { p.close(); };
        c.command(p);
        EXPECT_EQ(rig.take(), c.log);
        EXPECT_EQ(rig.plays().back(), kPlay2);
        EXPECT_EQ(rig.player.calls.back(), "close");
    }
}

// The cycle presents the words in order, each with its whole list, and wraps
// around; its first step comes after half a second, the later ones every two.
// Stop ends it, as does a press or Repeat.
TEST(ScenePlayback, TheCycleGoesRoundTheWordsUntilStopped)
{
    Rig rig;
    rig.shown();
    ScenePlayback &p = *rig.playback;
    p.cycleButton();
    EXPECT_EQ(rig.take(), (Log{"Timer1 off", "Timer2 500", "Timer2 on", "caption Stop"}));
    Log words;
    for (int step = 0; step < 6; ++step) {
        p.tick2();
        for (const std::string &entry : rig.take())
            if (entry.starts_with("word") || entry.starts_with("play"))
                words.push_back(entry);
    }
    EXPECT_EQ(words, (Log{"word 1", kPlay1, "word 2", kPlay2, kPlay3, "word 3", kPlay4, "word 4", "word 1", kPlay1,
                          "word 2", kPlay2, kPlay3}));
    EXPECT_EQ(p.cycleRegion(), 3);
    p.cycleButton();
    EXPECT_EQ(rig.take(), (Log{"Timer1 off", "Timer2 500", "Timer2 off", "caption Cycle"}));

    // Started again, it begins at the first word; a press stops it.
    p.cycleButton();
    EXPECT_EQ(p.cycleRegion(), 1);
    p.press(4);
    EXPECT_EQ(rig.take(), (Log{"Timer1 off", "Timer2 500", "Timer2 on", "caption Stop", "frame 4", "Timer2 off",
                               "caption Cycle", "word 4", "Timer1 on"}));
    // Repeat stops it too, and shows the pressed word.
    p.cycleButton();
    rig.take();
    p.repeat();
    EXPECT_EQ(rig.take(), (Log{"Timer2 off", "caption Cycle", "word 4"}));
}

// Repeat plays the last pressed word's whole list; with nothing pressed, or
// a word the open scene does not have, it does nothing.
TEST(ScenePlayback, RepeatPlaysTheLastPressedWordOnly)
{
    Rig rig;
    rig.shown();
    ScenePlayback &p = *rig.playback;
    p.repeat();
    EXPECT_EQ(rig.take(), Log{});
    EXPECT_TRUE(rig.plays().empty());

    p.press(2);
    rig.take();
    p.repeat();
    EXPECT_EQ(rig.take(), (Log{"word 2", kPlay2, "wait over", kPlay3, "wait over"}));
    // The follow-up then stands at the list's end.
    rig.player.deliverNotice();
    rig.take();
    p.tick1();
    EXPECT_EQ(rig.take(), (Log{"Timer2 off", "Timer1 off"}));

    rig.scene.SceneWordCount = 1;
    p.repeat();
    EXPECT_EQ(rig.take(), Log{});
}

// A recording that could not be opened is reported once, where it failed;
// every later play is silent and ends its command as the failure did.
TEST(ScenePlayback, AnUnopenedRecordingIsSilentAfterItsReport)
{
    {
        SCOPED_TRACE("at the showing");
        Rig rig;
        rig.player.openError = "no recording";
        rig.playback->startScene("rec.wav");
        EXPECT_THROW(rig.playback->openRecording(), MediaError);
        rig.take();
        ScenePlayback &p = *rig.playback;
        p.press(2);
        EXPECT_EQ(rig.take(), (Log{"frame 2", "word 2"}));
        EXPECT_TRUE(p.soundBusy());
        p.cycleButton();
        p.tick2();
        p.tick2();
        p.repeat();
        for (const std::string &entry : rig.take())
            EXPECT_FALSE(entry.starts_with("error")) << entry;
        EXPECT_TRUE(rig.plays().empty());
    }
    {
        SCOPED_TRACE("at a later play");
        Rig rig;
        rig.shown();
        rig.player.openError = "the recording is gone";
        ScenePlayback &p = *rig.playback;
        p.press(1);
        EXPECT_EQ(rig.take(), (Log{"frame 1", "word 1", "error the recording is gone"}));
        p.press(2);
        EXPECT_EQ(rig.take(), (Log{"frame 2", "word 2"}));
        // The next showing opens it again.
        rig.player.openError.clear();
        rig.shown();
        p.press(1);
        EXPECT_EQ(rig.take(), (Log{"frame 1", "word 1", kPlay1, "wait over", "Timer1 on"}));
    }
}

// A segment end beyond the recording is cut to its length, and stays cut.
TEST(ScenePlayback, SegmentsEndAtTheRecordingsEnd)
{
    Rig rig;
    rig.player.fileLength = 3500;
    rig.shown();
    rig.playback->press(3);
    EXPECT_EQ(rig.plays(), Log{"play 3000 3500 wait notify"});
    EXPECT_EQ(rig.playback->soundLength(), 3500);
    EXPECT_EQ(rig.scene.SegmentEnds[4], 3500);
}

// Without a player nothing plays and nothing waits; the words still show.
TEST(ScenePlayback, WithoutAPlayerTheWordsShowSilently)
{
    Rig rig(false);
    rig.shown();
    rig.playback->press(1);
    EXPECT_EQ(rig.take(), (Log{"frame 1", "word 1", "Timer1 on"}));
    EXPECT_FALSE(rig.playback->soundBusy());
    EXPECT_TRUE(rig.player.calls.empty());
}
