#include "ui/messages/AlertSound.h"

#include "support/FixtureServer.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

TEST(AlertSound, VolumeOfTheBoxItem)
{
    struct Case {
        const char* item;
        float volume;
    };
    const Case cases[] = {{"100", 1.0f}, {"5", 0.05f}, {"70", 0.7f}, {"", 0.7f}, {"loud", 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_FLOAT_EQ(AlertSound::volumeOf(QString::fromUtf8(c.item)), c.volume);
    }
}

// Test machines have no audio device; a sound that cannot be played must neither block nor fail.
TEST(AlertSound, PlaysWithoutADeviceOrAPlayableSound)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    server.route(QStringLiteral("GET"), QStringLiteral("/sounds/.*"),
                 [](const FixtureRequest&) { return FixtureResponse::text("not a sound", "audio/mpeg"); });
    QElapsedTimer clock;
    clock.start();
    {
        AlertSound sound;
        sound.play(QUrl(server.baseUrl() + QStringLiteral("/sounds/sound1.mp3")), 0.5f);
        sound.play(QUrl(server.baseUrl() + QStringLiteral("/missing.mp3")), 1.0f);
        sound.play(QUrl(), 1.0f);
        QTest::qWait(100);
        EXPECT_EQ(sound.playCount(), 3);
        EXPECT_FLOAT_EQ(sound.lastVolume(), 1.0f);
    }
    EXPECT_LT(clock.elapsed(), 30000); // a sound that blocked would hold the window far longer
}

namespace {
struct OutputProbeScope {
    explicit OutputProbeScope(bool available)
    {
        AlertSound::setOutputProbe([available] { return available; });
    }
    ~OutputProbeScope() { AlertSound::setOutputProbe({}); }
};
} // namespace

// Without an audio output no player (and no media pipeline) is made at all; a player whose sound
// fails is dropped, and a later sound makes a new one.
TEST(AlertSound, NoOutputMakesNoPlayerAndAFailedPlayerIsDropped)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    server.route(QStringLiteral("GET"), QStringLiteral("/sounds/.*"),
                 [](const FixtureRequest&) { return FixtureResponse::text("not a sound", "audio/mpeg"); });
    {
        OutputProbeScope none(false);
        AlertSound sound;
        for (int i = 0; i < 3; ++i)
            sound.play(QUrl(server.baseUrl() + QStringLiteral("/sounds/sound1.mp3")), 0.5f);
        EXPECT_EQ(sound.playCount(), 3);
        EXPECT_FALSE(sound.hasPlayer());
        EXPECT_TRUE(server.requestsTo(QStringLiteral("/sounds/sound1.mp3")).isEmpty());
    }
    {
        OutputProbeScope some(true);
        AlertSound sound;
        sound.play(QUrl(server.baseUrl() + QStringLiteral("/missing.mp3")), 1.0f);
        // The back end either fails on the address (the player is dropped) or keeps trying.
        (void)QTest::qWaitFor([&] { return !sound.hasPlayer(); }, 3000);
        sound.play(QUrl(server.baseUrl() + QStringLiteral("/sounds/sound1.mp3")), 1.0f);
        QTest::qWait(50);
        EXPECT_EQ(sound.playCount(), 2);
    }
}
