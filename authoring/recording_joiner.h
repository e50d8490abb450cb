#pragma once

#include <QVector>

#include <vector>

// The scene recordings' layout: the program plays segment 1 from sample 45
// and every later segment from where the one before it ends, so each word
// starts right behind the silence after the word before.
inline constexpr int kRecordingRate = 22050;
inline constexpr int kSegmentOneStart = 45;
// Kept of a recording before its first audible sample and after its last:
// each segment starts at most this much before its word is heard.
inline constexpr int kLeadIn = kRecordingRate * 15 / 1000;
inline constexpr int kLeadOut = kRecordingRate * 60 / 1000;
// Silence behind each word, before the next one.
inline constexpr int kPauseAfterWord = kRecordingRate * 200 / 1000;
inline constexpr int kPauseAfterCover = kRecordingRate * 300 / 1000;
// A sample is audible from this level on (relative to full scale, -40 dBFS).
inline constexpr float kAudibleLevel = 0.01f;

struct JoinedRecording {
    QVector<qint16> samples;
    QVector<qsizetype> ends; // segment ends, in samples
};

// The recordings one after the other: silence up to sample 45, then each
// word and the pause behind it; a segment ends where its pause ends.
JoinedRecording JoinRecordings(const QVector<QVector<qint16>> &words, int pause = kPauseAfterWord);

// The first and last audible sample of `samples` (level above
// kAudibleLevel), or {-1, -1} when nothing is.
struct AudibleSpan {
    qsizetype first = -1, last = -1;
};
AudibleSpan FindAudible(const std::vector<float> &samples, float level = kAudibleLevel);

// A recording cut to its words: from kLeadIn before its first audible sample
// (silence added where the recording has less) to kLeadOut after its last,
// multiplied by `gain` and stored as 16-bit samples (held at full scale).
// Empty when nothing is audible.
QVector<qint16> CutToWord(const std::vector<float> &samples, float gain);
