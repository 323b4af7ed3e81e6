/*
 * Turns the country table's "name|code" lines into box items after "All Countries", e.g.
 * "France|FR" becomes "France (FR)"; lines holding "--" or without "|" pass unchanged.
 */
#include "tools/ReviewCountryItems.h"

QStringList reviewCountryItems(const QStringList& codes)
{
    QStringList items;
    items.reserve(codes.size() + 1);
    items << QStringLiteral("All Countries");
    for (const QString& line : codes) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (line.contains(QStringLiteral("--")) || bar < 0) {
            items << line;
            continue;
        }
        items << line.left(bar) + QStringLiteral(" (") + line.mid(bar + 1) + QLatin1Char(')');
    }
    return items;
}
