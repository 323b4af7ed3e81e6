/*
 * Smooths request durations into a time-left estimate: add() fills three slots, then averages each
 * new duration with them; secondsLeft() scales the last result, and text() formats it.
 */
#include "search/TimeEstimate.h"

#include "base/text/NumberFormat.h"

double TimeEstimate::add(qint64 elapsedMs)
{
    double e = double(qMax<qint64>(elapsedMs, 0));
    if (m_d1 < 0) {
        m_d1 = e;
    } else if (m_d2 < 0) {
        m_d2 = e;
    } else if (m_d3 < 0) {
        m_d3 = e;
    } else {
        // E.g. slots 4000, 6000, 8000 ms and a new 10000 ms give 7000; the slots become 6000,
        // 8000, 7000.
        e = (e + m_d1 + m_d2 + m_d3) / 4;
        m_d1 = m_d2;
        m_d2 = m_d3;
        m_d3 = e;
    }
    m_last = e;
    return e;
}

double TimeEstimate::secondsLeft(int remaining) const
{
    return m_last / 1000 * qMax(remaining, 0);
}

QString TimeEstimate::text(double seconds)
{
    if (seconds < 60)
        return QStringLiteral("Estimated time: ") + FormatFixed(seconds, 0) + QStringLiteral(" secs");
    return QStringLiteral("Estimated time: ") + FormatFixed(seconds / 60, 1) + QStringLiteral(" mins");
}
