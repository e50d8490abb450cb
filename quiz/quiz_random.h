#pragma once

#include <cstdint>
#include <functional>

// The quiz's random numbers: one generator, seeded from the time of day
// when it is made and drawn on from there, so that draws made in quick
// succession differ as much as draws made far apart.
class QuizRandom {
public:
    // Milliseconds since midnight, universal time.
    using Clock = std::function<std::uint32_t()>;

    // Seeded once, from `now`.
    explicit QuizRandom(const Clock &now = utcTimeOfDay) : seed_(now()) {}

    // A number in 1..n (n >= 1): seed = seed x 134775813 + 1 (modulo 2^32),
    // then 1 + the high half of seed x n.
    int draw(int n);

    static std::uint32_t utcTimeOfDay();

private:
    std::uint32_t seed_;
};
