#include "base/text/Iso8601.h"
#include "support/TestText.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Local time is Berlin's in these tests: CET (+01:00) in winter, CEST (+02:00) from
// 2023-03-26 02:00 to 2023-10-29 03:00.
class Iso8601 : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedTz = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            qputenv("TZ", m_savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }

    static DateTimeValue local(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
    {
        return DateTimeFromQt(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime));
    }
    static qint64 instant(const QString& isoText)
    {
        return QDateTime::fromString(isoText, Qt::ISODateWithMs).toMSecsSinceEpoch();
    }

private:
    QByteArray m_savedTz;
    bool m_hadTz = false;
};
} // namespace

TEST_F(Iso8601, DayCountValues)
{
    struct Case {
        double value;
        QDateTime dateTime;
    };
    const Case cases[] = {
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)},
        {1.5, QDateTime(QDate(1899, 12, 31), QTime(12, 0), Qt::UTC)},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC)},
        {45000.25, QDateTime(QDate(2023, 3, 15), QTime(6, 0), Qt::UTC)},
        {45000.0 + 1.0 / 86400000.0 * 123, QDateTime(QDate(2023, 3, 15), QTime(0, 0, 0, 123), Qt::UTC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DateTimeToQt(c.value, Qt::UTC), c.dateTime);
        EXPECT_NEAR(DateTimeFromQt(c.dateTime), c.value, 1e-9);
    }
    // A fraction a hair below midnight rounds to the next day, not to a 24th hour.
    EXPECT_EQ(DateTimeToQt(0.9999999999, Qt::UTC), QDateTime(QDate(1899, 12, 31), QTime(0, 0), Qt::UTC));
}

TEST_F(Iso8601, ReadsTextIntoLocalTime)
{
    struct Case {
        const char* text;
        QDateTime expectedLocal;
    };
    const Case cases[] = {
        {"2023-03-26T00:30:00Z", QDateTime(QDate(2023, 3, 26), QTime(1, 30), Qt::LocalTime)},
        {"2023-03-26T01:30:00Z", QDateTime(QDate(2023, 3, 26), QTime(3, 30), Qt::LocalTime)},
        {"2023-01-01T12:00:00", QDateTime(QDate(2023, 1, 1), QTime(12, 0), Qt::LocalTime)}, // no zone: local
        {"2023-07-01T12:00:00.5+02:00", QDateTime(QDate(2023, 7, 1), QTime(12, 0, 0, 500), Qt::LocalTime)},
        {"2023-07-01T10:00:00-00:30", QDateTime(QDate(2023, 7, 1), QTime(12, 30), Qt::LocalTime)},
        {"2023-01-01T12:00:00.1239Z", QDateTime(QDate(2023, 1, 1), QTime(13, 0, 0, 124), Qt::LocalTime)},
        {"2022-12-31T24:00:00Z", QDateTime(QDate(2023, 1, 1), QTime(1, 0), Qt::LocalTime)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = false;
        const DateTimeValue value = TIso8601::DateTimeFromIso8601(u(c.text), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(DateTimeToQt(value, Qt::LocalTime), c.expectedLocal);
    }
    for (const char* bad :
         {"2023-13-01T00:00:00", "yesterday", "2023-03-26 01:30", "", "2023-02-30T00:00:00Z"}) {
        SCOPED_TRACE(bad);
        bool ok = true;
        EXPECT_EQ(TIso8601::DateTimeFromIso8601(u(bad), &ok), 0.0);
        EXPECT_FALSE(ok);
    }
}

TEST_F(Iso8601, WritesLocalTextWithTheOffsetOfThatDay)
{
    EXPECT_EQ(TIso8601::DateTimeToIso8601(local(2023, 1, 15, 10, 0)), u("2023-01-15T10:00:00.000+01:00"));
    EXPECT_EQ(TIso8601::DateTimeToIso8601(local(2023, 7, 15, 10, 0, 5, 7)),
              u("2023-07-15T10:00:05.007+02:00"));
    EXPECT_EQ(
        TIso8601::UtcDateTimeToIso8601(DateTimeFromQt(QDateTime(QDate(2023, 7, 15), QTime(8, 0), Qt::UTC))),
        u("2023-07-15T08:00:00.000Z"));
}

TEST_F(Iso8601, RoundTripAcrossDaylightSavingKeepsTheInstant)
{
    // Instants just before and after both changes, written in several offsets.
    const char* const texts[] = {
        "2023-03-26T01:59:59.000+01:00", "2023-03-26T03:00:00.000+02:00", "2023-03-26T00:30:00.000Z",
        "2023-03-26T01:30:00.000Z",      "2023-03-25T12:00:00.000-05:00", "2023-10-29T01:59:00.000+02:00",
        "2023-10-29T03:00:00.000+01:00", "2023-10-29T05:00:00.000Z",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        bool ok = false;
        const DateTimeValue value = TIso8601::DateTimeFromIso8601(u(text), &ok);
        ASSERT_TRUE(ok);
        const QString written = TIso8601::DateTimeToIso8601(value);
        EXPECT_EQ(instant(written), instant(u(text))) << written.toStdString();
        EXPECT_DOUBLE_EQ(TIso8601::DateTimeFromIso8601(written), value);
        // Through UTC as well.
        const QString utcText = TIso8601::UtcDateTimeToIso8601(TIso8601::ToUtc(value));
        EXPECT_TRUE(utcText.endsWith(QLatin1Char('Z')));
        EXPECT_EQ(instant(utcText), instant(u(text)));
    }
    // The hour before and after the spring change differ by one hour of real time, not three.
    const DateTimeValue before = TIso8601::DateTimeFromIso8601(u("2023-03-26T01:30:00+01:00"));
    const DateTimeValue after = TIso8601::DateTimeFromIso8601(u("2023-03-26T03:30:00+02:00"));
    EXPECT_NEAR((TIso8601::ToUtc(after) - TIso8601::ToUtc(before)) * 24.0, 1.0, 1e-9);
}

TEST_F(Iso8601, UtcConversionsUseTheOffsetOfTheValueNotOfToday)
{
    struct Case {
        DateTimeValue localValue;
        QDateTime utc;
    };
    const Case cases[] = {
        {local(2023, 1, 1, 12, 0), QDateTime(QDate(2023, 1, 1), QTime(11, 0), Qt::UTC)},
        {local(2023, 7, 1, 12, 0), QDateTime(QDate(2023, 7, 1), QTime(10, 0), Qt::UTC)},
        {local(2023, 3, 26, 3, 0), QDateTime(QDate(2023, 3, 26), QTime(1, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DateTimeToQt(TIso8601::ToUtc(c.localValue), Qt::UTC), c.utc);
        EXPECT_NEAR(TIso8601::FromUtc(DateTimeFromQt(c.utc)), c.localValue, 1e-9);
    }
    const qint64 now = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch();
    EXPECT_NEAR(double(DateTimeToQt(TIso8601::UtcNow(), Qt::UTC).toMSecsSinceEpoch()), double(now), 2000.0);
}
