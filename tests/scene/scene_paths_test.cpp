/*
 * Checks scenePathsFor, which builds a scene's coordinate, sound and picture paths from a language
 * key, unit directory and topic number, and from whether the disc was found at a drive. The first
 * test compares all three paths over table cases. The second shows that the sound name alone is
 * cut to its first 72 characters.
 */
#include "scene/scene_paths.h"

#include <gtest/gtest.h>

#include <string>

TEST(ScenePaths, InstallationAndDisc)
{
    struct Case {
        const char *langKey, *unitDir, *topicNo;
        bool discFound;
        const char *discDrive;
        const char *coordinates, *sound, *picture;
    };
    const Case cases[] = {
        {"RUSSIAN", "Unit02", "07", false, "", "alphs\\Unit02\\pic07", "RUSSIAN\\Unit02\\sounds\\chap07.wav",
         "RUSSIAN\\Unit02\\pictures\\scene07.bmp"},
        {"KOREAN", "Unit03", "12", false, "", "alphs\\Unit03\\pic12", "KOREAN\\Unit03\\sounds\\chap12.wav",
         "KOREAN\\Unit03\\pictures\\scene12.bmp"},
        // A drive letter without the disc is not used.
        {"Span", "basics", "01", false, "E", "alphs\\basics\\pic01", "Span\\basics\\sounds\\chap01.wav",
         "Span\\basics\\pictures\\scene01.bmp"},
        // On the disc the sound and picture lie under pc; the coordinates stay
        // with the installation.
        {"SPANISH", "Unit01", "04", true, "E", "alphs\\Unit01\\pic04", "E:\\pc\\SPANISH\\Unit01\\sounds\\chap04.wav",
         "E:\\pc\\SPANISH\\Unit01\\pictures\\scene04.bmp"},
        // The widest parts the configuration allows: 69 characters, kept whole.
        {"LLLLLLLLLLLLLLLL", "UUUUUUUUUUUUUUUU", "TTTTTTTT", true, "DDDDDDD", "alphs\\UUUUUUUUUUUUUUUU\\picTTTTTTTT",
         "DDDDDDD:\\pc\\LLLLLLLLLLLLLLLL\\UUUUUUUUUUUUUUUU\\sounds\\chapTTTTTTTT.wav",
         "DDDDDDD:\\pc\\LLLLLLLLLLLLLLLL\\UUUUUUUUUUUUUUUU\\pictures\\sceneTTTTTTTT.bmp"},
    };
    for (const Case &c : cases) {
        // The expected sound path names the failing case in the report.
        SCOPED_TRACE(c.sound);
        const ScenePaths paths = scenePathsFor(c.langKey, c.unitDir, c.topicNo, c.discFound, c.discDrive);
        EXPECT_EQ(paths.coordinates, c.coordinates);
        // The sound is compared through str(), while the coordinates and picture are compared as
        // they are.
        EXPECT_EQ(paths.sound.str(), c.sound);
        EXPECT_EQ(paths.picture, c.picture);
    }
}

TEST(ScenePaths, SoundNameKeepsItsFirst72Characters)
{
    const std::string key(50, 'K');
    const ScenePaths paths = scenePathsFor(key, "Unit01", "01", true, "E");
    const std::string whole = "E:\\pc\\" + key + "\\Unit01\\sounds\\chap01.wav";
    // The whole sound name is 6 + 50 + 25 = 81 characters, so the cut drops its last nine.
    ASSERT_GT(whole.size(), 72u);
    EXPECT_EQ(paths.sound.str(), whole.substr(0, 72));
    // The picture path is longer still, at 84 characters, yet it is kept whole.
    EXPECT_EQ(paths.picture, "E:\\pc\\" + key + "\\Unit01\\pictures\\scene01.bmp");
}
