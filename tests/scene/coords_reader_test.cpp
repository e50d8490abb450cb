/*
 * Tests ReadCoords by writing scene coordinate files into a temporary install, reading them back
 * the way the scene window does, and checking the scene tables it fills. coordText turns a Scene
 * description into file text, and numberedScene builds scenes whose words, sounds and positions
 * encode their region and block, so a misplaced read shows up as a wrong value. Each
 * CoordsReaderTest gets a fresh directory and SceneRun. write must come before readScene or
 * readError, and readError fails the test when nothing is thrown. The cases cover word blocks per
 * language key, word cutting, segment end parsing, error messages with file and line, and what a
 * failed read leaves behind.
 */
#include "context/edition.h"
#include "context/shared_state.h"
#include "core/text_input.h"
#include "core/input_error.h"
#include "scene/coords_reader.h"
#include "context/scene_tables.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Written with backslashes, as the data names files; readScene turns them into slashes to find the
// file, while error messages keep this form.
const char *const kCoordName = "alphs\\Unit02\\pic07";

// A scene as the tests describe it before coordText turns it into file text.
struct Scene {
    std::vector<std::vector<int>> sounds;        // per region, without the closing 0
    std::vector<std::pair<int, int>> positions;  // per region
    std::vector<std::vector<std::string>> blocks;  // word blocks, R lines each
    // Kept as raw text lines so tests can put malformed numbers in; its size is written as the
    // sound count.
    std::vector<std::string> segmentEnds;
};

// The file as a data maker writes it: counts, then five regions' lists per
// line, five regions' positions per line, the word blocks, the segment ends.
std::string coordText(const Scene &scene)
{
    // The region count is the number of sound lists and the sound count is the number of segment
    // ends; every line ends in CRLF.
    const int regions = static_cast<int>(scene.sounds.size());
    const int sounds = static_cast<int>(scene.segmentEnds.size());
    std::string text = std::to_string(regions) + " " + std::to_string(sounds) + "\r\n";
    // Five regions per line: 6 regions give one line for regions 1 to 5 and one for region 6, and
    // 0 regions give no line at all.
    for (int first = 0; first < regions; first += 5) {
        std::string line;
        for (int r = first; r < std::min(first + 5, regions); ++r) {
            for (int s : scene.sounds[r])
                line += std::to_string(s) + " ";
            // Each list gets its closing 0 here, which is why Scene::sounds leaves it out.
            line += "0 ";
        }
        text += line + "\r\n";
    }
    // Positions use the same five-per-line grouping, one X Y pair per region.
    for (int first = 0; first < regions; first += 5) {
        std::string line;
        for (int r = first; r < std::min(first + 5, regions); ++r)
            line += std::to_string(scene.positions[r].first) + " " + std::to_string(scene.positions[r].second) + " ";
        text += line + "\r\n";
    }
    // Blocks follow in order, and each holds one line per region.
    for (const auto &block : scene.blocks)
        for (const std::string &word : block)
            text += word + "\r\n";
    for (const std::string &end : scene.segmentEnds)
        text += end + "\r\n";
    return text;
}

// What the scene window holds when it reads a scene: the configuration, the
// main window's state, the scene tables and the name of the file.
struct SceneRun {
    explicit SceneRun(std::filesystem::path installDir) : dir(std::move(installDir)) {}
    std::filesystem::path dir;
    Vx1Basic basic;
    Vx1Top top;
    SceneTables scene;
    // Passed unchanged to TextInput as the name that errors report.
    std::string CoordFileName;
    int currentTopic = 0; // the topic handed over with the scene
};

// Reads the scene's file as the scene window does: the edition decides where
// the words come from.
void readScene(SceneRun &run)
{
    // Only the copy used for the path gets forward slashes.
    std::string relative = run.CoordFileName;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // The edition built from LangKey and SecondLang decides how many word blocks the reader
    // expects and where the words come from.
    const Edition edition = Edition::of(run.basic.LangKey, run.basic.SecondLang);
    // The word source also gets the grid, section starts, topic and TransLang, which the English
    // keys use to look words up in the table.
    ReadCoords(TextInput(run.dir / relative, run.CoordFileName),
               SceneWordSource::of(edition, run.top.Grid, run.top.SectionStart, run.currentTopic, run.top.TransLang),
               run.scene);
}

