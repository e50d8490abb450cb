#pragma once

#include "authoring/project.h"

#include <QString>
#include <QWidget>

#include <functional>

// The place of the voice panel in the window: the panel (Record, Play,
// Synthesize, Choose file for one word), how the window tells it the word
// being edited, and how it tells the window of a new recording.
struct VoiceSlot {
    QWidget *widget = nullptr;
    // The project's folder, the word's current sound, the espeak-ng voice of
    // its language, and the text a synthesis says.
    std::function<void(const QString &projectDir, const SoundSource &current, const QString &voice, const QString &text)> setWord;
};

// Makes the voice panel; `chosen` gets each new recording or choice (a file
// relative to the project's folder, copied there already), which the window
// makes an undoable edit.
VoiceSlot makeVoicePanel(QWidget *parent, std::function<void(const SoundSource &)> chosen);
