/*
 * Keeps the set of links a link run treats as done, keyed by a normalised form, and fills it from
 * the link payload of the grid's stored rows.
 */
#include "search/KnownLinks.h"

#include "base/text/TextHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"

KnownLinks KnownLinks::fromGrid(const GridModel& grid)
{
    KnownLinks known;
    // Rows before fixedRows() are not read.
    for (int r = grid.fixedRows(); r < grid.realRowCount(); ++r) {
        const QString link = PayloadValue(grid.realCell(0, r), kPayloadLink);
        if (!link.isEmpty())
            known.add(link);
    }
    return known;
}

bool KnownLinks::contains(const QString& link) const
{
    return m_keys.contains(key(link));
}

void KnownLinks::add(const QString& link)
{
    m_keys.insert(key(link));
}

QString KnownLinks::key(const QString& link)
{
    const QString trimmed = TrimLowAscii(link);
    const qsizetype scheme = trimmed.indexOf(QStringLiteral("://"));
    return (scheme >= 0 ? trimmed.mid(scheme + 3) : trimmed).toLower();
}
