#include "ui/common/Waiting.h"

#include "platform/core/WaitUnit.h"
#include "ui/common/AppGlobals.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// A "second" is 20 ms in the tests.
class WaitingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(WaitUnit::secondMs(), 20);
        myabort = 0;
    }
    void TearDown() override { myabort = 0; }
};

TEST_F(WaitingTest, LastsTheSecondsAskedAndKeepsEventsRunning)
{
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    for (int seconds : {1, 3, 5}) {
        SCOPED_TRACE(seconds);
        ticks = 0;
        QElapsedTimer clock;
        clock.start();
        PauseSoftware(seconds);
        const qint64 took = clock.elapsed();
        EXPECT_GE(took, seconds * 20);
        EXPECT_LT(took, seconds * 1000); // the configured "second", not a real one
        EXPECT_GT(ticks, 0);             // the window's timers kept running
    }
}

TEST_F(WaitingTest, ReturnsEarlyWhenAbortIsSetDuringTheWait)
{
    QTimer::singleShot(60, [] { myabort = 1; });
    QElapsedTimer clock;
    clock.start();
    PauseSoftware(3000); // a minute: only the abort ends it
    EXPECT_GE(clock.elapsed(), 55);
    EXPECT_LT(clock.elapsed(), 3000 * WaitUnit::secondMs()); // not the whole wait
    EXPECT_EQ(myabort, 1);
}

TEST_F(WaitingTest, ReturnsAtOnceWithoutEventsWhileAborted)
{
    myabort = 1;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    WaitUnit::setSecondMs(60000); // a wait that did not return at once would take a minute
    QElapsedTimer clock;
    clock.start();
    PauseSoftware(1);
    EXPECT_LT(clock.elapsed(), 60000);
    WaitUnit::setSecondMs(20);
    EXPECT_FALSE(ran);
    myabort = 0;
    // The stray timer runs at the next turn of events, while `ran` is alive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 30000));
}

TEST_F(WaitingTest, ZeroOrNegativeSecondsEndAtOnce)
{
    WaitUnit::setSecondMs(60000); // a wait that did not end at once would take a minute
    QElapsedTimer clock;
    clock.start();
    PauseSoftware(0);
    PauseSoftware(-3);
    EXPECT_LT(clock.elapsed(), 60000);
    WaitUnit::setSecondMs(20);
}

TEST_F(WaitingTest, WaitUntilOrAbortTellsDoneFromAbortAndTimeout)
{
    bool done = false;
    QTimer::singleShot(30, [&] { done = true; });
    EXPECT_TRUE(WaitUntilOrAbort([&] { return done; }));

    done = false;
    QTimer::singleShot(30, [] { myabort = 1; });
    EXPECT_FALSE(WaitUntilOrAbort([&] { return done; }));
    myabort = 0;

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(WaitUntilOrAbort([&] { return done; }, 2));
    EXPECT_GE(clock.elapsed(), 35);
}
} // namespace
