#include "scene/scene_playback.h"

#include "core/media_player.h"
#include "scene/cycle_order.h"
#include "scene/sound_list.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Ends a command at a play that cannot happen, without a message: the
// recording's failure to open has been reported already.
struct UnopenedRecording {};

} // namespace

ScenePlayback::ScenePlayback(MediaPlayer *player, SceneTables &scene, ScenePlaybackView view, Resolver resolve)
    : player_(player), scene_(scene), view_(std::move(view)), resolve_(std::move(resolve))
{
    if (!player_)
        return;
    player_->onNotify = [this] { notice(); };
    // The learner sees the word as its sound starts: once the sound is under
    // way, the window paints what changed at once.
    player_->onPlaying = [this] { view_.playing(); };
}

ScenePlayback::~ScenePlayback()
{
    if (player_) {
        player_->onNotify = nullptr;
        player_->onPlaying = nullptr;
    }
}

// ---------------------------------------------------------------- the showing

void ScenePlayback::startScene(std::string soundFile)
{
    stopTimer2();
    stopTimer1();
    soundFile_ = std::move(soundFile);
    recordingOpened_ = false;
}

void ScenePlayback::openRecording()
{
    if (!player_)
        return;
    player_->open(resolve_(soundFile_), soundFile_);
    recordingOpened_ = true;
}

void ScenePlayback::close()
{
    ++closings_;
    stopCycle();
    stopTimer1();
    if (player_)
        player_->close();
    view_.hideFrame();
}

// ---------------------------------------------------------------- commands

void ScenePlayback::press(int region)
{
    if (holdDuringPlay(Held::MarkerPress, region))
        return;
    view_.placeFrame(region);
    stopCycle();
    if (timer1Running_) {
        stopTimer1();
        if (player_)
            player_->stop();
    }
    const SoundListStep first = firstSound(scene_.RegionSounds[region]);
    ListPos = first.position;
    CurrentRegion = region;
    CurrentSound = first.segment;
    LastRegion = region;
    view_.showWord(region);
    guarded([&] {
        const int closings = closings_;
        if (CurrentSound != kSoundListEnd)
            PlayWave(CurrentSound);
        if (closings_ == closings)
            startTimer1();
    });
}

void ScenePlayback::release(int region)
{
    if (holdDuringPlay(Held::MarkerRelease, region))
        return;
    view_.hideFrame();
}

void ScenePlayback::notice()
{
    if (holdDuringPlay(Held::Notice))
        return;
    SoundBusy = 0;
    view_.hideFrame();
}

void ScenePlayback::tick1()
{
    if (holdDuringPlay(Held::Timer1Tick))
        return;
    stopTimer2();
    if (SoundBusy == 1)
        return;
    const SoundListStep next = nextSound(scene_.RegionSounds[CurrentRegion], ListPos);
    ListPos = next.position;
    CurrentSound = next.segment;
    if (CurrentSound == kSoundListEnd)
        stopTimer1();
    else
        guarded([&] { PlayWave(CurrentSound); });
}

void ScenePlayback::tick2()
{
    if (holdDuringPlay(Held::Timer2Tick))
        return;
    view_.setTimer2Interval(kCycleStepMs);
    stopTimer1();
    const std::optional<CycleStep> step = cycleStep(CycleRegion, scene_.SceneWordCount);
    if (!step)
        return;
    CycleRegion = step->region;
    view_.showWord(CycleRegion);
    guarded([&] { playList(CycleRegion); });
    CycleRegion = step->next;
}

void ScenePlayback::repeat()
{
    stopCycle();
    const int region = LastRegion;
    // Nothing pressed yet in this run, or a number the open scene lacks.
    if (region < 1 || region > scene_.SceneWordCount)
        return;
    CurrentRegion = region;
    view_.showWord(region);
    guarded([&] { playList(region); });
}

void ScenePlayback::cycleButton()
{
    stopTimer1();
    const bool starting = !captionStop_;
    view_.setTimer2Interval(kFirstCycleStepMs);
    if (timer2Running_)
        stopTimer2();
    else
        startTimer2();
    if (starting)
        CycleRegion = kFirstCycleRegion;
    showCycleCaption(starting);
}

void ScenePlayback::stop()
{
    stopCycle();
    stopTimer1();
}

void ScenePlayback::closeRecording()
{
    if (player_)
        player_->close();
}

