// The generated demo installations, loaded through the program's own readers:
// every edition's SceneTi and dict.txt, every scene's coordinates file,
// picture (both drawing paths) and recording, the word lists, symbols, cover
// and fonts. The generator runs first (it does nothing when its output is up
// to date).

#include "app/app_context.h"
#include "app/config_reader.h"
#include "app/text_input.h"
#include "mainwindow/symbol_table.h"
#include "mainwindow/trans_reader.h"
#include "app/input_error.h"
#include "scene/coords_reader.h"
#include "scene/marker_placement.h"
#include "scene/palette_picture.h"
#include "scene/scene_picture.h"
#include "scene/words_from_grid.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWindowWidth = 622;   // the scene window the markers are placed for
constexpr int kWindowHeight = 443;
constexpr QRgb kBadgeColour = 0x1C2A78;

QString runGenerator(const QString &out, const QStringList &extra = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VOCARAMA_DEMOGEN), QStringList{QStringLiteral("--out"), out} + extra);
    if (!process.waitForFinished(10 * 60 * 1000))
        return QStringLiteral("the generator did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("the generator failed: ") + QString::fromLocal8Bit(process.readAll());
    return {};
}

// The demo directory, generated (or found up to date) once per test program.
const fs::path &demoDir()
{
    static const QString problem = runGenerator(QStringLiteral(VOCARAMA_DEMO_DIR));
    static const fs::path dir = VOCARAMA_DEMO_DIR;
    if (!problem.isEmpty())
        ADD_FAILURE() << problem.toStdString();
    return dir;
}

std::unique_ptr<AppContext> loadEdition(const std::string &edition)
{
    auto ctx = std::make_unique<AppContext>(demoDir() / edition);
    ReadConfig(TextInput(ctx->resolve(kConfigFileName), kConfigFileName), nullptr, ctx->basic);
    ctx->edition = Edition::of(ctx->basic.LangKey, ctx->basic.SecondLang);
    ctx->top.TransLang = ctx->edition.startingTransLang();
    if (ctx->edition.readsTranslationTable())
        ReadTrans(TextInput(ctx->resolve(kTransFileName), kTransFileName), ctx->top.Grid, ctx->top.SectionStart);
    return ctx;
}

// Reads the coordinates file `name` of the open scene as the scene window does.
void readScene(AppContext &ctx, const std::string &name)
{
    ReadCoords(TextInput(ctx.resolve(name), name),
               SceneWordSource::of(ctx.edition, ctx.top.Grid, ctx.top.SectionStart, ctx.top.CurrentTopic,
                                   ctx.top.TransLang),
               ctx.scene);
}

std::string describe(const std::exception &e)
{
    return e.what();
}

struct Scene {
    std::string unitDir, topicNo;
    int currentTopic;
};

// The scenes the main window opens: the twenty topic buttons, and every menu
// entry that opens a scene, found the way the menu command finds it.
std::vector<Scene> scenesOf(const AppContext &ctx)
{
    std::vector<Scene> scenes;
    for (int topic = 1; topic <= 20; ++topic) {
        char no[3], unit[7];
        std::snprintf(no, sizeof no, "%02d", topic);
        std::snprintf(unit, sizeof unit, "Unit0%d", (topic - 1) / 4 + 1);
        scenes.push_back({unit, no, topic});
    }
    const Vx1Basic &b = ctx.basic;
    for (int m = 1; m <= b.MenuCount; ++m) {
        for (int e = 2; e <= std::min(b.MenuEntryCounts[m], kMaxMenuEntries); ++e) {
            const int number = b.MenuEntryNumbers[m][e];
            if (number >= 10)
                continue;
            std::string dir = b.MenuEntryDirs[m][e - 1].str();
            if (dir == "SYSTEM")
                dir = "basics";
            const int k = e - 1;
            int current = 0;
            if (m == 2)
                current = 21;
            else if (m == 3)
                current = 21 + k;
            else if (m == 4)
                current = 25 + k;
            scenes.push_back({dir, "0" + std::to_string(number), current});
        }
    }
    return scenes;
}

