/*
 * Converts between day-count values and QDateTime by splitting a value into whole days from the
 * epoch and a fraction of a day in milliseconds.
 */
#include "base/text/DateTimeValue.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
} // namespace

QDateTime DateTimeToQt(DateTimeValue value, Qt::TimeSpec timeSpec)
{
    double days = 0;
    // modf gives both parts the value's sign, and fabs makes the fraction count forward from
    // midnight: -1.25 gives days -1 and 0.25, so 06:00.
    const double fraction = std::fabs(std::modf(value, &days));
    qint64 ms = std::llround(fraction * double(kMsPerDay));
    qint64 wholeDays = qint64(days);
    if (ms >= kMsPerDay) { // a fraction that rounds up to the next midnight
        ms -= kMsPerDay;
        wholeDays += 1;
    }
    return QDateTime(kEpoch.addDays(wholeDays), QTime::fromMSecsSinceStartOfDay(int(ms)), timeSpec);
}

DateTimeValue DateTimeFromQt(const QDateTime& dateTime)
{
    const qint64 days = kEpoch.daysTo(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // For days before the epoch the fraction is subtracted, so 1899-12-29 06:00 gives -1 - 0.25 =
    // -1.25, the inverse of DateTimeToQt.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}
