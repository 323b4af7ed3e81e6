/*
 * Reads and writes ISO 8601 date-time text and shifts values between local time and UTC, with
 * every path going through QDateTime and the DateTimeValue conversions. Parsing matches one
 * regular expression and builds a QDateTime at the stated offset, or in local time when there is
 * none. It then turns that into local time before making a value. Writing formats the local or UTC
 * reading and appends the offset.
 */
#include "base/text/Iso8601.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {
// Years below zero get a leading minus and then the absolute year, padded to at least four digits.
QString dateTimeText(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString text = d.year() < 0 ? QStringLiteral("-") : QString();
    text += QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", std::abs(d.year()), d.month(), d.day(),
                              t.hour(), t.minute(), t.second(), t.msec());
    return text;
}

// The offset is cut to whole minutes: -5400 seconds gives 90 minutes, so "-01:30".
QString offsetText(int seconds)
{
    if (seconds == 0)
        return QStringLiteral("Z");
    const int minutes = std::abs(seconds) / 60;
    return QString::asprintf("%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
}
} // namespace

DateTimeValue TIso8601::DateTimeFromIso8601(const QString& value, bool* ok)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(-?)(\\d{4,})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?(Z|[+-]"
                       "\\d{2}:\\d{2})?\\s*$"));
    if (ok)
        *ok = false;
    const QRegularExpressionMatch m = pattern.match(value);
    if (!m.hasMatch())
        return 0;
    // Group 1 holds the optional minus, so "-0044-03-15T..." gives year -44.
    const int year = m.captured(2).toInt() * (m.captured(1).isEmpty() ? 1 : -1);
    const QDate date(year, m.captured(3).toInt(), m.captured(4).toInt());
    const int hour = m.captured(5).toInt();
    const int minute = m.captured(6).toInt();
    const int second = m.captured(7).toInt();
    const bool endOfDay = hour == 24 && minute == 0 && second == 0; // "24:00:00" is the next midnight
    // The fraction is padded or cut to three digits: ".5" gives 500 ms and ".1234" gives 123 ms.
    const QString fraction = (m.captured(8) + QStringLiteral("000")).left(3);
    QTime time(endOfDay ? 0 : hour, minute, second, fraction.toInt());
    if (!date.isValid() || !time.isValid())
        return 0;
    // Fractions beyond the millisecond round to the nearest one.
    qint64 extraMs = 0;
    // The fourth fraction digit decides: ".1235" gives 123 ms plus one, so 124 ms.
    if (m.captured(8).size() > 3 && m.captured(8).at(3) >= QLatin1Char('5'))
        extraMs = 1;

    const QString zone = m.captured(9);
    QDateTime dt;
    if (zone.isEmpty()) {
        dt = QDateTime(date, time, Qt::LocalTime);
    } else {
        int offset = 0;
        if (zone != QLatin1String("Z")) {
            // "+05:30" gives (5 * 60 + 30) * 60 = 19800 seconds.
            offset = (zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt()) * 60;
            if (zone.startsWith(QLatin1Char('-')))
                offset = -offset;
        }
        dt = QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    // The extra day and millisecond are added after the zone is set, so "24:00:00" on a month's
    // last day becomes midnight on the first of the next month.
    if (endOfDay)
        dt = dt.addDays(1);
    // Converting to local time makes text with an offset yield the local wall-clock reading that
    // the value stores.
    dt = dt.addMSecs(extraMs).toLocalTime();
    if (!dt.isValid())
        return 0;
    if (ok)
        *ok = true;
    return DateTimeFromQt(dt);
}

QString TIso8601::DateTimeToIso8601(DateTimeValue value)
{
    const QDateTime dt = DateTimeToQt(value, Qt::LocalTime);
    return dateTimeText(dt) + offsetText(dt.offsetFromUtc());
}

QString TIso8601::UtcDateTimeToIso8601(DateTimeValue value)
{
    return dateTimeText(DateTimeToQt(value, Qt::UTC)) + QStringLiteral("Z");
}

DateTimeValue TIso8601::UtcNow()
{
    return DateTimeFromQt(QDateTime::currentDateTimeUtc());
}

DateTimeValue TIso8601::ToUtc(DateTimeValue value)
{
    return DateTimeFromQt(DateTimeToQt(value, Qt::LocalTime).toUTC());
}

DateTimeValue TIso8601::FromUtc(DateTimeValue value)
{
    return DateTimeFromQt(DateTimeToQt(value, Qt::UTC).toLocalTime());
}