std::vector<short> readWave(const fs::path &file, SF_INFO &info)
{
    info = {};
    SNDFILE *sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf)
        return {};
    std::vector<short> samples(std::size_t(info.frames) * std::max(1, info.channels));
    sf_readf_short(sf, samples.data(), info.frames);
    sf_close(sf);
    return samples;
}

double rms(const std::vector<short> &samples, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

int peak(const std::vector<short> &samples, std::size_t from, std::size_t to)
{
    int p = 0;
    for (std::size_t i = from; i < to; ++i)
        p = std::max(p, std::abs(int(samples[i])));
    return p;
}

std::vector<std::string> lines(const fs::path &file, bool &crlf)
{
    QFile f(QString::fromStdString(file.string()));
    std::vector<std::string> result;
    crlf = true;
    if (!f.open(QIODevice::ReadOnly))
        return result;
    const QByteArray all = f.readAll();
    crlf = all.endsWith("\r\n");
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        else if (!line.isEmpty())
            crlf = false;
        result.push_back(line.toStdString());
    }
    if (!result.empty() && result.back().empty())
        result.pop_back();
    return result;
}

// Each test starts from the edition loaded through the program's readers; a
// reading error fails the test there.
class DemoEdition : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        try {
            ctx = loadEdition(GetParam());
        } catch (const std::exception &e) {
            FAIL() << describe(e);
        }
    }

    std::unique_ptr<AppContext> ctx;
};

TEST_P(DemoEdition, ConfigurationLoadsWithMenusSymbolsAndCover)
{
    const Vx1Basic &b = ctx->basic;
    EXPECT_EQ(b.LangKey.str(), GetParam());
    EXPECT_FALSE(b.DiscFound);
    ASSERT_EQ(b.TopicCaptionCount, 20);
    for (int i = 1; i <= 20; ++i) {
        const std::string caption = b.TopicCaptions[0][i].str();
        const char *symbol = SymbolFileForKey(std::string_view(caption).substr(0, 6));
        ASSERT_NE(symbol, nullptr) << "caption \"" << caption << "\" has no symbol picture";
        const fs::path file = ctx->resolve(std::string("vxsymbol\\") + symbol);
        QImage picture(QString::fromStdString(file.string()));
        ASSERT_FALSE(picture.isNull()) << file;
        EXPECT_EQ(picture.size(), QSize(32, 32)) << file;
        EXPECT_EQ(picture.depth(), 32) << file;  // read from 24 bits per pixel
        // The bottom-left pixel is the transparent colour; the picture is more.
        const QRgb transparent = picture.pixel(0, 31);
        int drawn = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                drawn += picture.pixel(x, y) != transparent;
        EXPECT_GT(drawn, 200) << file;
    }

    const bool multi = GetParam() == "ENGLISH";
    if (multi) {
        EXPECT_EQ(b.InterfaceLangCount, 3);
        EXPECT_EQ(ctx->top.TransLang, 3);
        for (int set = 1; set <= 3; ++set)
            for (int i = 1; i <= 20; ++i)
                EXPECT_EQ(b.TopicCaptions[set][i].str().substr(0, 1), " ") << "set " << set << " caption " << i;
        // Menu 1: six word lists, then quit.
        EXPECT_EQ(b.MenuEntryCounts[1], 8);
        EXPECT_EQ(b.DictListCount, 6);
    }
    // The menus that switch the translation and the interface language.
    std::vector<std::string> titles;
    for (int m = 1; m <= b.MenuCount; ++m)
        titles.push_back(multi ? b.MenuEntryCaptionsML[m][1][1].str() : b.MenuEntryCaptions[m][1].str());
    auto has = [&](const char *title) { return std::find(titles.begin(), titles.end(), title) != titles.end(); };
    if (multi) {
        EXPECT_TRUE(has("Translation"));
        EXPECT_TRUE(has("LANGUAGE"));
    } else {
        EXPECT_EQ(has("LANGUAGE"), GetParam() == "ENG");
    }

    // A scene menu entry exists and its scene has a coordinates file.
    const std::vector<Scene> scenes = scenesOf(*ctx);
    ASSERT_GT(scenes.size(), 20u) << "no menu entry opens a scene";
    for (const Scene &s : scenes)
        EXPECT_TRUE(fs::exists(ctx->resolve("alphs\\" + s.unitDir + "\\pic" + s.topicNo))) << s.unitDir << s.topicNo;

    // Cover picture (JPEG, read here with Qt) and recording.
    const fs::path cover = ctx->resolve(b.CoverPictureFile.str());
    QImage coverPicture(QString::fromStdString(cover.string()), "JPEG");
    EXPECT_EQ(coverPicture.size(), QSize(324, 204)) << cover;
    SF_INFO info;
    const std::vector<short> sound = readWave(ctx->resolve(b.CoverSoundFile.str()), info);
    ASSERT_GT(info.frames, 22050 / 2) << b.CoverSoundFile.str();
    EXPECT_LT(peak(sound, 0, 45), 50) << "the cover recording is played from sample 45";
    EXPECT_GT(rms(sound, 45, sound.size()), 400);
}

