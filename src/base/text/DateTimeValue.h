#pragma once

#include <QDateTime>

// The program's date-time value: a count of days since 1899-12-30 00:00, the fraction being the
// time of day (0.5 = noon). Before that day the whole part counts back and the fraction still
// counts forward from midnight (-1.25 = 1899-12-29 06:00). The value carries no time zone: the
// caller knows whether it holds local time or UTC.
using DateTimeValue = double;

// The value as a QDateTime in the given zone (Qt::LocalTime or Qt::UTC), to the millisecond.
QDateTime DateTimeToQt(DateTimeValue value, Qt::TimeSpec timeSpec = Qt::LocalTime);
// The wall-clock reading of a QDateTime (in its own zone) as a value.
DateTimeValue DateTimeFromQt(const QDateTime& dateTime);
