/*
 * Lets the person give a word its sound by recording it, synthesising it or choosing a file, and
 * plays the sound back. state_ moves between Idle, Recording and Working; checking, speaking,
 * decoding and copying run on a pool thread through runOffThread, and their results come back on
 * the window thread. setWord increments word_, so results that belong to a word no longer shown go
 * to the "dropped" callback, which deletes files made for it, instead of being applied. A sound
 * that is accepted becomes current_ and is announced with soundChosen. Files the panel makes go
 * into the project's sounds folder and are named relative to the project.
 */
#include "studiowindow/voice_panel.h"

#include "authoring/wave_file.h"
#include "studio/installation_builder.h"
#include "studio/sound_decoder.h"
#include "studiodocument/unique_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Recordings and chosen files go here, below the project's folder.
const QString kSoundsFolder = QStringLiteral("sounds");
// A word's recording lasts seconds; a file much larger than this is not
// one, and decoding it whole would take the memory of several.
constexpr qint64 kMaxSoundFileBytes = qint64(100) * 1024 * 1024;

// The meter shows decibels: -60 dB full scale and below empty, full scale full.
int meterValue(float peak)
{
    // The negated test also sends NaN to zero; 0.001 is -60 dB.
    if (!(peak > 0.001f))
        return 0;
    // A peak of 0.1 is -20 dB: (-20 + 60) / 60 * 100 = 66.7, shown as 67. A peak of 1 gives 100,
    // and anything above 1 is clamped to 100.
    return std::clamp(int(std::lround((20.0 * std::log10(double(peak)) + 60.0) / 60.0 * 100.0)), 0, 100);
}

// `path` relative to `dir` when it lies inside it, else empty.
QString inside(const QString &dir, const QString &path)
{
    // canonicalFilePath resolves links and ".." and is empty for a path that does not exist, so a
    // missing file counts as outside.
    const QString base = QFileInfo(dir).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // The added slash stops "/work/proj2/a.wav" from counting as inside "/work/proj".
    if (base.isEmpty() || file.isEmpty() || !file.startsWith(base + QLatin1Char('/')))
        return {};
    return file.mid(base.size() + 1);
}

// How the project names a file: relative to its folder when inside it (as
// every file the panel makes is), else by its whole path.
QString nameIn(const QString &dir, const QString &path)
{
    const QString relative = inside(dir, path);
    return relative.isEmpty() ? QFileInfo(path).absoluteFilePath() : relative;
}

QString withoutStop(QString message)
{
    // Trailing full stops are removed so the message can sit inside a longer sentence: "No data."
    // becomes "No data".
    while (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    return message;
}

} // namespace

VoicePanel::VoicePanel(QWidget *parent) : VoicePanel(VoiceServices::system(), parent) {}