TEST_P(DemoEdition, EverySceneLoadsWithPictureMarkersAndSpeech)
{
    const bool english = GetParam() == "ENG" || GetParam() == "ENGLISH";
    for (const Scene &scene : scenesOf(*ctx)) {
        SCOPED_TRACE(scene.unitDir + "\\pic" + scene.topicNo);
        ctx->basic.UnitDir = scene.unitDir.c_str();
        ctx->basic.TopicNo = scene.topicNo.c_str();
        ctx->top.CurrentTopic = scene.currentTopic;
        const std::string coordName = "alphs\\" + scene.unitDir + "\\pic" + scene.topicNo;
        const std::string data = ctx->basic.LangKey.str() + "\\" + scene.unitDir;
        const int translations = english ? 3 : 1;
        for (int t = 1; t <= translations; ++t) {
            if (english)
                ctx->top.TransLang = t;
            try {
                readScene(*ctx, coordName);
            } catch (const std::exception &e) {
                FAIL() << describe(e);
            }
            const int regions = ctx->scene.SceneWordCount;
            ASSERT_GE(regions, 8);
            ASSERT_LE(regions, 16);
            for (int r = 1; r <= regions; ++r) {
                EXPECT_FALSE(ctx->scene.SceneEnglish[r].str().empty()) << "region " << r;
                EXPECT_FALSE(ctx->scene.SceneForeign[r].str().empty()) << "region " << r << ", translation " << t;
            }
        }
        const int regions = ctx->scene.SceneWordCount;
        const int segments = ctx->scene.SceneSoundCount;

        // Every segment belongs to a region's list; lists end with 0.
        std::vector<int> played(segments + 1, 0);
        for (int r = 1; r <= regions; ++r) {
            const auto &list = ctx->scene.RegionSounds[r];
            int i = 0;
            for (; list[i + 1] != 0; ++i) {
                ASSERT_LT(i, kMaxSoundsPerRegion) << "region " << r;
                const int s = list[i + 1];
                if (s == 99)
                    continue;
                ASSERT_GE(s, 1);
                ASSERT_LE(s, segments);
                ++played[s];
            }
            EXPECT_GT(i, 0) << "region " << r << " has no sound";
        }
        for (int s = 1; s <= segments; ++s)
            EXPECT_EQ(played[s], 1) << "segment " << s;

        // The picture, through both drawing paths, which must agree.
        const fs::path pictureFile = ctx->resolve(data + "\\pictures\\scene" + scene.topicNo + ".bmp");
        QImage picture;
        try {
            picture = ReadPalettePicture(pictureFile, pictureFile.filename().string());
        } catch (const std::exception &e) {
            FAIL() << describe(e);
        }
        ASSERT_EQ(picture.size(), QSize(640, 200));
        ASSERT_EQ(picture.colorCount(), 16);
        QImage palettePath(618, 315, QImage::Format_RGB32), toolkitPath(618, 315, QImage::Format_RGB32);
        palettePath.fill(Qt::black);
        toolkitPath.fill(Qt::black);
        try {
            LoadScenePicture(pictureFile, "picture", palettePath);
            DrawToolkitPicture(pictureFile, "picture", false, toolkitPath);
        } catch (const std::exception &e) {
            FAIL() << describe(e);
        }
        int differing = 0;
        for (int y = 0; y < 315; ++y)
            for (int x = 0; x < 618; ++x)
                differing += (palettePath.pixel(x, y) & 0xFFFFFF) != (toolkitPath.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << "the two drawing paths disagree";

        // Every marker is in the shown band, and the program puts it on the
        // dark badge painted for it, so its white number reads on the picture.
        for (int r = 1; r <= regions; ++r) {
            const RegionPoint p = ctx->scene.RegionPos[r];
            EXPECT_GE(p.Y, 50) << "region " << r;
            EXPECT_LE(p.Y, 200) << "region " << r;
            const MarkerPlace place = PlaceMarker(p.X, p.Y, kWindowWidth, kWindowHeight);
            EXPECT_GE(place.left, 2) << "region " << r;
            EXPECT_LE(place.left + 24, 2 + 618) << "region " << r;
            EXPECT_GE(place.top, 2) << "region " << r;
            EXPECT_LE(place.top + 24, 2 + 315) << "region " << r;
            // The label's middle, in picture pixels.
            const int x = int((place.left - 2 + 12) * 640.0 / 618);
            const int y = int((place.top - 2 + 12) * 150.0 / 315);
            EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFF, kBadgeColour) << "region " << r << " at " << x << "," << y;
        }

        // The recording: its length is the last segment end; segment 1 starts
        // at sample 45; each segment holds speech with quiet ends.
        SF_INFO info;
        const fs::path soundFile = ctx->resolve(data + "\\sounds\\chap" + scene.topicNo + ".wav");
        const std::vector<short> sound = readWave(soundFile, info);
        ASSERT_EQ(info.channels, 1) << soundFile;
        EXPECT_EQ(info.samplerate, 22050);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        ASSERT_EQ(info.frames, ctx->scene.SegmentEnds[segments]) << soundFile;
        int start = 45;
        for (int s = 1; s <= segments; ++s) {
            const int end = ctx->scene.SegmentEnds[s];
            ASSERT_GT(end, start + 22050 / 5) << "segment " << s;
            const std::size_t edge = 22050 * 40 / 1000;
            EXPECT_GT(rms(sound, start, end), 500) << "segment " << s << " holds no speech";
            EXPECT_LT(peak(sound, start, start + edge), 60) << "segment " << s << " starts in a word";
            EXPECT_LT(peak(sound, end - edge, end), 60) << "segment " << s << " ends in a word";
            start = end;
        }
    }
}

