// The voice panel with a fake recorder, player, speech and file dialog:
// what it hands the window, what it plays and what it leaves in the
// project's folder.

#include "studio/installation_builder.h"
#include "studio/studio_fixture.h"
#include "studiowindow/voice_panel.h"
#include "support/fake_media_player.h"
#include "support/fake_voice_recorder.h"

#include <QApplication>
#include <QDirIterator>
#include <QtEndian>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

using namespace studio_test;

// Registering the type lets the SoundSource carried in each QSignalSpy record be read back with
// value<SoundSource>(), as lastChosen does.
Q_DECLARE_METATYPE(SoundSource)

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// gtest picks up these PrintTo overloads when a comparison fails, so a SoundSource is shown as its
// kind, file, voice and text rather than as raw bytes.
void PrintTo(const SoundSource &s, std::ostream *os)
{
    // The name is looked up with int(s.kind), so entry 0 is printed for a kind whose value is 0,
    // entry 1 for 1 and entry 2 for 2.
    const char *kinds[] = {"none", "file", "synthesize"};
    *os << "{" << kinds[int(s.kind)] << " \"" << s.file.toStdString() << "\" voice \"" << s.voice.toStdString()
        << "\" text \"" << s.text.toStdString() << "\"}";
}

namespace {

// A panel on fakes, editing the word "chair" of a project in a fresh folder.
struct Rig {
    // Declared before project, so the folder exists when project is built from it; it is removed
    // with everything below it when the rig goes.
    QTemporaryDir temp;
    QString project = temp.filePath(QStringLiteral("project"));
    // The panel owns the recorder and player once they are moved into the services; these pointers
    // only observe them and stay valid while panel lives.
    FakeVoiceRecorder *recorder = nullptr;
    FakeMediaPlayer *player = nullptr;
    // The speak function locks this around spoken and the speech fields, since the panel may call
    // it off the window thread.
    std::mutex lock;
    QStringList spoken;  // "voice|text" for each time speech was asked
    QString speechFile;  // what speech gives
    QString speechError; // when set, what speech fails with
    QString chosen;      // what the file dialog gives
    // Declared before chosenSounds, so the spy is destroyed first and never outlives the panel it
    // watches.
    std::unique_ptr<VoicePanel> panel;
    std::unique_ptr<QSignalSpy> chosenSounds;

    // current is the word's sound before the test changes anything; the default is an empty
    // SoundSource.
    explicit Rig(const SoundSource &current = {})
    {
        // The project folder exists but is empty, so tests that expect projectFiles() to be empty
        // see only what the panel wrote.
        QDir().mkpath(project);
        VoiceServices services;
        auto fakeRecorder = std::make_unique<FakeVoiceRecorder>();
        recorder = fakeRecorder.get();
        services.recorder = std::move(fakeRecorder);
        auto fakePlayer = std::make_unique<FakeMediaPlayer>();
        player = fakePlayer.get();
        services.player = std::move(fakePlayer);
        // Each request is logged as "voice|text" before anything else, so a failing synthesis is
        // still counted: the language en and the word chair give "en|chair". When speechError is
        // set it throws; otherwise it returns speechFile.
        services.speak = [this](const QString &voice, const QString &text) {
            std::lock_guard guard(lock);
            spoken << voice + QLatin1Char('|') + text;
            if (!speechError.isEmpty())
                throw std::runtime_error(speechError.toStdString());
            return speechFile;
        };
        // The parent widget is ignored; an empty chosen reads as no file picked.
        services.chooseFile = [this](QWidget *) { return chosen; };
        panel = std::make_unique<VoicePanel>(std::move(services));
        // The spy is attached before setWord, so any soundChosen set off by setting the word would
        // be counted; the tests expect none.
        chosenSounds = std::make_unique<QSignalSpy>(panel.get(), &VoicePanel::soundChosen);
        // Every take the fake finishes is this file under elsewhere/, outside the project, so only
        // copies made by the panel appear in projectFiles.
        recorder->take = tone(QStringLiteral("take.wav"));
        // setWord comes last, once the services, the spy and the take are all in place.
        panel->setWord(project, current, QStringLiteral("en"), QStringLiteral("chair"));
    }