VoicePanel::VoicePanel(VoiceServices services, QWidget *parent) : QWidget(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("VoicePanel"));
    setAccessibleName(QStringLiteral("Sound of the word"));

    recordButton_ = new QPushButton(this);
    recordButton_->setObjectName(QStringLiteral("recordButton"));
    levelMeter_ = new QProgressBar(this);
    levelMeter_->setObjectName(QStringLiteral("levelMeter"));
    levelMeter_->setAccessibleName(QStringLiteral("Recording level"));
    levelMeter_->setRange(0, 100);
    levelMeter_->setTextVisible(false);
    levelMeter_->setMinimumWidth(80);
    // The hidden meter keeps its width, so the buttons stay in place when recording starts or
    // stops.
    QSizePolicy keepPlace = levelMeter_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    levelMeter_->setSizePolicy(keepPlace);
    playButton_ = new QPushButton(QStringLiteral("Play"), this);
    playButton_->setObjectName(QStringLiteral("playButton"));
    playButton_->setAccessibleName(QStringLiteral("Play the word's sound"));
    synthesizeButton_ = new QPushButton(QStringLiteral("Synthesize"), this);
    synthesizeButton_->setObjectName(QStringLiteral("synthesizeButton"));
    synthesizeButton_->setAccessibleName(QStringLiteral("Synthesize the word"));
    chooseFileButton_ = new QPushButton(QStringLiteral("Choose file…"), this);
    chooseFileButton_->setObjectName(QStringLiteral("chooseFileButton"));
    chooseFileButton_->setAccessibleName(QStringLiteral("Choose a sound file for the word"));
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setAccessibleName(QStringLiteral("Sound of the word now"));
    statusLabel_->setWordWrap(true);
    statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(recordButton_);
    buttons->addWidget(levelMeter_, 1);
    buttons->addWidget(playButton_);
    buttons->addWidget(synthesizeButton_);
    buttons->addWidget(chooseFileButton_);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buttons);
    column->addWidget(statusLabel_);
    // Focus given to the panel goes to Record, whose Space starts and stops.
    setFocusProxy(recordButton_);

    connect(recordButton_, &QPushButton::clicked, this, &VoicePanel::toggleRecording);
    connect(playButton_, &QPushButton::clicked, this, &VoicePanel::play);
    connect(synthesizeButton_, &QPushButton::clicked, this, &VoicePanel::synthesize);
    connect(chooseFileButton_, &QPushButton::clicked, this, &VoicePanel::chooseFile);
    // The recorder reports its peaks to the meter, the saved file to recorded(), and any error to
    // recordingFailed().
    connect(services_.recorder.get(), &VoiceRecorder::level, this, &VoicePanel::showLevel);
    connect(services_.recorder.get(), &VoiceRecorder::finished, this, &VoicePanel::recorded);
    connect(services_.recorder.get(), &VoiceRecorder::failed, this, &VoicePanel::recordingFailed);

    say(describe(current_));
    updateControls();
}

VoicePanel::~VoicePanel()
{
    // Any recording is cancelled and playback is stopped and closed while the panel still exists.
    services_.recorder->cancel();
    services_.player->stop();
    services_.player->close();
}

void VoicePanel::setWord(const QString &projectDir, const SoundSource &current, const QString &voice,
                         const QString &text)
{
    voice_ = voice;
    text_ = text;
    // For the same word, only the voice and text are refreshed; a status shown while recording or
    // working is left as it is.
    if (projectDir == projectDir_ && current == current_) {
        if (state_ == State::Idle)
            say(describe(current_));
        updateControls();
        return;
    }
    // For another word, recording and playback stop and word_ moves on, so any work still running
    // for the old word ends in its "dropped" callback.
    if (services_.recorder->isRecording())
        services_.recorder->cancel();
    services_.player->stop();
    ++word_;
    state_ = State::Idle;
    projectDir_ = projectDir;
    current_ = current;
    say(describe(current_));
    updateControls();
}

void VoicePanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // Auto-repeat is ignored, so holding Space down does not start and stop recording over and
        // over; the key is consumed either way.
        if (!event->isAutoRepeat())
            toggleRecording();
        event->accept();
        return;
    }
    // Escape drops a recording only while one runs; otherwise it goes on to the base class.
    if (event->key() == Qt::Key_Escape && isRecording()) {
        cancelRecording();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VoicePanel::toggleRecording()
{
    if (state_ == State::Recording) {
        // The recorder saves the file; recorded() or recordingFailed() follows.
        state_ = State::Working;
        services_.recorder->stop();
        say(QStringLiteral("Saving the recording…"));
        updateControls();
        return;
    }
    if (state_ != State::Idle || projectDir_.isEmpty())
        return;
    services_.player->stop();
    // Noted before updateControls disables buttons, so focus that was inside the panel can be put
    // back on Record, where Space still works.
    const bool focusHere = isAncestorOf(QApplication::focusWidget());
    state_ = State::Recording;
    levelMeter_->setValue(0);
    // The file goes into the project's sounds folder, under a name FileNameFor builds from the
    // word's text with ".wav".
    services_.recorder->start(QDir(projectDir_).filePath(kSoundsFolder),
                              FileNameFor(text_, QStringLiteral(".wav"), QStringLiteral("recording")));
    say(QStringLiteral("Recording… Space stops it; Escape drops it."));
    updateControls();
    if (focusHere)
        recordButton_->setFocus();
}

void VoicePanel::cancelRecording()
{
    if (!isRecording())
        return;
    services_.recorder->cancel();
    state_ = State::Idle;
    say(QStringLiteral("The recording was dropped. ") + describe(current_));
    updateControls();
}

void VoicePanel::showLevel(float peak)
{
    // Level reports that arrive after Stop are ignored, so the meter stays at zero.
    if (isRecording())
        levelMeter_->setValue(meterValue(peak));
}

void VoicePanel::recordingFailed(const QString &message)
{
    // A failure after the recording was dropped, or after the word changed, finds the state Idle
    // and is ignored.
    if (state_ == State::Idle)
        return;
    state_ = State::Idle;
    say(message + QStringLiteral(" The word keeps its sound."), true);
    updateControls();
}

void VoicePanel::recorded(const QString &file)
{
    state_ = State::Working;
    say(QStringLiteral("Checking the recording…"));
    updateControls();
    // PrepareRecording is caught inside the task, so o.file survives an error and the error branch
    // can delete the file.
    runOffThread(
        [file] {
            Outcome o;
            o.file = file;
            o.made = true;
            try {
                o.prepared = PrepareRecording(file);
            } catch (const std::exception &e) {
                o.error = QString::fromStdString(e.what());
            }
            return o;
        },
        [this](const Outcome &o) {
            if (!o.error.isEmpty()) {
                // Nobody has heard of the file: it goes.
                QFile::remove(o.file);
                say(QStringLiteral("The recording cannot be used (%1): is the microphone on and not muted? "
                                   "The word keeps its sound.")
                        .arg(withoutStop(o.error)),
                    true);
                return;
            }
            // A recording made in the sounds folder lies inside the project, so its name is
            // relative, such as "sounds/name.wav".
            const QString name = nameIn(projectDir_, o.file);
            choose(SoundSource::fromFile(name), QStringLiteral("Recorded: %1").arg(name));
        },
        [](const Outcome &o) { QFile::remove(o.file); });
}

void VoicePanel::play()
{
    // Play needs an idle panel and a sound set on the word.
    if (state_ != State::Idle || !current_.isSet())
        return;
    // Copies are captured so the pool thread touches no member; a sound's empty voice or text
    // falls back to the word's own.
    const SoundSource sound = current_;
    const QString dir = projectDir_;
    const QString voice = sound.voice.isEmpty() ? voice_ : sound.voice;
    const QString text = sound.text.isEmpty() ? text_ : sound.text;
    const auto speak = services_.speak;
    state_ = State::Working;
    say(QStringLiteral("Preparing the sound…"));
    runOffThread(
        [sound, dir, voice, text, speak] {
            Outcome o;
            // A file sound is found under the project folder; a synthesised one is spoken by the
            // speak service into a file first.
            o.file = sound.kind == SoundSource::Kind::File ? QDir(dir).filePath(sound.file) : speak(voice, text);
            // An exception here is turned into o.error by the wrapper in runOffThread.
            o.prepared = PrepareRecording(o.file);
            return o;
        },
        [this](const Outcome &o) {
            if (!o.error.isEmpty()) {
                say(QStringLiteral("The sound cannot be played: %1").arg(o.error), true);
                return;
            }
            playPrepared(o.prepared, describe(current_));
        });
}

void VoicePanel::synthesize()
{
    if (state_ != State::Idle || voice_.isEmpty() || text_.isEmpty())
        return;
    // A synthesis names neither voice nor text unless the word's already
    // did: the build then speaks the word as it stands in the project, so
    // that a corrected word is said corrected.
    const SoundSource sound = current_.kind == SoundSource::Kind::Synthesize ? current_ : SoundSource::synthesize();
    const QString voice = sound.voice.isEmpty() ? voice_ : sound.voice;
    const QString text = sound.text.isEmpty() ? text_ : sound.text;
    const auto speak = services_.speak;
    state_ = State::Working;
    say(QStringLiteral("Speaking…"));
    runOffThread(
        [voice, text, speak] {
            Outcome o;
            o.file = speak(voice, text);
            o.prepared = PrepareRecording(o.file);
            return o;
        },
        [this, sound, text](const Outcome &o) {
            if (!o.error.isEmpty()) {
                say(QStringLiteral("The speech synthesiser could not say \"%1\": %2. The word keeps its sound.")
                        .arg(text, withoutStop(o.error)),
                    true);
                return;
            }
            // soundChosen is emitted only when the synthesis is new for the word; pressing
            // Synthesize again only plays the sound again.
            if (sound != current_)
                choose(sound, describe(sound));
            playPrepared(o.prepared, describe(sound));
        });
}

void VoicePanel::chooseFile()
{
    if (state_ != State::Idle || projectDir_.isEmpty())
        return;
    // An empty path means the person cancelled.
    const QString chosen = services_.chooseFile(this);
    if (chosen.isEmpty())
        return;
    const QString dir = projectDir_;
    state_ = State::Working;
    say(QStringLiteral("Reading %1…").arg(QFileInfo(chosen).fileName()));
    updateControls();
    runOffThread(
        [chosen, dir] {
            Outcome o;
            const QFileInfo info(chosen);
            // The size check comes before decoding; a 150 MB file is refused without being read.
            if (info.isFile() && info.size() > kMaxSoundFileBytes) {
                o.error = QStringLiteral("it is larger than %1 MB, far more than a word's recording")
                              .arg(kMaxSoundFileBytes / (1024 * 1024));
                return o;
            }
            // The file is decoded before any copy is made, so a file that cannot be read never
            // reaches the project.
            o.prepared = PrepareRecording(chosen);
            // A file already inside the project is used where it is; made stays false, so dropping
            // it deletes nothing.
            if (!inside(dir, chosen).isEmpty()) {
                o.file = chosen;
                return o;
            }
            // A suffix is kept only if it is letters and digits: "take.1.wav" keeps ".wav" and the
            // base name "take.1".
            QString suffix = info.suffix().toLower();
            if (!std::all_of(suffix.cbegin(), suffix.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
                suffix.clear();
            o.file = CopyToUniqueFile(QDir(dir).filePath(kSoundsFolder),
                                      FileNameFor(info.completeBaseName(),
                                                  suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix,
                                                  QStringLiteral("recording")),
                                      chosen);
            // Only copies are marked as made, so the person's own files are never removed.
            o.made = true;
            return o;
        },
        [this, chosen](const Outcome &o) {
            if (!o.error.isEmpty()) {
                say(QStringLiteral("%1 cannot be used: %2. The word keeps its sound.")
                        .arg(QFileInfo(chosen).fileName(), withoutStop(o.error)),
                    true);
                return;
            }
            const QString name = nameIn(projectDir_, o.file);
            choose(SoundSource::fromFile(name), QStringLiteral("From a file: %1").arg(name));
        },
        [](const Outcome &o) {
            if (o.made)
                QFile::remove(o.file);
        });
}

void VoicePanel::runOffThread(std::function<Outcome()> work, std::function<void(const Outcome &)> done,
                              std::function<void(const Outcome &)> dropped)
{
    // The watcher belongs to the panel and deletes itself once it has handed over its result.
    auto *watcher = new QFutureWatcher<Outcome>(this);
    const unsigned word = word_;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, word, done, dropped] {
        const Outcome outcome = watcher->result();
        watcher->deleteLater();
        // A stale result skips done, and it leaves state_ and the controls to the reset already
        // made by setWord.
        if (word != word_) {
            if (dropped)
                dropped(outcome);
            return;
        }
        // The state returns to Idle before done, which may choose or play a sound; the controls
        // are updated after done, so they reflect the new current_.
        state_ = State::Idle;
        done(outcome);
        updateControls();
    });
    // Exceptions are caught on the pool thread and become an Outcome that holds only the error,
    // with no file, so a callback never sees a throw.
    watcher->setFuture(QtConcurrent::run([work = std::move(work)] {
        try {
            return work();
        } catch (const std::exception &e) {
            Outcome o;
            o.error = QString::fromStdString(e.what());
            return o;
        }
    }));
}

void VoicePanel::playPrepared(const QVector<qint16> &samples, const QString &what)
{
    // Without the scratch folder there is nowhere to write the sound to play.
    if (!scratch_.isValid()) {
        say(QStringLiteral("The sound cannot be played: no temporary folder (%1).").arg(scratch_.errorString()), true);
        return;
    }
    // A file of its own for each play: the one still playing stays whole.
    const QString file = scratch_.filePath(QStringLiteral("play-%1.wav").arg(++plays_));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(EncodeWave(samples)) < 0) {
        say(QStringLiteral("The sound cannot be played: %1 cannot be written.").arg(file), true);
        return;
    }
    out.close();
    try {
        // The player is stopped and closed before the previous play file is deleted; only then is
        // the new file opened.
        services_.player->stop();
        services_.player->close();
        if (!playing_.isEmpty())
            QFile::remove(playing_);
        playing_ = file;
        services_.player->open(QFile::encodeName(file).toStdString());
        services_.player->setTimeFormatSamples();
        // With the time format set to samples, playing from 0 to the sample count plays the whole
        // sound.
        services_.player->play(0, long(samples.size()), {});
        say(QStringLiteral("Playing. %1").arg(what));
    } catch (const MediaError &e) {
        say(QStringLiteral("The sound cannot be played: %1").arg(QString::fromStdString(e.what())), true);
    }
}

