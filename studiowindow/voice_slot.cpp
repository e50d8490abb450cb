#include "studiowindow/voice_slot.h"

#include "studiodocument/atomic_file.h"
#include "studiodocument/studio_document.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

// The voice panel until the recording one (VoicePanel) takes its place: the
// word's sound shown, Synthesize, and a sound file chosen and copied into the
// project. With VoicePanel the body becomes:
//     auto *panel = new VoicePanel(parent);
//     QObject::connect(panel, &VoicePanel::soundChosen, panel, chosen);
//     return {panel, [panel](const QString &dir, const SoundSource &s, const QString &v, const QString &t) {
//                 panel->setWord(dir, s, v, t);
//             }};
VoiceSlot makeVoicePanel(QWidget *parent, std::function<void(const SoundSource &)> chosen)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("voicePanel"));
    panel->setAccessibleName(QObject::tr("Recording"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *current = new QLabel(panel); // where the word's recording comes from
    current->setObjectName(QStringLiteral("soundLabel"));
    auto *synthesize = new QPushButton(QObject::tr("S&ynthesize"), panel); // has the speech synthesiser say the word
    synthesize->setObjectName(QStringLiteral("synthesizeButton"));
    auto *choose = new QPushButton(QObject::tr("Choose &File…"), panel); // takes a recording from a sound file
    choose->setObjectName(QStringLiteral("chooseSoundButton"));
    layout->addWidget(current, 1);
    layout->addWidget(synthesize);
    layout->addWidget(choose);

    auto folder = std::make_shared<QString>();
    QObject::connect(synthesize, &QPushButton::clicked, panel, [chosen] { chosen(SoundSource::synthesize()); });
    QObject::connect(choose, &QPushButton::clicked, panel, [panel, chosen, folder] {
        const QString file = QFileDialog::getOpenFileName(panel, QObject::tr("Choose a Recording"), QString(),
                                                          QObject::tr("Sound files (*.wav *.flac *.ogg *.opus *.mp3 *.aiff);;All files (*)"));
        if (file.isEmpty() || folder->isEmpty())
            return;
        try {
            const QString name = CopyIntoFolder(file, QDir(*folder).filePath(QString::fromLatin1(StudioDocument::kRecordingFolder)));
            chosen(SoundSource::fromFile(QString::fromLatin1(StudioDocument::kRecordingFolder) + QLatin1Char('/') + name));
        } catch (const FileError &e) {
            QMessageBox::warning(panel, QObject::tr("Choose a Recording"), QString::fromStdString(e.what()));
        }
    });

    VoiceSlot slot;
    slot.widget = panel;
    slot.setWord = [current, synthesize, choose, folder](const QString &projectDir, const SoundSource &sound, const QString &voice,
                                                         const QString &) {
        *folder = projectDir;
        const bool word = !projectDir.isEmpty();
        synthesize->setEnabled(word);
        choose->setEnabled(word);
        switch (sound.kind) {
        case SoundSource::Kind::None:
            current->setText(word ? QObject::tr("No recording") : QString());
            break;
        case SoundSource::Kind::File:
            current->setText(QObject::tr("Recording: %1").arg(QFileInfo(sound.file).fileName()));
            break;
        case SoundSource::Kind::Synthesize:
            current->setText(QObject::tr("Synthesized (voice %1)").arg(sound.voice.isEmpty() ? voice : sound.voice));
            break;
        }
    };
    slot.setWord({}, {}, {}, {});
    return slot;
}