    // A tone with silence around it, written outside the project.
    QString tone(const QString &name, Tone t = {})
    {
        // elsewhere/ lies beside project, not below it, so these files never show up in
        // projectFiles.
        const QString file = temp.filePath(QStringLiteral("elsewhere/") + name);
        writeTone(file, t);
        return file;
    }

    template <typename T>
    T *find(const char *name) const
    {
        // EXPECT_NE rather than ASSERT_NE, because gtest's ASSERT macros can only be used in
        // functions returning void; a missing widget is reported and null is returned.
        T *w = panel->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton *button(const char *name) const { return find<QPushButton>(name); }
    QString status() const { return find<QLabel>("statusLabel")->text(); }

    // Everything below the project's folder, as relative names.
    QStringList projectFiles() const
    {
        QStringList out;
        // Hidden files are included and subfolders walked, so any leftover file the panel writes
        // anywhere below the project is listed.
        QDirIterator it(project, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(project).relativeFilePath(it.next());
        // Sorting makes comparisons independent of directory order: "chair-2.wav" comes before
        // "chair.wav" because '-' sorts before '.'.
        out.sort();
        return out;
    }
    // Waits for the panel's work off the window thread.
    bool waitIdle(const std::function<bool()> &done) const { return QTest::qWaitFor(done, 5000); }
    // The first argument of the most recent soundChosen emission.
    SoundSource lastChosen() const { return chosenSounds->last().at(0).value<SoundSource>(); }
    // The play calls, and the samples of the file the player was last given.
    QVector<qint16> openedSamples() const
    {
        // Walking the calls backwards makes the most recent "open <path>" call the one read.
        for (auto c = player->calls.rbegin(); c != player->calls.rend(); ++c)
            if (c->rfind("open ", 0) == 0) {
                // substr(5) drops the five characters of "open ".
                QFile f(QString::fromStdString(c->substr(5)));
                if (!f.open(QIODevice::ReadOnly))
                    return {};
                const QByteArray bytes = f.readAll();
                EXPECT_EQ(bytes.left(4), "RIFF");
                // Bytes 24 to 27 of a plain WAV header hold the sample rate; the played file must
                // be at 22050 Hz.
                EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 24), 22050u);
                // Samples are read from byte 44 on, two bytes each: a 1044-byte file gives (1044 -
                // 44) / 2 = 500 samples.
                QVector<qint16> samples(qsizetype((bytes.size() - 44) / 2));
                std::memcpy(samples.data(), bytes.constData() + 44, size_t(samples.size()) * 2);
                return samples;
            }
        return {};
    }
    // True once any call starting with "play " was made, whatever file was opened.
    bool played() const
    {
        return std::any_of(player->calls.begin(), player->calls.end(),
                           [](const std::string &c) { return c.rfind("play ", 0) == 0; });
    }
};

QByteArray bytesOf(const QString &file)
{
    // An empty name and an unreadable file both give an empty array, so "no file" compares equal
    // to "no file" in the tests.
    if (file.isEmpty())
        return {};
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(VoicePanel, RecordingPutsANewFileInTheProjectFolderAndHandsItOver)
{
    Rig rig;
    QProgressBar *meter = rig.find<QProgressBar>("levelMeter");
    rig.button("recordButton")->click();
    EXPECT_TRUE(rig.panel->isRecording());
    // Recording starts with the project's sounds folder and a file name built from the word.
    EXPECT_EQ(rig.recorder->calls, QStringList{QStringLiteral("start %1/sounds chair.wav").arg(rig.project)});
    EXPECT_EQ(rig.button("recordButton")->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(meter->isHidden());
    EXPECT_FALSE(rig.button("playButton")->isEnabled());
    EXPECT_FALSE(rig.button("chooseFileButton")->isEnabled());

    // The meter follows the level in decibels: -6 dB is nine tenths.
    rig.recorder->tellLevel(0.5f);
    // The level reaches the meter asynchronously, so the test waits for it to move off zero.
    ASSERT_TRUE(rig.waitIdle([&] { return meter->value() > 0; }));
    EXPECT_NEAR(meter->value(), 90, 1);

    rig.button("recordButton")->click();
    ASSERT_TRUE(rig.waitIdle([&] { return rig.chosenSounds->size() == 1; })) << rig.status().toStdString();
    EXPECT_EQ(rig.lastChosen(), SoundSource::fromFile(QStringLiteral("sounds/chair.wav")));
    // The kept file is byte for byte the take the recorder delivered.
    EXPECT_EQ(bytesOf(rig.project + QStringLiteral("/sounds/chair.wav")), bytesOf(rig.recorder->take));
    EXPECT_FALSE(rig.panel->isRecording());
    EXPECT_TRUE(meter->isHidden());
    EXPECT_TRUE(rig.button("playButton")->isEnabled());

    // Another take is a new file: the first stays for an undo.
    rig.button("recordButton")->click();
    rig.button("recordButton")->click();
    ASSERT_TRUE(rig.waitIdle([&] { return rig.chosenSounds->size() == 2; }));
    // The name already taken gets a "-2" suffix instead of overwriting the first take.
    EXPECT_EQ(rig.lastChosen(), SoundSource::fromFile(QStringLiteral("sounds/chair-2.wav")));
    EXPECT_EQ(rig.projectFiles(),
              QStringList({QStringLiteral("sounds/chair-2.wav"), QStringLiteral("sounds/chair.wav")}));
}

TEST(VoicePanel, SpaceStartsAndStopsWhileThePanelHasTheFocusEscapeDrops)
{
    // The same keys are sent once to the panel itself and once to whichever child holds the focus.
    for (const bool toPanel : {true, false}) {
        SCOPED_TRACE(toPanel ? "keys to the panel" : "keys to the focused control");
        Rig rig;
        rig.panel->show();
        // Key clicks and focus need an active window, so the panel is shown, activated and waited
        // for.
        QApplication::setActiveWindow(rig.panel.get());
        rig.panel->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(rig.panel.get()));
        QWidget *target = toPanel ? rig.panel.get() : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(rig.panel->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClick(target, Qt::Key_Space);
        EXPECT_TRUE(rig.panel->isRecording());
        // The focused control can change once recording starts, so it is read again before the
        // second Space.
        if (!toPanel)
            target = QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key_Space);
        ASSERT_TRUE(rig.waitIdle([&] { return rig.chosenSounds->size() == 1; }));
        EXPECT_EQ(rig.lastChosen(), SoundSource::fromFile(QStringLiteral("sounds/chair.wav")));
        EXPECT_TRUE(rig.panel->isAncestorOf(QApplication::focusWidget())) << "the focus stays in the panel";

        // Escape drops a recording under way: nothing kept, nothing handed over.
        QTest::keyClick(toPanel ? rig.panel.get() : QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(rig.panel->isRecording());
        QTest::keyClick(toPanel ? rig.panel.get() : QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(rig.panel->isRecording());
        EXPECT_EQ(rig.recorder->calls.last(), QStringLiteral("cancel"));
        // The pause gives a queued soundChosen time to arrive, so its absence is meaningful.
        QTest::qWait(50);
        EXPECT_EQ(rig.chosenSounds->size(), 1);
        EXPECT_EQ(rig.projectFiles(), QStringList{QStringLiteral("sounds/chair.wav")});
    }
}

TEST(VoicePanel, PlayPlaysWhatTheBuildWillUse)
{
    struct Case {
        const char *name;
        SoundSource current;
        const char *spoken; // what speech is asked for, if anything
    };
    // One case for each kind of sound a word can have; speechFile is set to the same file, so all
    // three should play the same samples.
    const Case cases[] = {
        {"a file of the project", SoundSource::fromFile(QStringLiteral("takes/chair.flac")), ""},
        {"the language's synthesis", SoundSource::synthesize(), "en|chair"},
        {"a synthesis of its own", SoundSource::synthesize(QStringLiteral("ru"), QStringLiteral("стул")), "ru|стул"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.current);
        // Loud, stereo, 44100 Hz, with long silences: played evened, cut and
        // at the scenes' rate.
        Tone t;
        t.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        t.rate = 44100;
        t.channels = 2;
        t.amplitude = 0.9;
        t.leadMs = 700;
        writeTone(rig.project + QStringLiteral("/takes/chair.flac"), t);
        rig.speechFile = rig.project + QStringLiteral("/takes/chair.flac");
        // The expected samples come from the build's own preparation of the same file.
        const QVector<qint16> expected = PrepareRecording(rig.project + QStringLiteral("/takes/chair.flac"));

        rig.button("playButton")->click();
        ASSERT_TRUE(rig.waitIdle([&] { return rig.played(); })) << rig.status().toStdString();
        // The play call carries the sample count of the prepared sound, so a longer or shorter
        // preparation fails here.
        EXPECT_EQ(rig.player->calls.back(), "play 0 " + std::to_string(expected.size()) + " nowait silent");
        EXPECT_EQ(rig.openedSamples(), expected);
        // An empty spoken string means speech must not have been asked for.
        EXPECT_EQ(rig.spoken, *c.spoken ? QStringList{QString::fromUtf8(c.spoken)} : QStringList());
        EXPECT_TRUE(rig.chosenSounds->isEmpty()) << "playing changes nothing";
    }
}

TEST(VoicePanel, ChoosingAFileCopiesItIntoTheProject)
{
    struct Case {
        const char *name;
        const char *file;     // below the rig's folder
        int kind;             // 0 a tone, 1 silence, 2 not a sound
        const char *expected; // the sound handed over, or empty
    };
    // A file from elsewhere is copied under sounds/ with spaces and brackets turned into hyphens
    // and the suffix lower-cased; a file already inside the project is used where it lies.
    const Case cases[] = {
        {"a file from elsewhere", "elsewhere/My Take (1).FLAC", 0, "sounds/My-Take-1.flac"},
        {"a file of the project", "project/old/chair.wav", 0, "old/chair.wav"},
        {"a silent file", "elsewhere/quiet.wav", 1, ""},
        {"not a sound", "elsewhere/notes.wav", 2, ""},
        {"none chosen", "", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        const QString file = *c.file ? rig.temp.filePath(QString::fromUtf8(c.file)) : QString();
        if (!file.isEmpty()) {
            Tone t;
            // FLAC is chosen by the name's suffix, so "My Take (1).FLAC" is really FLAC.
            t.format = QString::fromUtf8(c.file).endsWith(QLatin1String("FLAC")) ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                                                                                 : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            if (c.kind == 1)
                t.amplitude = 0.0005;
            writeTone(file, t);
            if (c.kind == 2) {
                // Opening WriteOnly truncates the tone just written, leaving a RIFF/WAVE header
                // with no valid sound after it.
                QFile junk(file);
                ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
                junk.write("RIFF....WAVEthis is no sound");
            }
        }
        // Read before the click, so the last check can show the chosen file was not altered.
        const QByteArray original = bytesOf(file);
        const QStringList before = rig.projectFiles();
        rig.chosen = file;
        rig.button("chooseFileButton")->click();
        if (*c.expected) {
            ASSERT_TRUE(rig.waitIdle([&] { return rig.chosenSounds->size() == 1; })) << rig.status().toStdString();
            EXPECT_EQ(rig.lastChosen(), SoundSource::fromFile(QString::fromUtf8(c.expected)));
            EXPECT_EQ(bytesOf(rig.project + QLatin1Char('/') + QString::fromUtf8(c.expected)), original);
        } else {
            // With no signal to wait for, a fixed pause gives the panel time to act before
            // checking that it did nothing.
            QTest::qWait(300);
            EXPECT_TRUE(rig.chosenSounds->isEmpty());
            EXPECT_EQ(rig.projectFiles(), before) << "nothing copied";
            if (!file.isEmpty()) {
                EXPECT_TRUE(rig.status().startsWith(QFileInfo(file).fileName() + QStringLiteral(" cannot be used: ")))
                    << rig.status().toStdString();
                EXPECT_TRUE(rig.status().endsWith(QStringLiteral("The word keeps its sound.")));
            }
        }
        EXPECT_EQ(bytesOf(file), original) << "the chosen file is left as it was";
    }
}

TEST(VoicePanel, AFailedRecordingLeavesTheWordsSoundAsItWas)
{
    struct Case {
        const char *name;
        const char *failure;
        bool atStart;
        bool silentTake;
        const char *said;
    };
    const Case cases[] = {
        {"no sound server", "No sound server answers (Connection refused).", true, false, "No sound server answers"},
        {"the server went away", "The recording stopped: Connection terminated.", false, false,
         "The recording stopped"},
        {"a silent microphone", "", false, true, "nothing in it is audible"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // sounds/old.wav is never written, so the project folder stays empty unless the panel
        // leaves something behind.
        const SoundSource before = SoundSource::fromFile(QStringLiteral("sounds/old.wav"));
        Rig rig(before);
        rig.recorder->failure = QString::fromUtf8(c.failure);
        rig.recorder->failAtStart = c.atStart;
        if (c.silentTake) {
            Tone quiet;
            quiet.amplitude = 0.0005;
            rig.recorder->take = rig.tone(QStringLiteral("quiet.wav"), quiet);
        }
        rig.button("recordButton")->click();
        // When the failure comes at start the first click already ends it; otherwise a second
        // click stops the take.
        if (!c.atStart)
            rig.button("recordButton")->click();
        // Each case waits for its own words in the status, so a different message fails the wait.
        ASSERT_TRUE(rig.waitIdle([&] { return rig.status().contains(QString::fromUtf8(c.said)); }))
            << rig.status().toStdString();
        EXPECT_TRUE(rig.status().endsWith(QStringLiteral("The word keeps its sound."))) << rig.status().toStdString();
        QTest::qWait(50);
        EXPECT_TRUE(rig.chosenSounds->isEmpty());
        EXPECT_TRUE(rig.projectFiles().isEmpty()) << "a recording nobody can use is not kept";
        EXPECT_FALSE(rig.panel->isRecording());
        EXPECT_TRUE(rig.button("recordButton")->isEnabled());
        EXPECT_EQ(rig.button("recordButton")->text(), QStringLiteral("Record"));
        // Play still plays the former sound.
        EXPECT_TRUE(rig.button("playButton")->isEnabled());
    }
}

TEST(VoicePanel, SynthesizeChoosesTheLanguagesVoiceAndPlaysIt)
{
    Rig rig(SoundSource::fromFile(QStringLiteral("sounds/chair.wav")));
    rig.speechFile = rig.tone(QStringLiteral("spoken.wav"));
    rig.button("synthesizeButton")->click();
    ASSERT_TRUE(rig.waitIdle([&] { return rig.chosenSounds->size() == 1; })) << rig.status().toStdString();
    // Neither voice nor text named: the build says the word as it stands.
    EXPECT_EQ(rig.lastChosen(), SoundSource::synthesize());
    EXPECT_EQ(rig.spoken, QStringList{QStringLiteral("en|chair")});
    // The synthesised speech is played as the build would prepare it.
    EXPECT_EQ(rig.openedSamples(), PrepareRecording(rig.speechFile));

    // The synthesiser failing changes nothing.
    Rig failing(SoundSource::fromFile(QStringLiteral("sounds/chair.wav")));
    // The error is thrown from speak, which still logs the request.
    failing.speechError = QStringLiteral("espeak-ng -v en failed for \"chair\": no such voice");
    failing.button("synthesizeButton")->click();
    ASSERT_TRUE(failing.waitIdle([&] { return failing.status().contains(QStringLiteral("no such voice")); }));
    EXPECT_TRUE(failing.chosenSounds->isEmpty());
    EXPECT_FALSE(failing.played());
}

TEST(VoicePanel, AnotherWordDropsARecordingUnderWay)
{
    Rig rig;
    rig.button("recordButton")->click();
    // The second click stops recording; the take has not been handed over yet when the word
    // changes.
    rig.button("recordButton")->click(); // stopped: the take is on its way
    // A different word cancels the pending take, so nothing is chosen for either word.
    rig.panel->setWord(rig.project, SoundSource::fromFile(QStringLiteral("sounds/table.wav")), QStringLiteral("en"),
                       QStringLiteral("table"));
    // The pause lets a late take arrive; none may be handed over.
    QTest::qWait(300);
    EXPECT_TRUE(rig.chosenSounds->isEmpty());
    EXPECT_TRUE(rig.recorder->calls.contains(QStringLiteral("cancel")));
    EXPECT_FALSE(rig.panel->isRecording());
    // The same word again (the window refreshing it) leaves a recording be.
    rig.button("recordButton")->click();
    // Only the text differs from the previous setWord, and the recording under way is kept.
    rig.panel->setWord(rig.project, SoundSource::fromFile(QStringLiteral("sounds/table.wav")), QStringLiteral("en"),
                       QStringLiteral("table top"));
    EXPECT_TRUE(rig.panel->isRecording());
    rig.button("recordButton")->click();
    ASSERT_TRUE(rig.waitIdle([&] { return rig.chosenSounds->size() == 1; }));
    // Named for the word as it was when the recording began.
    EXPECT_EQ(rig.lastChosen(), SoundSource::fromFile(QStringLiteral("sounds/table.wav")));
    EXPECT_EQ(rig.projectFiles(), QStringList{QStringLiteral("sounds/table.wav")});
}

TEST(VoicePanel, EveryControlIsNamedForScreenReaders)
{
    Rig rig;
    int controls = 0;
    // Buttons, progress bars and labels count as controls; every one of them needs an accessible
    // name.
    for (QWidget *w : rig.panel->findChildren<QWidget *>()) {
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QProgressBar *>(w) && !qobject_cast<QLabel *>(w))
            continue;
        ++controls;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    // Six such widgets, so a control added without counting it here fails the test.
    EXPECT_EQ(controls, 6);
    // Record says what a press does.
    rig.button("recordButton")->click();
    EXPECT_EQ(rig.button("recordButton")->accessibleName(), QStringLiteral("Stop recording"));
}

// The panel as the window makes it, on the system's recorder: with no sound
// server to reach, Record ends in one message and the word keeps its sound.
TEST(VoicePanel, OnTheSystemsRecorderNoServerIsOneMessage)
{
    QTemporaryDir temp;
    const QByteArray oldServer = qgetenv("PULSE_SERVER"), oldCache = qgetenv("XDG_CACHE_HOME");
    // PULSE_SERVER points to a socket that does not exist, so the system recorder cannot connect.
    qputenv("PULSE_SERVER", "unix:/nonexistent/vocarama/native");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(temp.filePath(QStringLiteral("cache"))));
    {
        VoicePanel panel;
        QSignalSpy chosen(&panel, &VoicePanel::soundChosen);
        panel.setWord(temp.path(), SoundSource::synthesize(), QStringLiteral("en"), QStringLiteral("chair"));
        auto *record = panel.findChild<QPushButton *>(QStringLiteral("recordButton"));
        auto *status = panel.findChild<QLabel *>(QStringLiteral("statusLabel"));
        ASSERT_TRUE(record && status);
        record->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.isRecording(); }, 5000));
        EXPECT_TRUE(status->text().startsWith(QStringLiteral("No sound server answers")))
            << status->text().toStdString();
        EXPECT_TRUE(status->text().endsWith(QStringLiteral("The word keeps its sound.")));
        EXPECT_TRUE(chosen.isEmpty());
        // Passes when the sounds folder is missing or empty.
        EXPECT_FALSE(QDir(temp.filePath(QStringLiteral("sounds"))).exists() &&
                     !QDir(temp.filePath(QStringLiteral("sounds"))).isEmpty());
    }
    // qgetenv gives a null array for an unset variable, so an unset one is unset again rather than
    // set to empty.
    oldServer.isNull() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", oldServer);
    oldCache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", oldCache);
}
