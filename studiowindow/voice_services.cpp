/*
 * Assembles the voice services used outside tests: a new recorder and player owned by the returned
 * value, a speak function backed by one Speech cache, and a chooser that opens the desktop's file
 * dialog with a sound-file filter.
 */
#include "studiowindow/voice_services.h"

#include "platform/pulse_media_player.h"
#include "studio/pulse_voice_recorder.h"
#include "studio/speech.h"

#include <QFileDialog>
#include <QStandardPaths>

VoiceServices VoiceServices::system()
{
    VoiceServices services;
    services.recorder = std::make_unique<PulseVoiceRecorder>();
    services.player = std::make_unique<PulseMediaPlayer>();
    // The cache vocarama-studio build speaks into.
    auto speech = std::make_shared<Speech>(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                                           QStringLiteral("/vocarama-studio/speech"));
    // The lambda holds the shared Speech by value, so the cache lives as long as any copy of speak
    // does.
    services.speak = [speech](const QString &voice, const QString &text) { return speech->recording(voice, text); };
    services.chooseFile = [](QWidget *parent) {
        // What libsndfile reads; anything else is tried too and refused
        // with its reason.
        return QFileDialog::getOpenFileName(
            parent, QStringLiteral("Choose a recording of the word"), QString(),
            QStringLiteral("Sound files (*.wav *.flac *.ogg *.oga *.opus *.mp3 *.aif *.aiff *.aifc *.au *.snd *.caf "
                           "*.w64 *.rf64 *.voc);;All files (*)"));
    };
    return services;
}