// Each test gets its own temporary directory, with the coordinate file written at kCoordName's
// converted path.
class CoordsReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test when the temporary directory could not be made.
        ASSERT_TRUE(dir.isValid());
        // A fresh SceneRun per test, so tables start empty and earlier tests leave nothing behind.
        ctx = std::make_unique<SceneRun>(dir.path().toStdString());
        ctx->CoordFileName = kCoordName;
    }

    void write(const std::string &text)
    {
        std::filesystem::create_directories(std::filesystem::path(dir.path().toStdString()) / "alphs" / "Unit02");
        // Binary mode keeps the CRLF endings byte for byte on every platform.
        std::ofstream(std::filesystem::path(dir.path().toStdString()) / "alphs" / "Unit02" / "pic07",
                      std::ios::binary)
            << text;
    }

    // Runs the reader and returns the error it raised.
    InputError readError()
    {
        try {
            readScene(*ctx);
        } catch (const InputError &e) {
            return e;
        }
        // Reaching here means the read succeeded; the failure is recorded, and an empty error is
        // returned so the caller's checks also fail rather than crash.
        ADD_FAILURE() << "no error raised";
        return InputError("", 0, "");
    }

    QTemporaryDir dir;
    // Declared after dir, so it is destroyed before the directory is removed.
    std::unique_ptr<SceneRun> ctx;
};

// A scene of `regions` regions whose words and sounds tell where they came from.
Scene numberedScene(int regions, int blocks, int segments)
{
    Scene scene;
    for (int r = 1; r <= regions; ++r) {
        // Every third region gets a second sound 99: region 6 gets {6, 99}, while region 4 gets
        // {4}.
        scene.sounds.push_back(r % 3 == 0 ? std::vector<int>{r, 99} : std::vector<int>{r});
        // Region 4 sits at (40, 196); every region's position differs.
        scene.positions.push_back({r * 10, 200 - r});
    }
    for (int b = 1; b <= blocks; ++b) {
        scene.blocks.emplace_back();
        for (int r = 1; r <= regions; ++r)
            scene.blocks.back().push_back("block" + std::to_string(b) + " word" + std::to_string(r));
    }
    for (int s = 1; s <= segments; ++s)
        scene.segmentEnds.push_back(std::to_string(1000 * s));
    return scene;
}

} // namespace

TEST(CoordsReader, ReadsTheSampleScene)
{
    // Reads the sample scene from the fixture directory instead of a written file.
    SceneRun ctx(std::filesystem::path(VOCARAMA_FIXTURES) / "scene");
    ctx.basic.LangKey = "RUSSIAN";
    ctx.CoordFileName = kCoordName;
    // RUSSIAN reads no script block, so this preset value must survive.
    ctx.scene.SceneScript[1] = "kept";

    readScene(ctx);

    EXPECT_EQ(ctx.scene.SceneWordCount, 7);
    EXPECT_EQ(ctx.scene.SceneSoundCount, 8);
    // Expected lists include the closing 0 and are compared from index 1; region 4 is the one with
    // two sounds.
    const std::vector<std::vector<int>> lists = {{1, 0}, {2, 0}, {3, 0}, {4, 5, 0}, {6, 0}, {7, 0}, {8, 0}};
    for (int r = 1; r <= 7; ++r)
        for (std::size_t i = 0; i < lists[r - 1].size(); ++i)
            EXPECT_EQ(ctx.scene.RegionSounds[r][i + 1], lists[r - 1][i]) << "region " << r << " entry " << i + 1;
    EXPECT_EQ(ctx.scene.RegionPos[1].X, 100);
    EXPECT_EQ(ctx.scene.RegionPos[1].Y, 180);
    EXPECT_EQ(ctx.scene.RegionPos[5].X, 600);
    EXPECT_EQ(ctx.scene.RegionPos[5].Y, 60);
    EXPECT_EQ(ctx.scene.RegionPos[7].X, 639);
    EXPECT_EQ(ctx.scene.RegionPos[7].Y, 50);
    EXPECT_EQ(ctx.scene.SceneEnglish[1], "table");
    EXPECT_EQ(ctx.scene.SceneEnglish[7], "cup");
    EXPECT_EQ(ctx.scene.SceneForeign[1], "stol");
    EXPECT_EQ(ctx.scene.SceneForeign[7], "chashka");
    EXPECT_EQ(ctx.scene.SceneScript[1], "kept");
    EXPECT_EQ(ctx.scene.SegmentEnds[1], 11025);  // leading blanks allowed
    EXPECT_EQ(ctx.scene.SegmentEnds[8], 88200);
}

