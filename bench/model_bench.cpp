// The model floor's hot paths on the demo data: the configuration and
// translation-table readers (at the demo's size, 10x and 100x), the
// coordinates reader, marker placement, the two picture paths and the
// stretch, and the sound-list walk.
//
//   vocarama_model_bench [--benchmark_filter=REGEX] [--benchmark_repetitions=N]

#include "demo_data.h"

#include "context/config_reader.h"
#include "context/edition.h"
#include "context/shared_state.h"
#include "core/text_input.h"
#include "scene/scene_hand_over.h"
#include "mainwindow/trans_reader.h"
#include "platform/path_resolver.h"
#include "scene/coords_reader.h"
#include "scene/marker_placement.h"
#include "scene/palette_picture.h"
#include "core/picture_stretch.h"
#include "scene/scene_paths.h"
#include "scene/scene_picture.h"
#include "context/scene_tables.h"
#include "scene/sound_list.h"

#include <QGuiApplication>
#include <unistd.h>
#include <QImage>
#include <QRect>

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTopics = 20;
// The scene window's picture control.
constexpr int kPictureWidth = 618;
constexpr int kPictureHeight = 315;
constexpr int kWindowWidth = 622;
constexpr int kWindowHeight = 443;

// What the configuration reader made of a file, as one text.
std::string fingerprint(const Vx1Basic &b)
{
    std::string out;
    auto add = [&out](std::string_view v) { out.append(v).push_back('|'); };
    auto num = [&out](int v) { out += std::to_string(v) + '|'; };
    num(b.TopicCaptionCount);
    for (const auto &set : b.TopicCaptions)
        for (const auto &c : set)
            add(c);
    add(b.CoverPictureFile);
    add(b.CoverSoundFile);
    num(b.DictListCount);
    for (int k = 0; k < 3; ++k) {
        add(b.DictPairFirst[k]);
        add(b.DictPairSecond[k]);
    }
    for (const auto &f : b.DictFiles)
        add(f);
    for (const auto &t : b.DictTitles)
        add(t);
    add(b.LangKey);
    add(b.SecondLang);
    num(b.FontCount);
    for (const auto &f : b.FontFiles)
        add(f);
    num(b.MenuCount);
    for (int m = 0; m <= kMaxMenus; ++m) {
        num(b.MenuEntryCounts[m]);
        for (const auto &c : b.MenuEntryCaptions[m])
            add(c);
        for (const auto &e : b.MenuEntryCaptionsML[m])
            for (const auto &c : e)
                add(c);
        for (const auto &d : b.MenuEntryDirs[m])
            add(d);
        for (int n : b.MenuEntryNumbers[m])
            num(n);
    }
    num(b.InterfaceLangCount);
    return out;
}

std::string readFingerprint(const std::string &text)
{
    Vx1Basic basic;
    try {
        ReadConfig(TextInput::fromText(text, kConfigFileName), nullptr, basic);
    } catch (const std::exception &) {
        return "error";
    }
    return fingerprint(basic);
}

// The configuration `factor` times larger with the same records: the lines
// whose rest the reader passes over (those of one number) are lengthened
// with a comment after the number until the file has grown enough. Each
// line is tried alone and kept lengthened only when the file still reads
// to the same values.
std::string scaledConfiguration(const std::string &text, int factor)
{
    std::vector<std::string> lines = bench::linesOf(text);
    const std::string wanted = readFingerprint(text);
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> tried = lines;
        tried[i].insert(tried[i].find_first_of("\r\n") == std::string::npos ? tried[i].size()
                                                                            : tried[i].find_first_of("\r\n"),
                        " x");
        std::string joined;
        for (const std::string &l : tried)
            joined += l;
        if (readFingerprint(joined) == wanted)
            free.push_back(i);
    }
    if (free.empty())
        return text;
    const std::size_t extra = text.size() * static_cast<std::size_t>(factor - 1);
    const std::size_t each = extra / free.size() + 1;
    for (std::size_t i : free) {
        std::string &l = lines[i];
        const std::size_t end = l.find_first_of("\r\n") == std::string::npos ? l.size() : l.find_first_of("\r\n");
        l.insert(end, " " + std::string(each - 1, 'x'));
    }
    std::string out;
    for (const std::string &l : lines)
        out += l;
    return out;
}

// The ENGLISH demo installation, read once: its configuration, translation
// table and the files of its twenty scenes, with scaled copies of the text
// files in a scratch directory.
struct Demo {
    fs::path dir;
    fs::path scratch;
    std::unique_ptr<PathResolver> paths;
    Vx1Basic basic;
    Vx1Top top;
    Edition edition;
    struct Scene {
        std::string coordName;
        fs::path coordFile;
        std::string pictureName;
        fs::path pictureFile;
        int topic = 0;
    };
    std::vector<Scene> scenes;
    SceneTables sceneTables[kTopics];

    static Demo &get()
    {
        static Demo demo;
        return demo;
    }