void ScenePlayback::stopCycle()
{
    if (captionStop_) {
        stopTimer2();
        showCycleCaption(false);
    }
}

// ---------------------------------------------------------------- plays

void ScenePlayback::PlayWave(int n)
{
    if (!player_ || !isSegmentNumber(n))
        return; // no such segment: nothing to play and nothing to wait for
    SoundBusy = 1;
    // A recording that could not be opened plays nothing and says nothing
    // more: a message at every step of a cycle would pile up one modal box
    // inside another. The command ends here as after a failed open.
    if (!recordingOpened_)
        throw UnopenedRecording{};
    if (player_->isOpen())
        player_->close();
    try {
        player_->open(resolve_(soundFile_), soundFile_);
    } catch (const MediaError &) {
        // Reported once, by the command; later plays are silent.
        recordingOpened_ = false;
        throw;
    }
    player_->setTimeFormatSamples();
    SoundLength = static_cast<int>(player_->length());
    const SampleRange range = *segmentRange(scene_.SegmentEnds, n, SoundLength);
    // The window is painted as the sound starts (onPlaying).
    struct Waiting {
        ScenePlayback &playback;
        explicit Waiting(ScenePlayback &p) : playback(p) { ++playback.playsWaiting_; }
        ~Waiting()
        {
            if (--playback.playsWaiting_ > 0)
                return;
            playback.view_.waitOver();
            if (!playback.held_.empty())
                playback.view_.replayLater();
        }
    } waiting(*this);
    player_->play(range.from, range.to, {.wait = true, .notify = true});
}

void ScenePlayback::playList(int region)
{
    const SoundListWalk walk = walkWholeList(scene_.RegionSounds[region]);
    const int closings = closings_;
    for (const SoundListStep &step : walk.plays) {
        if (closings_ != closings)
            return; // the window was closed during a play: the list ends there
        ListPos = step.position;
        PlayWave(step.segment);
    }
    ListPos = walk.endPosition;
}

template <typename Body>
void ScenePlayback::guarded(Body body)
{
    try {
        body();
    } catch (const UnopenedRecording &) {
    } catch (const std::exception &error) {
        view_.showError(error.what());
    }
}

// ---------------------------------------------------------------- held events

bool ScenePlayback::holdDuringPlay(Held what, int region)
{
    if (playsWaiting_ == 0)
        return false;
    // A timer that fires more than once in a wait ticks once after it, as a
    // timer of a busy thread does.
    const HeldEvent event{what, region};
    const bool tick = what == Held::Timer1Tick || what == Held::Timer2Tick;
    if (!tick || std::find(held_.begin(), held_.end(), event) == held_.end())
        held_.push_back(event);
    return true;
}

void ScenePlayback::replayHeld()
{
    // A play begun since holds them on; its own end replays them.
    if (playsWaiting_ > 0 || held_.empty())
        return;
    // Notices first, as queued notices come before the ticks of timers that
    // fell due meanwhile; a tick only while its timer still runs.
    std::vector<HeldEvent> held;
    held.swap(held_);
    std::stable_partition(held.begin(), held.end(), [](const HeldEvent &h) { return h.what == Held::Notice; });
    bool pressed = false;
    for (const HeldEvent &event : held) {
        switch (event.what) {
        case Held::Notice:
            notice();
            break;
        case Held::Timer1Tick:
            // A press restarted the timers: what ticked after it belonged to
            // the timers it replaced.
            if (timer1Running_ && !pressed)
                tick1();
            break;
        case Held::Timer2Tick:
            if (timer2Running_ && !pressed)
                tick2();
            break;
        case Held::MarkerPress:
            if (view_.hasMarker(event.region)) {
                pressed = true;
                press(event.region);
            }
            break;
        case Held::MarkerRelease:
            if (view_.hasMarker(event.region))
                release(event.region);
            break;
        }
    }
}

// ---------------------------------------------------------------- timers

void ScenePlayback::startTimer1()
{
    timer1Running_ = true;
    view_.startTimer1();
}

void ScenePlayback::stopTimer1()
{
    timer1Running_ = false;
    view_.stopTimer1();
}

void ScenePlayback::startTimer2()
{
    timer2Running_ = true;
    view_.startTimer2();
}

void ScenePlayback::stopTimer2()
{
    timer2Running_ = false;
    view_.stopTimer2();
}

void ScenePlayback::showCycleCaption(bool stop)
{
    captionStop_ = stop;
    view_.showCycleCaption(stop);
}
