// A scene's recording as the media player reads it: opened and measured, then
// stretches read from the positions segments start at, and from its end.

#include "fuzz/fuzz_support.h"
#include "core/media_player.h"
#include "platform/sound_file.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::filesystem::path file = fuzz::writeScratchFile("chap01.wav", fuzz::asText(data, size));
    try {
        SoundFile sound(file, "ENG\\Unit01\\sounds\\chap01.wav");
        FUZZ_CHECK(sound.frames() >= 0, "a negative length");
        FUZZ_CHECK(sound.channels() >= 1 && sound.channels() <= 32, "channels beyond what can be played");
        constexpr long kFrames = 512;
        std::vector<std::int16_t> buffer(static_cast<std::size_t>(kFrames * sound.channels()));
        for (long from : {0L, 45L, sound.frames() / 2, sound.frames() - 1, sound.frames()}) {
            if (!sound.seek(from))
                continue;
            long total = 0;
            for (int i = 0; i < 4; ++i) {
                const long got = sound.read(buffer.data(), kFrames);
                FUZZ_CHECK(got >= 0 && got <= kFrames, "more frames than asked for");
                if (got == 0)
                    break;
                total += got;
            }
            (void)total;
        }
        FUZZ_CHECK(!sound.seek(-1) && !sound.seek(sound.frames() + 1), "a position outside the recording");
    } catch (const MediaError &error) {
        // Named as the data write it, as every message of the program.
        const std::string text = error.what();
        FUZZ_CHECK(text.find("\"ENG\\Unit01\\sounds\\chap01.wav\"") != std::string::npos &&
                       text.find(fuzz::scratchDir().string()) == std::string::npos,
                   "a message that names the recording otherwise than the data");
    }
    return 0;
}
