// The windows' own speed, measured inside the program on the real X server
// and sound server, in the ENGLISH demo installation:
//
//  - topic press -> scene window fully drawn: from the press on a topic
//    button to the end of the scene window's first complete paint (the
//    picture and the markers on the screen), for the first scene of the run
//    and for the later ones;
//  - marker press -> first write to the sound stream: from the press on a
//    marker to the first samples handed to the sound server (the program's
//    share of press -> sound), for the first press of the run and later ones;
//    with the medians of press -> stream made and press -> stream asked of
//    the server, which tell the program's work from the server's answer.
//
//   vocarama_ui_bench [--scenes N] [--presses N]
//
// Prints one line of key=value pairs (milliseconds). Needs $DISPLAY and a
// sound server; bin/bench starts private ones.

#include "demo_data.h"

#include "context/app_context.h"
#include "app/program.h"
#include "widgets/picture_button.h"
#include "platform/sound_loader.h"
#include "mainwindow/vx1_cover.h"
#include "scene/face_form.h"
#include "scene/marker_label.h"

#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <pulse/stream.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The first stream made, connected and written to after a press; set by the
// hooks below.
std::atomic<bool> g_awaitingWrite{false};
Clock::time_point g_firstWrite;
std::atomic<bool> g_awaitingStream{false};
Clock::time_point g_streamMade;
std::atomic<bool> g_awaitingConnect{false};
Clock::time_point g_streamConnected;

} // namespace

// Every write of the program to a sound stream passes here on its way to
// the sound library: the program's call binds to this definition.
extern "C" int pa_stream_write(pa_stream *stream, const void *data, size_t bytes, pa_free_cb_t freeCallback,
                               int64_t offset, pa_seek_mode_t seek)
{
    using Write = int (*)(pa_stream *, const void *, size_t, pa_free_cb_t, int64_t, pa_seek_mode_t);
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_stream_write"));
    if (g_awaitingWrite.exchange(false))
        g_firstWrite = Clock::now();
    return real(stream, data, bytes, freeCallback, offset, seek);
}

// The same for making a stream and asking the server for it: what lies
// between those and the first write is the server's answer.
extern "C" pa_stream *pa_stream_new(pa_context *context, const char *name, const pa_sample_spec *spec,
                                    const pa_channel_map *map)
{
    using New = pa_stream *(*)(pa_context *, const char *, const pa_sample_spec *, const pa_channel_map *);
    static const New real = reinterpret_cast<New>(dlsym(RTLD_NEXT, "pa_stream_new"));
    if (g_awaitingStream.exchange(false))
        g_streamMade = Clock::now();
    return real(context, name, spec, map);
}

extern "C" int pa_stream_connect_playback(pa_stream *stream, const char *device, const pa_buffer_attr *attr,
                                          pa_stream_flags_t flags, const pa_cvolume *volume, pa_stream *sync)
{
    using Connect = int (*)(pa_stream *, const char *, const pa_buffer_attr *, pa_stream_flags_t, const pa_cvolume *,
                            pa_stream *);
    static const Connect real = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "pa_stream_connect_playback"));
    const int result = real(stream, device, attr, flags, volume, sync);
    if (g_awaitingConnect.exchange(false))
        g_streamConnected = Clock::now();
    return result;
}

namespace {

// Notes the end of the first event, counted from the outermost one, during
// which the watched widget was painted.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;

    void watch(const QWidget *widget)
    {
        watched_ = widget;
        sawPaint_ = false;
        painted_ = false;
    }
    bool painted() const { return painted_; }
    Clock::time_point paintedAt() const { return paintedAt_; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && receiver == watched_)
            sawPaint_ = true;
        ++depth_;
        const bool result = QApplication::notify(receiver, event);
        --depth_;
        if (depth_ == 0 && sawPaint_ && !painted_) {
            painted_ = true;
            paintedAt_ = Clock::now();
        }
        return result;
    }

