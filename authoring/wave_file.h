#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

inline constexpr int kSampleRate = 22050;

// The bytes of a mono 16-bit PCM wave file at 22050 Hz: the 44-byte header
// and the samples, nothing else.
QByteArray EncodeWave(const QVector<qint16> &samples);

// `samples` without the quiet lead-in and tail: cut to the first and last
// sample louder than `threshold`, keeping `before` samples in front and
// `after` behind so that soft onsets and endings stay whole.
QVector<qint16> TrimSilence(const QVector<qint16> &samples, int threshold, int before, int after);
