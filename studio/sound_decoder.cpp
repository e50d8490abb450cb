/*
 * Reads sound files through libsndfile, mixes them to one channel, resamples them with libsoxr and
 * measures EBU R128 loudness with libebur128. DecodeSound and SoundProblem share open(), so both
 * refuse the same files with the same messages. Resample and LoudnessGain work on the mono samples
 * DecodeSound returns, and every failure is thrown as a SoundError.
 */
#include "studio/sound_decoder.h"

#include <QFile>
#include <QFileInfo>

#include <ebur128.h>
#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kSilentLufs = -60.0;

struct SndCloser {
    void operator()(SNDFILE *f) const { sf_close(f); }
};
using SndFile = std::unique_ptr<SNDFILE, SndCloser>;

// Checks the path before libsndfile sees it, then the header. The channel count must be at least 1
// because DecodeSound uses it as a divisor and a buffer multiplier.
SndFile open(const QString &path, SF_INFO &info)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw SoundError("the file is missing");
    if (!file.isFile())
        throw SoundError("not a regular file");
    info = SF_INFO{};
    SndFile f(sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!f)
        throw SoundError(sf_strerror(nullptr));
    if (info.channels < 1 || info.samplerate < 1000 || info.samplerate > 768000)
        throw SoundError("expected one or more channels at a rate of 1000 to 768000 Hz");
    return f;
}

} // namespace

DecodedSound DecodeSound(const QString &path)
{
    SF_INFO info;
    SndFile f = open(path, info);
    DecodedSound sound;
    sound.rate = info.samplerate;
    std::vector<float> frames(std::size_t(4096) * std::size_t(info.channels));
    for (;;) {
        const sf_count_t read = sf_readf_float(f.get(), frames.data(), 4096);
        if (read <= 0)
            break;
        // Each frame is mixed by averaging its channels: a stereo frame of 0.5 and -0.1 gives 0.2.
        // A non-finite average becomes 0, so gain and resampling stay finite.
        for (sf_count_t i = 0; i < read; ++i) {
            float sum = 0;
            for (int c = 0; c < info.channels; ++c)
                sum += frames[std::size_t(i * info.channels + c)];
            const float v = sum / float(info.channels);
            sound.samples.push_back(std::isfinite(v) ? v : 0.0f);
        }
    }
    // The read loop ends on a short read both at the end of the file and on an error, so the
    // handle's error state tells the two apart.
    if (sf_error(f.get()) != SF_ERR_NO_ERROR)
        throw SoundError(sf_strerror(f.get()));
    return sound;
}

QString SoundProblem(const QString &path)
{
    try {
        SF_INFO info;
        open(path, info);
        return {};
    } catch (const SoundError &e) {
        return QString::fromUtf8(e.what());
    }
}

std::vector<float> Resample(const std::vector<float> &samples, int from, int to)
{
    if (from == to || samples.empty())
        return samples;
    const double ratio = double(to) / from;
    // The buffer holds the scaled length plus 16 samples of slack. For 1000 samples from 22050 to
    // 48000 Hz that is ceil(2176.87) + 16 = 2193. It is then cut to the count soxr reports in
    // `done`.
    std::vector<float> out(std::size_t(std::ceil(samples.size() * ratio)) + 16);
    std::size_t done = 0;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_error_t error = soxr_oneshot(from, to, 1, samples.data(), samples.size(), nullptr, out.data(), out.size(),
                                            &done, nullptr, &quality, nullptr);
    if (error)
        throw SoundError(std::string("resampling failed: ") + error);
    out.resize(done);
    return out;
}

float LoudnessGain(const std::vector<float> &samples, int rate, double targetLufs, float peakLimit)
{
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::fabs(v));
    if (peak <= 0 || samples.empty())
        return 1.0f;
    std::unique_ptr<ebur128_state, void (*)(ebur128_state *)> state(ebur128_init(1, (unsigned long)rate, EBUR128_MODE_I),
                                                                    [](ebur128_state *s) { ebur128_destroy(&s); });
    if (!state)
        throw SoundError("the loudness meter cannot start");
    // The meter measures in blocks of 400 ms: a shorter word is measured
    // said again and again for that long, which is as loud as once.
    const std::size_t block = std::size_t(rate) * 4 / 10;
    std::size_t fed = 0;
    // The whole recording is fed at least once. At 48000 Hz a block is 19200 samples, so a
    // 5000-sample word is fed four times (20000 samples).
    do {
        ebur128_add_frames_float(state.get(), samples.data(), samples.size());
        fed += samples.size();
    } while (fed < block);
    double loudness = -HUGE_VAL;
    if (ebur128_loudness_global(state.get(), &loudness) != EBUR128_SUCCESS)
        loudness = -HUGE_VAL;
    // Quieter than -60 LUFS is a microphone left off, not a word: it is
    // left as it is (and found silent), not raised by 40 dB and more.
    if (!std::isfinite(loudness) || loudness < kSilentLufs)
        return 1.0f;
    // The loudness gap in dB becomes an amplitude factor. At -30 LUFS with a -20 target that is
    // 10^(10/20) ≈ 3.16. With a peak of 0.5, the limit 0.89 / 0.5 = 1.78 is smaller and wins.
    const float gain = float(std::pow(10.0, (targetLufs - loudness) / 20.0));
    return std::min(gain, peakLimit / peak);
}
