#include "studiowindow/voice_slot.h"

#include "studiowindow/voice_panel.h"

// The voice panel of the word being edited: Record, Play, Synthesize and
// Choose file, on the system's recorder, player and speech.
VoiceSlot makeVoicePanel(QWidget *parent, std::function<void(const SoundSource &)> chosen)
{
    auto *panel = new VoicePanel(parent);
    QObject::connect(panel, &VoicePanel::soundChosen, panel, [chosen](const SoundSource &sound) { chosen(sound); });
    VoiceSlot slot;
    slot.widget = panel;
    slot.setWord = [panel](const QString &projectDir, const SoundSource &current, const QString &voice, const QString &text) {
        panel->setWord(projectDir, current, voice, text);
    };
    slot.setWord({}, {}, {}, {});
    return slot;
}
