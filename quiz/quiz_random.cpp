/*
 * Steps a linear congruential seed and maps its high bits onto 1..n; utcTimeOfDay reads the UTC
 * milliseconds since midnight.
 */
#include "quiz/quiz_random.h"

#include <QDateTime>
#include <QTime>

int QuizRandom::draw(int n)
{
    seed_ = seed_ * 134775813u + 1u;
    const std::uint64_t product = static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n);
    return 1 + static_cast<int>(product >> 32);
}

std::uint32_t QuizRandom::utcTimeOfDay()
{
    return static_cast<std::uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}