// The word lines start behind the lines that the numbers take at five regions
// a line, and the language key decides how many word blocks the file has.
TEST_F(CoordsReaderTest, FindsWordsAndSegmentEndsForEveryRegionCountAndKey)
{
    struct Key {
        const char *key;
        // The number of word blocks written for this key.
        int blocksInFile;
        // Whether the third block fills SceneScript.
        bool script;
    };
    const Key keys[] = {
        {"RUSSIAN", 2, false}, {"English", 2, false}, {"KOREAN", 2, false},
        {"CHINESE", 3, true},  {"JAPAN", 3, true},    {"JAPANESE", 3, true},
    };
    for (const Key &key : keys) {
        // Counts on either side of the five-per-line boundaries, plus no regions and the maximum
        // of 48.
        for (int regions : {0, 1, 4, 5, 6, 10, 11, 48}) {
            SCOPED_TRACE(std::string(key.key) + ", " + std::to_string(regions) + " regions");
            const Scene scene = numberedScene(regions, key.blocksInFile, 3);
            write(coordText(scene));
            ctx->basic.LangKey = key.key;
            // Preset so that keys without a script block are shown to leave SceneScript alone.
            for (int r = 1; r <= kMaxRegions; ++r)
                ctx->scene.SceneScript[r] = "old";
            readScene(*ctx);

            ASSERT_EQ(ctx->scene.SceneWordCount, regions);
            ASSERT_EQ(ctx->scene.SceneSoundCount, 3);
            for (int r = 1; r <= regions; ++r) {
                const std::string n = std::to_string(r);
                EXPECT_EQ(ctx->scene.SceneEnglish[r], "block1 word" + n);
                EXPECT_EQ(ctx->scene.SceneForeign[r], "block2 word" + n);
                EXPECT_EQ(ctx->scene.SceneScript[r], key.script ? "block3 word" + n : std::string("old"));
                EXPECT_EQ(ctx->scene.RegionPos[r].X, r * 10);
                EXPECT_EQ(ctx->scene.RegionPos[r].Y, 200 - r);
                EXPECT_EQ(ctx->scene.RegionSounds[r][1], r);
                // Only regions divisible by 3 have a second sound; for the others, index 2 holds
                // the list's closing 0.
                EXPECT_EQ(ctx->scene.RegionSounds[r][2], r % 3 == 0 ? 99 : 0);
            }
            EXPECT_EQ(ctx->scene.SegmentEnds[1], 1000);
            EXPECT_EQ(ctx->scene.SegmentEnds[3], 3000);
        }
    }
}

// The English-learning keys skip four word blocks of the file and take the
// words from the translation table.
TEST_F(CoordsReaderTest, EnglishKeysSkipFourBlocksAndTakeWordsFromTheTable)
{
    ctx->currentTopic = 2;
    // Topic 2's section starts at row 20, and the loop below fills rows 20 to 25 for regions 1 to
    // 6.
    ctx->top.SectionStart[2] = 20;
    ctx->top.TransLang = 1;
    for (int r = 1; r <= 6; ++r) {
        ctx->top.Grid.setCell(19 + r, 2, "english" + std::to_string(r));
        ctx->top.Grid.setCell(19 + r, 3, "spanish" + std::to_string(r));
    }
    for (const char *key : {"ENG", "ENGLISH"}) {
        SCOPED_TRACE(key);
        ctx->basic.LangKey = key;
        // Four blocks are written and all must be skipped, which the segment-end checks confirm.
        write(coordText(numberedScene(6, 4, 2)));
        readScene(*ctx);
        EXPECT_EQ(ctx->scene.SceneEnglish[1], "english1");
        EXPECT_EQ(ctx->scene.SceneEnglish[6], "english6");
        EXPECT_EQ(ctx->scene.SceneForeign[6], "spanish6");
        EXPECT_EQ(ctx->scene.SegmentEnds[1], 1000);
        EXPECT_EQ(ctx->scene.SegmentEnds[2], 2000);
    }
}