TEST_P(DemoEdition, WordListsHoldWholeRecords)
{
    const Vx1Basic &b = ctx->basic;
    std::vector<std::string> files;
    if (b.DictListCount == 2) {
        files = {b.DictPairFirst[1].str(), b.DictPairFirst[2].str()};
        EXPECT_FALSE(b.DictPairSecond[1].str().empty());
        EXPECT_FALSE(b.DictPairSecond[2].str().empty());
    } else {
        for (int i = 1; i <= b.DictListCount; ++i) {
            files.push_back(b.DictFiles[i].str());
            EXPECT_FALSE(b.DictTitles[i].str().empty());
        }
    }
    ASSERT_FALSE(files.empty());
    for (const std::string &name : files) {
        SCOPED_TRACE(name);
        bool crlf = false;
        const std::vector<std::string> text = lines(ctx->resolve(name), crlf);
        EXPECT_TRUE(crlf) << "every line ends with CR LF";
        ASSERT_GT(text.size(), 200u);
        ASSERT_EQ(text.size() % 2, 0u) << "records of two lines: English, then foreign";
        int cyrillic = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_FALSE(text[i].empty()) << "line " << i + 1;
            EXPECT_EQ(text[i].find('\r'), std::string::npos) << "line " << i + 1;
            if (i % 2 == 1)
                cyrillic += std::count_if(text[i].begin(), text[i].end(), [](char c) { return (unsigned char)c >= 0xC0; }) > 0;
        }
        if (GetParam() == "RUSSIAN")
            EXPECT_EQ(cyrillic, int(text.size() / 2)) << "every Russian word in code page 1251";
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, DemoEdition, ::testing::Values("Span", "RUSSIAN", "ENG", "ENGLISH"));

