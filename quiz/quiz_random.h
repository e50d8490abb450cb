#pragma once

#include <cstdint>
#include <functional>

// The quiz's random numbers. Every draw reseeds from the time of day, so two
// draws within one clock tick give the same number and a loop that rejects a
// number simply waits for the clock to move on.
class QuizRandom {
public:
    // Milliseconds since midnight, universal time.
    using Clock = std::function<std::uint32_t()>;

    explicit QuizRandom(Clock clock = utcTimeOfDay) : clock_(std::move(clock)) {}

    // A number in 1..n (n >= 1): seed = time of day in ms, seed = seed x
    // 134775813 + 1 (modulo 2^32), and 1 + the high half of seed x n.
    int draw(int n) const;

    static std::uint32_t utcTimeOfDay();

private:
    Clock clock_;
};
