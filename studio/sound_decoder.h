#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

struct SoundError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A recording decoded to one channel of floating-point samples (full scale
// ±1), at its own rate.
struct DecodedSound {
    std::vector<float> samples;
    int rate = 0;
};

// Any recording libsndfile reads (WAV, FLAC, Ogg Vorbis, MP3; integer or
// floating-point samples), its channels mixed to one. Throws SoundError
// naming what is wrong; a named pipe or other non-file is refused unopened.
DecodedSound DecodeSound(const QString &path);

// What keeps `path` from being decoded, or empty when it can be (the file
// is opened and its header read, nothing more).
QString SoundProblem(const QString &path);

// The samples at `to` Hz (libsoxr, high quality); the same samples when the
// rates are equal.
std::vector<float> Resample(const std::vector<float> &samples, int from, int to);

// The gain that brings the recording to `targetLufs` of EBU R128 integrated
// loudness (a recording shorter than the meter's 400 ms block measured as if
// repeated for that long), held so that its peak stays below `peakLimit`.
// 1 for a silent recording, and for one quieter than -60 LUFS.
float LoudnessGain(const std::vector<float> &samples, int rate, double targetLufs = -20.0, float peakLimit = 0.89f);
