#include "authoring/recording_joiner.h"

#include <algorithm>
#include <cmath>

JoinedRecording JoinRecordings(const QVector<QVector<qint16>> &words, int pause)
{
    JoinedRecording joined;
    joined.samples.fill(0, kSegmentOneStart);
    for (const QVector<qint16> &word : words) {
        joined.samples += word;
        joined.samples += QVector<qint16>(pause, 0);
        joined.ends << joined.samples.size();
    }
    return joined;
}

AudibleSpan FindAudible(const std::vector<float> &samples, float level)
{
    AudibleSpan span;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > level) {
            if (span.first < 0)
                span.first = qsizetype(i);
            span.last = qsizetype(i);
        }
    }
    return span;
}

QVector<qint16> CutToWord(const std::vector<float> &samples, float gain)
{
    // The level is judged after the gain, as the learner hears it.
    const AudibleSpan span = FindAudible(samples, kAudibleLevel / std::max(gain, 1e-6f));
    if (span.first < 0)
        return {};
    const qsizetype from = std::max<qsizetype>(0, span.first - kLeadIn);
    const qsizetype to = std::min<qsizetype>(qsizetype(samples.size()) - 1, span.last + kLeadOut);
    // A recording that is heard from its very start gets the silence it
    // lacks, so that every word starts the same short moment into its
    // segment.
    QVector<qint16> out(kLeadIn - (span.first - from), 0);
    out.reserve(kLeadIn + (to - span.first) + 1);
    for (qsizetype i = from; i <= to; ++i) {
        const float v = std::clamp(samples[std::size_t(i)] * gain, -1.0f, 1.0f);
        out << qint16(std::lround(v * 32767.0f));
    }
    return out;
}
