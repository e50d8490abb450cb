/*
 * Builds a mono 16-bit PCM wave file in memory and trims quiet ends off a sample buffer; the two
 * functions share nothing but kSampleRate.
 */
#include "authoring/wave_file.h"
#include "authoring/little_endian.h"

#include <algorithm>
#include <cstdlib>

QByteArray EncodeWave(const QVector<qint16> &samples)
{
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.append("RIFF", 4);
    // The RIFF size counts the bytes after this field: the 36 header bytes still to come plus the
    // data, so 1000 samples give 2036.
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
    if (first < 0)
        return {};
    // The margins are clamped to the buffer: 100 samples that are loud from 10 to 90, with 20 kept
    // on either side, keep 0 to 99.
    first = std::max<qsizetype>(0, first - before);
    last = std::min<qsizetype>(samples.size() - 1, last + after);
    return samples.mid(first, last - first + 1);
}
