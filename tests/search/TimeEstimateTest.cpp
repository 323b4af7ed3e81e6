/*
 * Checks TimeEstimate in two parts. text() turns a seconds count into an "Estimated time" line:
 * whole seconds below sixty, and minutes with one decimal from sixty up, always with a point as
 * the decimal mark. add() takes one request's duration in milliseconds and returns the duration it
 * will use from then on. secondsLeft(n) scales that duration by the n requests still to run. The
 * tests call add before secondsLeft and pass its result to text.
 */
#include "search/TimeEstimate.h"

#include "support/QStringPrinter.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TimeEstimateText, SecondsBelowAMinuteElseMinutes)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // 59.6 rounds to 60 but stays in seconds because the input is below 60, while 60 itself
    // switches to minutes; 5625 s is 93.75 min, shown as 93.8.
    const Case cases[] = {
        {0, "Estimated time: 0 secs"},     {18, "Estimated time: 18 secs"},
        {0.4, "Estimated time: 0 secs"},   {59.4, "Estimated time: 59 secs"},
        {59.6, "Estimated time: 60 secs"}, {60, "Estimated time: 1.0 mins"},
        {198, "Estimated time: 3.3 mins"}, {5625, "Estimated time: 93.8 mins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeEstimate::text(c.seconds), QString::fromUtf8(c.text));
    }
}

TEST(TimeEstimateText, PointWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default so it can be restored afterwards; a
    // German locale writes 3,3, so a comma here would show that text() followed the default
    // locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TimeEstimate::text(198), QStringLiteral("Estimated time: 3.3 mins"));
    QLocale::setDefault(saved);
}

TEST(TimeEstimate, FirstThreeOwnThenSmoothed)
{
    struct Step {
        qint64 ms;
        double used;
    };
    // 1000, 2000, 3000 count alone; then (4000+1000+2000+3000)/4 = 2500 replaces the newest,
    // (8000+2000+3000+2500)/4 = 3875.
    const std::vector<Step> steps = {{1000, 1000}, {2000, 2000}, {3000, 3000}, {4000, 2500}, {8000, 3875}};
    TimeEstimate e;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ms);
        EXPECT_DOUBLE_EQ(e.add(s.ms), s.used);
    }
}

TEST(TimeEstimate, SpecimenRuns)
{
    TimeEstimate ten;
    ten.add(2000);
    // One 2000 ms request times 9 left is 18 s; the 99 left below gives 198 s, which is 3.3 min.
    EXPECT_EQ(TimeEstimate::text(ten.secondsLeft(10 - 1)), QStringLiteral("Estimated time: 18 secs"));
    TimeEstimate hundred;
    hundred.add(2000);
    EXPECT_EQ(TimeEstimate::text(hundred.secondsLeft(100 - 1)), QStringLiteral("Estimated time: 3.3 mins"));
}

TEST(TimeEstimate, InstantRequestsNeverGoNegative)
{
    // A request that fails at once takes 0 ms; it must not leave the empty marks in the mean.
    TimeEstimate e;
    // The zeros fill the first three slots and then smooth to 0; the 400 is then averaged with
    // three zeros, so every value used stays at or above 0.
    for (qint64 ms : {0, 0, 0, 0, 0, 400}) {
        SCOPED_TRACE(ms);
        EXPECT_GE(e.add(ms), 0.0);
        EXPECT_EQ(TimeEstimate::text(e.secondsLeft(5)).left(16), QStringLiteral("Estimated time: "));
        EXPECT_FALSE(TimeEstimate::text(e.secondsLeft(5)).contains(QLatin1Char('-')));
    }
    EXPECT_DOUBLE_EQ(e.add(0), (0 + 0 + 0 + 100.0) / 4); // 0,0,0 -> mean 0 kept; 400 -> 100
}

} // namespace