private:
    const QWidget *watched_ = nullptr;
    bool sawPaint_ = false;
    bool painted_ = false;
    Clock::time_point paintedAt_;
    int depth_ = 0;
};

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs events until `done` holds or `limitMs` have passed.
template <typename Done>
bool runUntil(Done done, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void settle(int msToRun)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msToRun)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv)
{
    int scenes = 20;
    int presses = 6;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--scenes"))
            scenes = std::max(2, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--presses"))
            presses = std::max(2, std::atoi(argv[i + 1]));
    }
    const std::filesystem::path dir = bench::demoInstallation("ENGLISH");
    if (!std::filesystem::exists(dir / "SceneTi"))
        bench::missingDemo(dir);
    std::filesystem::current_path(dir);

    BenchApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vocarama"));
    // Windows that a run shows modally before the main window (messages,
    // the About and cover windows) are answered at once.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    dismiss.start(20);

    auto sound = std::make_shared<SoundLoader>(std::vector<std::filesystem::path>{VOCARAMA_SOUND_MODULE});
    auto context = AppContext::forSystem(std::filesystem::current_path(), sound);
    Program program(*context);
    TVx1Cover &main = program.mainWindow();
    TFaceForm &scene = program.sceneWindow();
    main.show();
    app.watch(&main);
    if (!runUntil([&] { return app.painted(); })) {
        std::printf("failed=the main window was not drawn\n");
        return 1;
    }
    settle(200);

    auto *picture = scene.findChild<QWidget *>(QStringLiteral("Image1"));
    auto *contents = scene.findChild<QPushButton *>(QStringLiteral("BitBtn4"));
    std::vector<double> sceneMs;
    auto showScene = [&](int topic) -> bool {
        PictureButton *button = main.topicButton(topic);
        app.watch(picture);
        const auto pressed = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        if (!runUntil([&] { return app.painted(); }))
            return false;
        sceneMs.push_back(ms(app.paintedAt() - pressed));
        return true;
    };
    for (int round = 0; round < scenes; ++round) {
        if (!showScene(round % TVx1Cover::kTopicButtons + 1)) {
            std::printf("failed=the scene window was not drawn\n");
            return 1;
        }
        settle(30);
        contents->click();
        settle(30);
    }

    // Marker presses on the first scene: each plays its word to the end.
    if (!showScene(1)) {
        std::printf("failed=the scene window was not drawn\n");
        return 1;
    }
    sceneMs.pop_back();
    settle(100);
    std::vector<double> pressMs;
    std::vector<double> madeMs;
    std::vector<double> connectedMs;
    for (int p = 0; p < presses; ++p) {
        MarkerLabel *marker = scene.marker(p % 4 + 1);
        if (!marker)
            break;
        g_firstWrite = g_streamMade = g_streamConnected = {};
        const auto pressed = Clock::now();
        g_awaitingWrite = g_awaitingStream = g_awaitingConnect = true;
        QTest::mousePress(marker, Qt::LeftButton);
        g_awaitingWrite = g_awaitingStream = g_awaitingConnect = false;
        QTest::mouseRelease(marker, Qt::LeftButton);
        if (g_firstWrite != Clock::time_point{}) {
            pressMs.push_back(ms(g_firstWrite - pressed));
            madeMs.push_back(ms(g_streamMade - pressed));
            connectedMs.push_back(ms(g_streamConnected - pressed));
        }
        settle(700); // the follow-up timer's tick
    }
    contents->click();
    settle(30);

    const std::vector<double> laterScenes(sceneMs.begin() + 1, sceneMs.end());
    const std::vector<double> laterPresses(pressMs.empty() ? pressMs.begin() : pressMs.begin() + 1, pressMs.end());
    std::printf("first_scene_ms=%.2f later_scene_ms=%.2f first_press_write_ms=%.3f later_press_write_ms=%.3f "
                "press_stream_made_ms=%.3f press_stream_asked_ms=%.3f presses_heard=%zu\n",
                sceneMs.front(), median(laterScenes), pressMs.empty() ? -1.0 : pressMs.front(),
                median(laterPresses), median(madeMs), median(connectedMs), pressMs.size());
    return 0;
}
