// The generated demo installations, loaded through the program's own readers:
// every edition's SceneTi and dict.txt, every scene's coordinates file,
// picture (both drawing paths) and recording, the word lists, symbols, cover
// and fonts. The generator runs first (it does nothing when its output is up
// to date).

#include "core/input_error.h"
#include "core/symbol_table.h"
#include "scene/marker_placement.h"
#include "scene/palette_picture.h"
#include "scene/scene_picture.h"
#include "core/text_codec.h"
#include "platform/font_registrar.h"
#include "platform/glyph_text.h"
#include "tools/demo_install.h"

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
using namespace demo;

namespace {

constexpr int kWindowWidth = 622;   // the scene window the markers are placed for
constexpr int kWindowHeight = 443;
constexpr QRgb kBadgeColour = 0x1C2A78;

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
    // The two-language edition's key line "EngChi" is read as "ENG" with
    // the second language "ChiJap".
    const bool chiJap = GetParam() == "EngChi";
    EXPECT_EQ(b.LangKey.str(), chiJap ? "ENG" : GetParam());
    EXPECT_EQ(b.SecondLang.str(), chiJap ? "ChiJap" : "");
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
        EXPECT_EQ(has("LANGUAGE"), GetParam() == "ENG" || chiJap);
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
    const bool english = ctx->edition.learnsEnglish();
    for (const Scene &scene : scenesOf(*ctx)) {
        SCOPED_TRACE(scene.unitDir + "\\pic" + scene.topicNo);
        const std::string coordName = "alphs\\" + scene.unitDir + "\\pic" + scene.topicNo;
        const std::string data = ctx->basic.LangKey.str() + "\\" + scene.unitDir;
        // The two-language edition has two translations, Chinese and Japanese.
        const int translations = !english ? 1 : GetParam() == "EngChi" ? 2 : 3;
        for (int t = 1; t <= translations; ++t) {
            if (english)
                ctx->top.TransLang = t;
            try {
                readScene(*ctx, coordName, scene.currentTopic);
            } catch (const std::exception &e) {
                FAIL() << describe(e);
            }
            const int regions = ctx->scene.SceneWordCount;
            ASSERT_GE(regions, 8);
            ASSERT_LE(regions, 16);
            for (int r = 1; r <= regions; ++r) {
                EXPECT_FALSE(ctx->scene.SceneEnglish[r].str().empty()) << "region " << r;
                EXPECT_FALSE(ctx->scene.SceneForeign[r].str().empty()) << "region " << r << ", translation " << t;
                if (ctx->edition.hasScriptBlock())
                    EXPECT_FALSE(ctx->scene.SceneScript[r].str().empty()) << "region " << r;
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
            // The word is heard 10 to 20 ms into its segment (audible: above
            // 1% of full scale): the segment neither starts in the word nor
            // long before it.
            std::size_t heard = std::size_t(start);
            while (heard < std::size_t(end) && std::abs(sound[heard]) <= 327)
                ++heard;
            EXPECT_GE(heard - std::size_t(start), std::size_t(22050 * 10 / 1000)) << "segment " << s << " starts in a word";
            EXPECT_LE(heard - std::size_t(start), std::size_t(22050 * 20 / 1000)) << "segment " << s << " starts long before its word";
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
    // Chinese and Japanese records add the number of the character font and
    // the word in that font's codes.
    const bool script = GetParam() == "CHINESE" || GetParam() == "JAPANESE";
    const std::size_t recordLines = script ? 4 : 2;
    for (const std::string &name : files) {
        SCOPED_TRACE(name);
        bool crlf = false;
        const std::vector<std::string> text = lines(ctx->resolve(name), crlf);
        EXPECT_TRUE(crlf) << "every line ends with CR LF";
        ASSERT_GT(text.size(), 100 * recordLines);
        ASSERT_EQ(text.size() % recordLines, 0u) << "records of " << recordLines << " lines";
        int cyrillic = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_FALSE(text[i].empty()) << "line " << i + 1;
            EXPECT_EQ(text[i].find('\r'), std::string::npos) << "line " << i + 1;
            if (i % recordLines == 1)
                cyrillic += std::count_if(text[i].begin(), text[i].end(), [](char c) { return (unsigned char)c >= 0xC0; }) > 0;
            if (script && i % recordLines == 2) {
                // 1..20 are the topics' fonts; the Chinese extras unit's fonts are 21..24.
                const int font = std::atoi(text[i].c_str());
                EXPECT_EQ(text[i], std::to_string(font)) << "line " << i + 1;
                EXPECT_GE(font, 1) << "line " << i + 1;
                EXPECT_LE(font, GetParam() == "CHINESE" ? 24 : 20) << "line " << i + 1;
            }
        }
        if (GetParam() == "RUSSIAN")
            EXPECT_EQ(cyrillic, int(text.size() / 2)) << "every Russian word in code page 1251";
    }
}

// The faces the renderers ask for, in the order of SceneTi's font files (an
// empty name registers nothing), and the files beside the program.
struct FontFace {
    std::string file;  // as the main window builds the path
    QString family;
};

std::vector<FontFace> expectedFaces(const std::string &edition)
{
    std::vector<FontFace> faces;
    auto add = [&](std::string file, const QString &family) { faces.push_back({std::move(file), family}); };
    if (edition == "RUSSIAN") {
        add("fonts/riraduri.ttf", "riraduri");
    } else if (edition == "KOREAN") {
        for (int n = 1; n <= 5; ++n)
            add("fonts/hangul" + std::to_string(n) + ".fot", QStringLiteral("Hangul%1").arg(n));
    } else if (edition == "JAPANESE") {
        for (int n = 1; n <= 20; ++n)
            add("fonts/jpn" + std::to_string(n) + ".ttf", QStringLiteral("jpn%1").arg(n));
        add("fonts/hira.ttf", "hira");
        add("fonts/katak.ttf", "katak");
    } else if (edition == "CHINESE") {
        add("fonts/vidured.ttf", "VidUred");
        add("fonts/chb01.ttf", "CHB01");
        for (int n = 1; n <= 20; ++n) {
            char name[8];
            std::snprintf(name, sizeof name, "%02d", n);
            add("fonts/ch" + std::string(name) + ".ttf", QStringLiteral("CH") + name);
        }
    } else if (edition == "EngChi") {
        add("fonts/vidured.ttf", "VidUred");
        add("katak1.fot", "katak");
        add("hira1.fot", "hira");
    }
    return faces;
}

TEST_P(DemoEdition, FontFilesCarryTheFacesTheRenderersAskFor)
{
    const Vx1Basic &b = ctx->basic;
    // The files SceneTi lists, as the main window's font table builds them.
    std::vector<std::string> listed;
    for (int i = 1; i <= b.FontCount; ++i) {
        if (b.FontFiles[i].str().empty())
            continue;
        listed.push_back("fonts/" + b.FontFiles[i].str() + (GetParam() == "KOREAN" ? ".fot" : ""));
    }
    if (GetParam() == "EngChi")
        listed.insert(listed.end(), {"katak1.fot", "hira1.fot"});
    const std::vector<FontFace> faces = expectedFaces(GetParam());
    std::vector<std::string> files;
    for (const FontFace &f : faces)
        files.push_back(f.file);
    EXPECT_EQ(listed, files);

    for (const FontFace &face : faces) {
        SCOPED_TRACE(face.file);
        fs::path file = ctx->resolve(face.file);
        if (file.extension() == ".fot")
            file = trueTypeFileOfStub(file);  // the stub names the TrueType file beside it
        ASSERT_TRUE(fs::exists(file));
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
        ASSERT_GE(id, 0);
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{face.family});
        // The script fonts are symbol-encoded: the program hands them every
        // byte as its glyph code.
        if (face.family != QLatin1String("riraduri"))
            EXPECT_TRUE(isSymbolFace(face.family));
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, DemoEdition,
                         ::testing::Values("Span", "RUSSIAN", "ENG", "ENGLISH", "KOREAN", "JAPANESE", "CHINESE", "EngChi"));

TEST(DemoTranslationTable, GroupsMatchTheScenes)
{
    for (const char *edition : {"ENG", "ENGLISH", "EngChi"}) {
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
            readScene(*ctx, "alphs\\" + scene.unitDir + "\\pic" + scene.topicNo, scene.currentTopic);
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
    // Bytes 0x80..0x9F come as the Western European characters of the byte
    // (U+0081 where that code page has none) and still show the letter or
    // mark code page 1251 has there.
    const std::pair<unsigned char, char32_t> high[] = {
        {0x80, 0x0402}, {0x81, 0x0403}, {0x88, 0x20AC}, {0x8A, 0x0409}, {0x96, 0x2013}, {0x9A, 0x0459}, {0x9F, 0x045F}};
    for (const auto &[byte, shown] : high) {
        const char c = static_cast<char>(byte);
        cases.push_back({fromWindows1252(std::string_view(&c, 1)).toUcs4().front(), shown});
    }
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
    ASSERT_EQ(runGenerator(out).toStdString(), std::string());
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
