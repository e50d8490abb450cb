#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <stdexcept>

inline constexpr int kSampleRate = 22050;

struct WaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The samples of a mono 16-bit wave file (several channels are mixed down),
// read with libsndfile. Throws WaveError when the file cannot be read or its
// rate is not 22050 Hz.
QVector<qint16> ReadWave(const QString &fileName);

// The bytes of a mono 16-bit PCM wave file at 22050 Hz: the 44-byte header
// and the samples, nothing else.
QByteArray EncodeWave(const QVector<qint16> &samples);

// `samples` without the quiet lead-in and tail: cut to the first and last
// sample louder than `threshold`, keeping `before` samples in front and
// `after` behind so that soft onsets and endings stay whole.
QVector<qint16> TrimSilence(const QVector<qint16> &samples, int threshold, int before, int after);