TEST_F(CoordsReaderTest, TakesWordLinesWholeAndCutsThem)
{
    // CHINESE has three blocks, so English, foreign and script words are all read.
    ctx->basic.LangKey = "CHINESE";
    Scene scene = numberedScene(3, 3, 0);
    const std::string longWord(60, 'x');
    // Lines are taken whole, leading and trailing blanks included, and an empty line gives an
    // empty word.
    scene.blocks[0] = {"  two blanks first ", longWord, ""};
    scene.blocks[1] = {"a", longWord, "tab\there"};
    scene.blocks[2] = {"b", longWord, ""};
    write(coordText(scene));
    readScene(*ctx);
    EXPECT_EQ(ctx->scene.SceneEnglish[1], "  two blanks first ");
    EXPECT_EQ(ctx->scene.SceneEnglish[2], std::string(48, 'x'));
    EXPECT_EQ(ctx->scene.SceneEnglish[3], "");
    EXPECT_EQ(ctx->scene.SceneForeign[2], std::string(48, 'x'));
    EXPECT_EQ(ctx->scene.SceneForeign[3], "tab\there");
    EXPECT_EQ(ctx->scene.SceneScript[2], std::string(32, 'x'));
}

TEST_F(CoordsReaderTest, AcceptsFiveSegmentsInARegionsList)
{
    ctx->basic.LangKey = "RUSSIAN";
    Scene scene = numberedScene(2, 2, 0);
    // Five sounds is the most a list may hold: with its closing 0 they fill entries 1 to 6, and
    // entry 0 stays 0.
    scene.sounds[1] = {5, 6, 7, 8, 99};
    write(coordText(scene));
    readScene(*ctx);
    const std::array<int, 7> expected = {0, 5, 6, 7, 8, 99, 0};
    EXPECT_EQ(ctx->scene.RegionSounds[2], expected);
}