TEST(DemoTranslationTable, GroupsMatchTheScenes)
{
    for (const char *edition : {"ENG", "ENGLISH"}) {
        SCOPED_TRACE(edition);
        std::unique_ptr<AppContext> ctx;
        try {
            ctx = loadEdition(edition);
        } catch (const std::exception &e) {
            FAIL() << describe(e);
        }
        // Group t holds the words of the scene with CurrentTopic t, in
        // region order; the last group ends on the file's last line.
        std::vector<Scene> scenes = scenesOf(*ctx);
        ASSERT_EQ(scenes.size(), 21u);
        for (const Scene &scene : scenes) {
            ctx->top.CurrentTopic = scene.currentTopic;
            readScene(*ctx, "alphs\\" + scene.unitDir + "\\pic" + scene.topicNo);
            const int t = scene.currentTopic;
            const int first = ctx->top.SectionStart[t];
            const int next = ctx->top.SectionStart[t + 1] + (t == 21 ? 1 : 0);
            EXPECT_EQ(next - first, ctx->scene.SceneWordCount) << "group " << t;
            const std::string key(ctx->top.Grid.cell(first, 1));
            for (int col = first; col < next; ++col)
                EXPECT_EQ(ctx->top.Grid.cell(col, 1), key) << "group " << t << ", column " << col;
        }
    }
}

TEST(DemoRussianFont, MapsCodePage1251BytesToCyrillicGlyphs)
{
    auto ctx = loadEdition("RUSSIAN");
    ASSERT_EQ(ctx->basic.FontCount, 1);
    const fs::path file = ctx->resolve("fonts/" + ctx->basic.FontFiles[1].str());
    const QString path = QString::fromStdString(file.string());
    const int id = QFontDatabase::addApplicationFont(path);
    ASSERT_GE(id, 0) << file;
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("riraduri")});

    QRawFont font(path, 48);
    QRawFont source(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 48);
    ASSERT_TRUE(font.isValid());
    ASSERT_TRUE(source.isValid());
    auto outline = [](const QRawFont &f, char32_t c) {
        const QList<quint32> glyphs = f.glyphIndexesForString(QString::fromUcs4(&c, 1));
        return glyphs.isEmpty() || glyphs[0] == 0 ? QRectF() : f.pathForGlyph(glyphs[0]).boundingRect();
    };
    // Byte b of code page 1251, handed over as U+00bb, shows the Cyrillic
    // letter of that byte; ASCII stays ASCII.
    struct Case {
        char32_t asked, shown;
    };
    std::vector<Case> cases = {{0xA8, 0x0401}, {0xB8, 0x0451}, {'A', 'A'}, {'z', 'z'}, {'5', '5'}};
    for (char32_t b = 0xC0; b <= 0xFF; ++b)
        cases.push_back({b, 0x0410 + (b - 0xC0)});
    for (const Case &c : cases) {
        const QRectF got = outline(font, c.asked), want = outline(source, c.shown);
        EXPECT_FALSE(got.isEmpty()) << std::hex << unsigned(c.asked);
        EXPECT_EQ(got, want) << std::hex << unsigned(c.asked);
    }
}

TEST(DemoGenerator, SameInputGivesTheSameBytes)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString out = temp.filePath(QStringLiteral("demo"));
    ASSERT_EQ(runGenerator(out), QString());
    demoDir();
    const QDir built(QString::fromStdString(demoDir().string()));
    int compared = 0;
    QDirIterator it(out, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(out).relativeFilePath(file);
        QFile a(file), b(built.filePath(relative));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << relative.toStdString();
        EXPECT_TRUE(a.readAll() == b.readAll()) << relative.toStdString() << " differs between two runs";
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

} // namespace
