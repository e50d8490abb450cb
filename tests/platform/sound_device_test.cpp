/*
 * Tests soundDeviceWorks three ways: it succeeds against the private test server, fails within two
 * seconds when the server socket does not exist, and fails near its given time limit when a server
 * accepts but never answers.
 */
#include "platform/sound_device.h"
#include "sound_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using Clock = std::chrono::steady_clock;

TEST(SoundDevice, WorksWhenTheServerTakesAStream)
{
    // Skipped unless this variable marks a private sound server.
    if (!std::getenv("VOCARAMA_SOUND_SERVER"))
        GTEST_SKIP() << "no private sound server: run the suite through bin/test";
    EXPECT_TRUE(soundDeviceWorks());
}

TEST(SoundDevice, FailsQuicklyWithoutAServer)
{
    soundtest::EnvOverride server("PULSE_SERVER", "unix:/nonexistent/vocarama/pulse/native");
    const auto start = Clock::now();
    EXPECT_FALSE(soundDeviceWorks());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST(SoundDevice, GivesUpOnAServerThatNeverAnswers)
{
    soundtest::MuteServer mute;
    ASSERT_TRUE(mute.ok());
    soundtest::EnvOverride server("PULSE_SERVER", mute.address());
    const auto start = Clock::now();
    // The 500 ms limit bounds the wait, and the 1500 ms check below leaves margin for setup and
    // teardown.
    EXPECT_FALSE(soundDeviceWorks(std::chrono::milliseconds(500)));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
}
