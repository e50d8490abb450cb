#include "support/fake_media_player.h"

#include <QTest>

#include <gtest/gtest.h>

// The widget tests rely on the fake keeping the real player's order: the
// notice of a play arrives after the play call, from the event loop, and
// never from a player that is gone.
TEST(FakeMediaPlayer, RecordsCallsAndQueuesTheNoticeLikeTheRealPlayer)
{
    int notices = 0;
    auto player = std::make_unique<FakeMediaPlayer>();
    player->fileLength = 5000;
    player->onNotify = [&notices] { ++notices; };

    player->open("RUSSIAN/Unit02/sounds/chap07.wav");
    player->setTimeFormatSamples();
    EXPECT_EQ(player->length(), 5000);
    player->play(45, 1200, {.wait = true, .notify = true});
    EXPECT_EQ(notices, 0);
    QTest::qWait(10);
    EXPECT_EQ(notices, 1);

    player->play(1200, 2000, {.wait = true, .notify = true});
    player->stop();
    player->close();
    EXPECT_EQ(player->length(), 0);
    EXPECT_EQ(player->calls, (std::vector<std::string>{"open RUSSIAN/Unit02/sounds/chap07.wav", "setTimeFormatSamples",
                                                        "play 45 1200 wait notify", "play 1200 2000 wait notify",
                                                        "stop", "close"}));
    // The second play's notice is still queued; it goes with the player.
    player.reset();
    QTest::qWait(10);
    EXPECT_EQ(notices, 1);

    FakeMediaPlayer failing;
    failing.openError = "The sound file \"x.wav\" does not exist.";
    EXPECT_THROW(failing.open("x.wav"), MediaError);
    EXPECT_FALSE(failing.isOpen());
    EXPECT_EQ(failing.calls, std::vector<std::string>{"open x.wav"});
}
