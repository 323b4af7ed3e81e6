/*
 * Converts the program's "description|patterns" filter into the dialogs' "description
 * (patterns);;..." form. Patterns shown in brackets and listed patterns are merged, and a
 * lower-case copy of each is added, each pattern appearing only once.
 */
#include "platform/core/DialogFilter.h"

#include <QStringList>

namespace {
void addOnce(QStringList& patterns, const QString& pattern)
{
    if (!pattern.isEmpty() && !patterns.contains(pattern))
        patterns << pattern;
}
} // namespace

QString DialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken two at a time, so an odd last part (a description with no patterns) is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QStringList patterns;
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
            // For "Images (*.png *.jpg)" this takes "*.png *.jpg" from inside the brackets and
            // leaves the description "Images".
            const QString shown = description.mid(open + 1, description.size() - open - 2);
            for (const QString& pattern : shown.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                addOnce(patterns, pattern);
            description = description.left(open).trimmed();
        }
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            addOnce(patterns, pattern.trimmed());
        // This loop runs over a copy because addOnce appends to the list. For example, "*.PLBS"
        // becomes "*.PLBS *.plbs".
        for (const QString& pattern : QStringList(patterns))
            addOnce(patterns, pattern.toLower());
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}
