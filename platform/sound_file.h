#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sf_private_tag;

// A wave recording opened for reading, whatever its coding (8- or 16-bit
// PCM, 32- or 64-bit float, IMA or MS ADPCM, anything libsndfile decodes).
// Frames come out as interleaved 16-bit samples, float ones scaled to them
// (1.0 is full scale). Positions are frames of the file.
class SoundFile {
public:
    // Throws MediaError with a text naming the file when it is missing,
    // unreadable, not a regular file or not a recording that can be played.
    // The text names it as `displayName` (as the data writes it), or by its
    // path when that is empty.
    explicit SoundFile(const std::filesystem::path &file, const std::string &displayName = {});
    ~SoundFile();

    SoundFile(const SoundFile &) = delete;
    SoundFile &operator=(const SoundFile &) = delete;

    const std::filesystem::path &path() const { return path_; }
    long frames() const { return frames_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }

    // Moves the read position to `frame` (0..frames()). False when it cannot.
    bool seek(long frame);
    // Reads up to `count` frames into `out` (room for count × channels()
    // samples) and returns the number of frames read; 0 at the end.
    long read(std::int16_t *out, long count);

private:
    std::filesystem::path path_;
    sf_private_tag *file_ = nullptr;
    long frames_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    // Float samples are read through this buffer and scaled.
    bool floats_ = false;
    std::vector<float> floatChunk_;
};
