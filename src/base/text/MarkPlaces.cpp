#include "base/text/MarkPlaces.h"

#include <algorithm>

MarkPlaces::MarkPlaces(QStringView text, QStringView mark) : m_size(mark.size())
{
    if (mark.isEmpty())
        return;
    for (qsizetype at = text.indexOf(mark); at >= 0; at = text.indexOf(mark, at + 1))
        m_at.push_back(at);
}

qsizetype MarkPlaces::next(qsizetype from, qsizetype to) const
{
    // Every match has the mark's length, so when the first one from `from` runs past `to`, so
    // does every later one.
    const auto it = std::lower_bound(m_at.begin(), m_at.end(), from);
    return it != m_at.end() && *it + m_size <= to ? *it : -1;
}
