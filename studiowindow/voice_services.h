#pragma once

#include "core/media_player.h"
#include "studio/voice_recorder.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What the voice panel records, plays, speaks and opens files with: the
// system's, or a test's fakes.
struct VoiceServices {
    std::unique_ptr<VoiceRecorder> recorder;
    std::unique_ptr<MediaPlayer> player;
    // The wave file of `text` spoken in the speech synthesiser's `voice`;
    // throws std::exception saying why not. Called off the window thread.
    std::function<QString(const QString &voice, const QString &text)> speak;
    // Asks for a sound file (the desktop's file dialog): the file, or empty
    // when none was chosen.
    std::function<QString(QWidget *parent)> chooseFile;

    // The system's: the default microphone through the sound server, the
    // program's player, espeak-ng through the speech cache the builds use
    // (so that what Play plays is what a build will take), and the
    // desktop's file dialog.
    static VoiceServices system();
};
