#include "core/media_player.h"
#include "platform/sound_file.h"
#include "sound_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

using namespace soundtest;

namespace {

struct Coding {
    const char *name;
    int coding;
    int channels;
    int tolerance;  // largest difference from the samples written
    long blockFrames; // frames per coded block (the length is padded to it)
};

const Coding codings[] = {
    {"16-bit", SF_FORMAT_PCM_16, 1, 0, 1},
    {"16-bit stereo", SF_FORMAT_PCM_16, 2, 0, 1},
    {"8-bit", SF_FORMAT_PCM_U8, 1, 255, 1},
    {"IMA ADPCM", SF_FORMAT_IMA_ADPCM, 1, 1000, 505},
    {"MS ADPCM", SF_FORMAT_MS_ADPCM, 1, 1000, 1012},
    // Float samples are scaled to the whole 16-bit range, not cut to -1..1.
    {"32-bit float", SF_FORMAT_FLOAT, 1, 1, 1},
    {"64-bit float stereo", SF_FORMAT_DOUBLE, 2, 1, 1},
};

} // namespace

TEST(SoundFile, ReadsEachCodingFromAnyPosition)
{
    char pattern[] = "/tmp/vocarama-soundfile-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    for (const Coding &c : codings) {
        SCOPED_TRACE(c.name);
        // A slow wave that ADPCM follows closely, a different one per channel.
        const long frames = 3000;
        std::vector<std::int16_t> written;
        for (long i = 0; i < frames; ++i)
            for (int ch = 0; ch < c.channels; ++ch)
                written.push_back(static_cast<std::int16_t>(8000 * std::sin(i * (ch + 1) * 0.03)));
        const auto path = dir / "ramp.wav";
        writeWave(path, written, c.channels, c.coding);

        SoundFile file(path);
        EXPECT_EQ(file.channels(), c.channels);
        EXPECT_EQ(file.sampleRate(), Rate);
        EXPECT_GE(file.frames(), frames);
        EXPECT_LT(file.frames(), frames + c.blockFrames);

        std::vector<std::int16_t> all(static_cast<std::size_t>(file.frames() * c.channels));
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.read(all.data(), file.frames()), file.frames());
        for (std::size_t i = 0; i < written.size(); ++i)
            ASSERT_LE(std::abs(all[i] - written[i]), c.tolerance) << "sample " << i;

        // A stretch read after a seek is exactly that stretch of the whole,
        // also from inside a coded block.
        for (long from : {0L, 45L, 1234L, 2999L}) {
            std::vector<std::int16_t> part(static_cast<std::size_t>(200 * c.channels));
            ASSERT_TRUE(file.seek(from));
            const long got = file.read(part.data(), 200);
            ASSERT_EQ(got, std::min(200L, file.frames() - from));
            EXPECT_TRUE(std::equal(part.begin(), part.begin() + got * c.channels, all.begin() + from * c.channels))
                << "from " << from;
        }
        EXPECT_FALSE(file.seek(file.frames() + 1));
        EXPECT_FALSE(file.seek(-1));
    }
    std::filesystem::remove_all(dir);
}

// Every failure names the file as the data writes it, as the other messages
// of the program do, and a named pipe or a device is refused at once instead
// of being waited on or read for ever.
TEST(SoundFile, FailuresNameTheFileAsTheDataWritesIt)
{
    char pattern[] = "/tmp/vocarama-soundfile-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::ofstream(dir / "notes.wav") << "not a recording\n";
    std::filesystem::create_directory(dir / "folder.wav");
    ASSERT_EQ(mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.wav");
    const std::string name = "RUSSIAN\\Unit02\\sounds\\chap07.wav";
    const struct {
        const char *file, *message;
    } cases[] = {
        {"missing.wav", " does not exist."},
        {"notes.wav", " cannot be read: "},
        {"folder.wav", " is a directory, not a recording."},
        {"pipe.wav", " cannot be read: it is a named pipe, not a regular file."},
        {"zero.wav", " cannot be read: it is a character device, not a regular file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        try {
            SoundFile file(dir / c.file, name);
            ADD_FAILURE() << "opened";
        } catch (const MediaError &error) {
            const std::string text = error.what();
            EXPECT_EQ(text.rfind("The sound file \"" + name + "\"" + c.message, 0), 0u) << text;
            EXPECT_EQ(text.find(dir.string()), std::string::npos) << text;
        }
    }
    std::filesystem::remove_all(dir);
}