TEST_F(CoordsReaderTest, SegmentEndLines)
{
    struct Case {
        const char *line;
        int value;  // when accepted
        const char *error;  // nullptr when accepted
    };
    // A sign and leading blanks are accepted; trailing blanks, tabs, letters, an empty line and
    // values too large for an int are refused.
    const Case cases[] = {
        {"44100", 44100, nullptr},
        {"   7", 7, nullptr},
        {"+12", 12, nullptr},
        {"-3", -3, nullptr},
        {"12 ", 0, "expected the end of sound segment 2 as a whole number, found \"12 \""},
        {"12a", 0, "found \"12a\""},
        {"\t12", 0, "found \"\t12\""},
        {"", 0, "expected the end of sound segment 2 as a whole number, found an empty line"},
        {"99999999999", 0, "which is too large"},
        {"+-1", 0, "found \"+-1\""},
        {"- 1", 0, "found \"- 1\""},
    };
    ctx->basic.LangKey = "RUSSIAN";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Scene scene = numberedScene(1, 2, 0);
        // The case's line is segment 2, between two good ones, so its line number is fixed.
        scene.segmentEnds = {"100", c.line, "300"};
        write(coordText(scene));
        if (!c.error) {
            readScene(*ctx);
            EXPECT_EQ(ctx->scene.SegmentEnds[2], c.value);
            continue;
        }
        const InputError e = readError();
        EXPECT_EQ(e.file(), kCoordName);
        EXPECT_EQ(e.line(), 7);  // counts, list, position, two words, first end
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

TEST_F(CoordsReaderTest, ErrorsNameFileLineAndWhatWasExpected)
{
    struct Case {
        const char *name;
        std::string text;
        const char *key;
        int line;
        const char *message;
    };
    // Five regions' lists and positions on one line each, used by the KOREAN case.
    const std::string list5 = "1 0 2 0 3 0 4 0 5 0\n";
    const std::string pos5 = "1 1 2 2 3 3 4 4 5 5\n";
    const Case cases[] = {
        {"empty file", "", "RUSSIAN", 1, "expected a whole number, found the end of the file"},
        {"bad count", "7 x\n", "RUSSIAN", 1, "expected a whole number, found \"x\""},
        {"too many regions", "60 2\n", "RUSSIAN", 1, "expected at most 48 regions, found 60"},
        {"negative regions", "-1 2\n", "RUSSIAN", 1, "expected a number of regions of 0 or more, found -1"},
        {"too many segments", "1 49\n1 0\n5 5\na\nb\n", "RUSSIAN", 1, "expected at most 48 sound segments, found 49"},
        {"sixth segment", "5 9\n" "1 0 2 0\n3 4 5 6 7 8 9 0 4 0 5 0\n", "RUSSIAN", 3,
         "expected at most 5 sound segments for region 3 and then 0, found one more: 8"},
        {"list never ends", "2 2\n1 0 2\n", "RUSSIAN", 2, "expected a whole number, found the end of the file"},
        {"word in the positions", "2 0\n1 0 2 0\n5 5 6\nchair\n", "RUSSIAN", 4, "expected a whole number, found \"chair\""},
        {"missing foreign word", "2 0\n1 0 2 0\n1 1 2 2\ntable\nchair\nstol\n", "RUSSIAN", 7,
         "expected the foreign word of region 2, found the end of the file"},
        {"missing script word", "1 0\n1 0\n1 1\ntable\nzhuozi\n", "CHINESE", 6,
         "expected the script word of region 1, found the end of the file"},
        {"missing first word", "5 0\n" + list5 + pos5, "KOREAN", 4,
         "expected the English word of region 1, found the end of the file"},
        {"missing segment end", "1 3\n1 0\n1 1\ntable\nstol\n10\n20\n", "RUSSIAN", 8,
         "expected the end of sound segment 3 as a whole number, found the end of the file"},
        {"English key needs four blocks", "1 1\n1 0\n1 1\na\nb\nc\n", "ENG", 8,
         "expected the end of sound segment 1 as a whole number, found the end of the file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ctx->basic.LangKey = c.key;
        write(c.text);
        const InputError e = readError();
        EXPECT_EQ(e.file(), kCoordName);
        EXPECT_EQ(e.line(), c.line);
        // The whole message is the file name as given, ", line N: ", then what was expected.
        EXPECT_EQ(std::string(e.what()), std::string(kCoordName) + ", line " + std::to_string(c.line) + ": " + c.message);
    }
}

TEST_F(CoordsReaderTest, MissingFileIsAnErrorNamingIt)
{
    // No write first, so the file is missing.
    const InputError e = readError();
    EXPECT_EQ(e.file(), kCoordName);
    EXPECT_NE(std::string(e.what()).find("alphs\\Unit02\\pic07: cannot open the file"), std::string::npos) << e.what();
}

// A refused or broken file keeps what was read before the fault and writes
// nothing beyond the tables; the rest stays as the previous scene left it.
TEST_F(CoordsReaderTest, KeepsWhatWasReadBeforeAnError)
{
    ctx->basic.LangKey = "RUSSIAN";
    // The earlier scene has 6 regions and 4 segments, so leftovers can be told apart from new
    // values.
    write(coordText(numberedScene(6, 2, 4)));
    readScene(*ctx);

    // Segment 2's end is bad: words are new, segment ends from 2 on are old.
    Scene broken = numberedScene(2, 2, 3);
    // Two regions with new English words.
    broken.blocks[0] = {"new1", "new2"};
    broken.segmentEnds = {"7", "x", "9"};
    write(coordText(broken));
    readError();
    // Both counts are already new, although the read failed at segment 2.
    EXPECT_EQ(ctx->scene.SceneWordCount, 2);
    EXPECT_EQ(ctx->scene.SceneSoundCount, 3);
    EXPECT_EQ(ctx->scene.SceneEnglish[2], "new2");
    // Region 3 was not in the new file and keeps the earlier scene's word.
    EXPECT_EQ(ctx->scene.SceneEnglish[3], "block1 word3");
    EXPECT_EQ(ctx->scene.SegmentEnds[1], 7);
    // Segment 1 was read before the fault, and segment 2 keeps the earlier 2000.
    EXPECT_EQ(ctx->scene.SegmentEnds[2], 2000);

    // Too many regions: nothing changes, not even the count.
    write("60 1\n");
    readError();
    EXPECT_EQ(ctx->scene.SceneWordCount, 2);

    // A sixth segment in region 1's list: the five before it are kept, the
    // list stays ended within its row, the next region is untouched.
    write("2 9\n1 2 3 4 5 6 0 7 0\n");
    readError();
    // The refused sixth value 6 is not stored, and entry 6 holds 0, so the list still ends within
    // its row.
    const std::array<int, 7> firstFive = {0, 1, 2, 3, 4, 5, 0};
    EXPECT_EQ(ctx->scene.RegionSounds[1], firstFive);
    // Region 2 still holds its sound from the earlier reads.
    EXPECT_EQ(ctx->scene.RegionSounds[2][1], 2);
}
