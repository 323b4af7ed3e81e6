#pragma once

#include "base/text/DateTimeValue.h"

#include <QString>

// Conversions between date-time values and ISO 8601 (XML Schema dateTime) text, and between
// local time and UTC. Local time is the system zone's, with the offset valid at each value.
class TIso8601 {
public:
    // The local date-time that the text denotes: "2023-03-26T01:30:00Z", "...+02:00", or with
    // no zone read as local time; fractions of a second to the millisecond. A malformed text
    // gives 0 and sets *ok to false.
    static DateTimeValue DateTimeFromIso8601(const QString& value, bool* ok = nullptr);
    // A local date-time as "yyyy-MM-ddThh:mm:ss.zzz" and its UTC offset ("+01:00", "Z" at 0).
    static QString DateTimeToIso8601(DateTimeValue value);
    // A date-time in UTC as "yyyy-MM-ddThh:mm:ss.zzzZ".
    static QString UtcDateTimeToIso8601(DateTimeValue value);
    static DateTimeValue UtcNow();
    // The same instant in UTC, and back; each uses the offset in force at that instant.
    static DateTimeValue ToUtc(DateTimeValue value);
    static DateTimeValue FromUtc(DateTimeValue value);
};
