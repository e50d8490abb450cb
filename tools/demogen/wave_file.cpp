/*
 * Reads, writes and trims 16-bit mono sound at 22050 Hz. ReadWave opens files through libsndfile,
 * refuses other rates and mixes all channels into one; EncodeWave writes a bare 44-byte header and
 * the samples; TrimSilence cuts quiet ends.
 */
#include "demogen/wave_file.h"
#include "demogen/little_endian.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

QVector<qint16> ReadWave(const QString &fileName)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(fileName.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file)
        throw WaveError((fileName + QStringLiteral(": cannot be read as a wave file: ")).toStdString() +
                        sf_strerror(nullptr));
    if (info.samplerate != kSampleRate || info.channels < 1) {
        sf_close(file);
        throw WaveError((fileName + QStringLiteral(": expected 22050 Hz, found %1 Hz").arg(info.samplerate)).toStdString());
    }
    // Room for every interleaved frame; sf_readf_short may read fewer, so only the count it
    // returns sizes the result.
    std::vector<short> frames(std::size_t(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(file, frames.data(), info.frames);
    sf_close(file);
    QVector<qint16> samples(read);
    for (sf_count_t i = 0; i < read; ++i) {
        int sum = 0;
        for (int c = 0; c < info.channels; ++c)
            sum += frames[std::size_t(i * info.channels + c)];
        // Channels are averaged with integer division, rounding toward zero: left 3 and right -4
        // give 0.
        samples[i] = qint16(sum / info.channels);
    }
    return samples;
}

namespace {

} // namespace

QByteArray EncodeWave(const QVector<qint16> &samples)
{
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.append("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", the 24-byte fmt chunk and
    // the 8-byte data header, so 36 plus the data; 100 samples give 236 here and a 244-byte file.
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);                 // PCM
    put16(out, 1);                 // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);   // bytes per second
    put16(out, 2);                 // bytes per frame
    put16(out, 16);                // bits per sample
    out.append("data", 4);
    put32(out, dataBytes);
    for (qint16 s : samples)
        put16(out, quint16(s));
    return out;
}

QVector<qint16> TrimSilence(const QVector<qint16> &samples, int threshold, int before, int after)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        if (std::abs(int(samples[i])) > threshold) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A list with no sample louder than the threshold, an empty list included, comes back empty.
    if (first < 0)
        return {};
    // The margins stop at the list's ends: loud samples at 2 and 4 of 7 with before 1 and after 3
    // keep samples 1 to 6.
    first = std::max<qsizetype>(0, first - before);
    last = std::min<qsizetype>(samples.size() - 1, last + after);
    return samples.mid(first, last - first + 1);
}
