#pragma once

#include <QString>
#include <QtGlobal>

// The time left of a row-by-row run, smoothed over the last requests. The first three requests
// count with their own duration; from the fourth on, a request counts with the mean of its own
// duration and the three values kept, which then replaces the newest one kept.
class TimeEstimate {
public:
    // Adds one request's duration; returns the duration that the estimate uses.
    double add(qint64 elapsedMs);
    // The seconds left for `remaining` requests at the duration add() last returned.
    double secondsLeft(int remaining) const;

    // "Estimated time: " + whole seconds + " secs" below 60 seconds, otherwise
    // "Estimated time: " + minutes with one decimal + " mins"; "." whatever the locale.
    static QString text(double seconds);

private:
    // Empty slots are negative. A request that took 0 ms fills its slot like any other.
    double m_d1 = -1;
    double m_d2 = -1;
    double m_d3 = -1;
    double m_last = 0;
};
