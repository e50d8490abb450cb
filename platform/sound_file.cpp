#include "platform/sound_file.h"

#include "core/media_player.h"

#include "core/data_file.h"

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <system_error>

namespace {

// Limits of what the sound server takes for one stream.
constexpr int MaxChannels = 32;
constexpr int MaxRate = 384000;

std::string quoted(const std::string &name)
{
    return "\"" + name + "\"";
}

} // namespace

SoundFile::SoundFile(const std::filesystem::path &file, const std::string &displayName) : path_(file)
{
    const std::string name = quoted(displayName.empty() ? file.string() : displayName);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status))
        throw MediaError("The sound file " + name + " does not exist.");
    if (std::filesystem::is_directory(status))
        throw MediaError("The sound file " + name + " is a directory, not a recording.");

    // Opened here rather than by the decoder, which would wait on a named
    // pipe or read a device for ever.
    DataFile in(file, "sound file");
    if (!in.isOpen()) {
        // The reason behind "cannot ... the sound file: ".
        const std::string &problem = in.problem();
        throw MediaError("The sound file " + name + " cannot be read: " + problem.substr(problem.find(": ") + 2) + ".");
    }
    SF_INFO info{};
    file_ = sf_open_fd(in.release(), SFM_READ, &info, SF_TRUE);
    if (!file_)
        throw MediaError("The sound file " + name + " cannot be read: " + sf_strerror(nullptr));

    std::string problem;
    if (!info.seekable)
        problem = "it cannot be played from a position";
    else if (info.channels < 1 || info.channels > MaxChannels)
        problem = "it has " + std::to_string(info.channels) + " channels (at most " +
                  std::to_string(MaxChannels) + " can be played)";
    else if (info.samplerate < 1 || info.samplerate > MaxRate)
        problem = "its sample rate " + std::to_string(info.samplerate) + " Hz cannot be played";
    else if (info.frames < 0 || info.frames > LONG_MAX)
        problem = "its length cannot be read";
    if (!problem.empty()) {
        sf_close(file_);
        file_ = nullptr;
        throw MediaError("The sound file " + name + " cannot be played: " + problem + ".");
    }
    // Float recordings hold samples of -1 to 1: read as whole numbers they
    // would come out as -1, 0 and 1, a silence. They are read as floats and
    // scaled as 16-bit samples are scaled to floats, so that their loudness
    // stays what it is (libsndfile's own scaling raises the loudest sample
    // of the file to full scale).
    const int coding = info.format & SF_FORMAT_SUBMASK;
    floats_ = coding == SF_FORMAT_FLOAT || coding == SF_FORMAT_DOUBLE;
    frames_ = static_cast<long>(info.frames);
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
}

SoundFile::~SoundFile()
{
    if (file_)
        sf_close(file_);
}

bool SoundFile::seek(long frame)
{
    if (frame < 0 || frame > frames_)
        return false;
    return sf_seek(file_, frame, SEEK_SET) == frame;
}

long SoundFile::read(std::int16_t *out, long count)
{
    if (count <= 0)
        return 0;
    if (!floats_) {
        const sf_count_t got = sf_readf_short(file_, out, count);
        return got > 0 ? static_cast<long>(got) : 0;
    }
    constexpr long chunkFrames = 1024;
    floatChunk_.resize(static_cast<std::size_t>(chunkFrames * channels_));
    long done = 0;
    while (done < count) {
        const sf_count_t got = sf_readf_float(file_, floatChunk_.data(), std::min(chunkFrames, count - done));
        if (got <= 0)
            break;
        std::int16_t *to = out + done * channels_;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got * channels_); ++i) {
            const float v = floatChunk_[i] * 32768.0f;
            // Beyond full scale is clipped; not a number is silence.
            to[i] = v >= 32767.0f ? std::int16_t(32767)
                    : v <= -32768.0f ? std::int16_t(-32768)
                    : v == v        ? static_cast<std::int16_t>(std::lrint(v))
                                    : std::int16_t(0);
        }
        done += static_cast<long>(got);
    }
    return done;
}