void VoicePanel::choose(const SoundSource &sound, const QString &status)
{
    current_ = sound;
    say(status);
    emit soundChosen(sound);
}

void VoicePanel::say(const QString &status, bool problem)
{
    statusLabel_->setText(status);
    statusLabel_->setAccessibleDescription(status);
    // A "problem" status is marked with a property and coloured red; any other status goes back to
    // the panel's own palette.
    statusLabel_->setProperty("problem", problem);
    QPalette palette = this->palette();
    if (problem)
        palette.setColor(QPalette::WindowText, QColor(0xa0, 0x10, 0x10));
    statusLabel_->setPalette(palette);
}

QString VoicePanel::describe(const SoundSource &sound) const
{
    switch (sound.kind) {
    case SoundSource::Kind::None:
        return QStringLiteral("No sound yet.");
    case SoundSource::Kind::File:
        return QStringLiteral("Recording: %1").arg(sound.file);
    case SoundSource::Kind::Synthesize:
        // A synthesis with no voice of its own shows the word's voice.
        return QStringLiteral("Synthesised (voice %1)").arg(sound.voice.isEmpty() ? voice_ : sound.voice);
    }
    // Reached only for a kind the switch does not list.
    return {};
}

void VoicePanel::updateControls()
{
    const bool recording = isRecording();
    const bool folder = !projectDir_.isEmpty();
    // While work runs off the window thread (a moment), the buttons stay as
    // they are so that the focus does not leave them; presses are ignored.
    recordButton_->setText(recording ? QStringLiteral("Stop") : QStringLiteral("Record"));
    recordButton_->setAccessibleName(recording ? QStringLiteral("Stop recording") : QStringLiteral("Record the word"));
    // Record stays enabled while recording, so it can stop, and while working, when
    // toggleRecording ignores presses.
    recordButton_->setEnabled(folder);
    levelMeter_->setVisible(recording);
    if (!recording)
        levelMeter_->setValue(0);
    // Play needs a sound; while recording, Play, Synthesize and Choose file are all off.
    playButton_->setEnabled(!recording && current_.isSet());
    synthesizeButton_->setEnabled(!recording && !voice_.isEmpty() && !text_.isEmpty());
    chooseFileButton_->setEnabled(!recording && folder);
}