    fs::path scaled(const char *name, int factor)
    {
        const fs::path file = scratch / (std::string(name) + "." + std::to_string(factor));
        if (!fs::exists(file)) {
            const std::string text = bench::readFile(dir / name);
            if (std::string(name) == kTransFileName) {
                bench::writeFile(file, bench::scaledTranslationTable(text, factor));
            } else {
                bench::writeFile(file, scaledConfiguration(text, factor));
            }
        }
        return file;
    }

private:
    Demo()
    {
        dir = bench::demoInstallation("ENGLISH");
        if (!fs::exists(dir / kConfigFileName))
            bench::missingDemo(dir);
        scratch = fs::temp_directory_path() / ("vocarama-bench-" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        paths = std::make_unique<PathResolver>(dir);
        ReadConfig(TextInput(dir / kConfigFileName, kConfigFileName), nullptr, basic);
        edition = Edition::of(basic.LangKey.view(), basic.SecondLang.view());
        if (const int trans = edition.startingTransLang())
            top.TransLang = trans;
        ReadTrans(TextInput(dir / kTransFileName, kTransFileName), top.Grid, top.SectionStart);
        top.ColourDepth = 24;
        for (int topic = 1; topic <= kTopics; ++topic) {
            const SceneHandOver hand = topicButtonHandOver(topic);
            const ScenePaths p = scenePathsFor(basic.LangKey.view(), hand.unitDir, hand.topicNo, false, "");
            Scene s;
            s.coordName = p.coordinates;
            s.coordFile = paths->resolve(p.coordinates);
            s.pictureName = p.picture;
            s.pictureFile = paths->resolve(p.picture);
            s.topic = topic;
            ReadCoords(TextInput(s.coordFile, s.coordName),
                       SceneWordSource::of(edition, top.Grid, top.SectionStart, topic, top.TransLang),
                       sceneTables[topic - 1]);
            scenes.push_back(std::move(s));
        }
    }
    ~Demo()
    {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
};

void BM_ReadConfig(benchmark::State &state)
{
    Demo &demo = Demo::get();
    const int factor = static_cast<int>(state.range(0));
    const fs::path file = factor == 1 ? demo.dir / kConfigFileName : demo.scaled(kConfigFileName, factor);
    for (auto _ : state) {
        Vx1Basic basic;
        ReadConfig(TextInput(file, kConfigFileName), nullptr, basic);
        benchmark::DoNotOptimize(basic.MenuCount);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_ReadConfig)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ReadTrans(benchmark::State &state)
{
    Demo &demo = Demo::get();
    const int factor = static_cast<int>(state.range(0));
    const fs::path file = factor == 1 ? demo.dir / kTransFileName : demo.scaled(kTransFileName, factor);
    for (auto _ : state) {
        Vx1Top top;
        ReadTrans(TextInput(file, kTransFileName), top.Grid, top.SectionStart);
        benchmark::DoNotOptimize(top.SectionStart[2]);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_ReadTrans)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// All twenty scenes' coordinates files, the words taken from the table.
void BM_ReadCoords(benchmark::State &state)
{
    Demo &demo = Demo::get();
    SceneTables scene;
    for (auto _ : state) {
        for (const Demo::Scene &s : demo.scenes)
            ReadCoords(TextInput(s.coordFile, s.coordName),
                       SceneWordSource::of(demo.edition, demo.top.Grid, demo.top.SectionStart, s.topic,
                                           demo.top.TransLang),
                       scene);
        benchmark::DoNotOptimize(scene.SceneWordCount);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_ReadCoords)->Unit(benchmark::kMicrosecond);

// Every marker of every scene.
void BM_PlaceMarkers(benchmark::State &state)
{
    Demo &demo = Demo::get();
    std::int64_t markers = 0;
    for (auto _ : state) {
        for (const SceneTables &scene : demo.sceneTables)
            for (int r = 1; r <= scene.SceneWordCount; ++r) {
                const MarkerPlace place =
                    PlaceMarker(scene.RegionPos[r].X, scene.RegionPos[r].Y, kWindowWidth, kWindowHeight);
                benchmark::DoNotOptimize(place);
                ++markers;
            }
    }
    state.SetItemsProcessed(markers);
}
BENCHMARK(BM_PlaceMarkers);

// One scene picture (topic 1) through each drawing path onto the window's
// picture control.
void BM_PicturePath(benchmark::State &state)
{
    Demo &demo = Demo::get();
    const Demo::Scene &s = demo.scenes.front();
    const auto path = static_cast<ScenePicturePath>(state.range(0));
    QImage target(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawScenePicture(s.pictureFile, s.pictureName, path, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PicturePath)
    ->Arg(static_cast<int>(ScenePicturePath::PaletteBand))
    ->Arg(static_cast<int>(ScenePicturePath::ToolkitBand))
    ->Arg(static_cast<int>(ScenePicturePath::WholePicture))
    ->ArgName("path")
    ->Unit(benchmark::kMicrosecond);

// The stretch alone: the band of a decoded scene picture onto the control,
// from the palette picture (8-bit indexed) and from a 32-bit one.
void BM_Stretch(benchmark::State &state)
{
    Demo &demo = Demo::get();
    const Demo::Scene &s = demo.scenes.front();
    QImage picture = ReadPalettePicture(s.pictureFile, s.pictureName);
    if (state.range(0) == 32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    const QRect band(0, picture.height() - 200, 640, 150);
    QImage target(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        StretchPicture(picture, band, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kPictureWidth * kPictureHeight);
}
BENCHMARK(BM_Stretch)->Arg(8)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);

// Every region's list of every scene, walked as Repeat and the cycle walk
// it, and stepped as a press and its follow-up timer step it.
void BM_SoundListWalk(benchmark::State &state)
{
    Demo &demo = Demo::get();
    std::int64_t lists = 0;
    for (auto _ : state) {
        for (const SceneTables &scene : demo.sceneTables)
            for (int r = 1; r <= scene.SceneWordCount; ++r) {
                const SoundListWalk walk = walkWholeList(scene.RegionSounds[r]);
                benchmark::DoNotOptimize(walk.endPosition);
                SoundListStep step = firstSound(scene.RegionSounds[r]);
                while (step.segment != kSoundListEnd) {
                    step = nextSound(scene.RegionSounds[r], step.position);
                    benchmark::DoNotOptimize(step);
                }
                ++lists;
            }
    }
    state.SetItemsProcessed(lists);
}
BENCHMARK(BM_SoundListWalk);

} // namespace

int main(int argc, char **argv)
{
    // The toolkit's picture reader wants an application object; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Demo::get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
