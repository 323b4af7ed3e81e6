/*
 * Converts check-group states to and from the comma-terminated "1,"/"0," text the settings file
 * keeps. Parsing starts from the states it is given and overwrites only the entries it
 * understands.
 */
#include "base/settings/CheckmarksText.h"

namespace {
// Trimming removes the characters with codes 0 to 32 only.
QString trimControls(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Codes up to 32 cover space, tab and line breaks, so a stored line ending in "\r\n" parses
    // the same.
    while (start < end && text.at(start).unicode() <= 32)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}
} // namespace

QString CheckmarksToString(const QList<bool>& states)
{
    QString text;
    text.reserve(states.size() * 2);
    for (const bool ticked : states)
        text += ticked ? QStringLiteral("1,") : QStringLiteral("0,");
    return text;
}

QList<bool> ApplyCheckmarksString(QList<bool> states, const QString& text)
{
    const QString rest = trimControls(text);
    qsizetype index = 0;
    qsizetype from = 0;
    // Only pieces followed by a comma are visited. For example, "1,0,1" sets items 0 and 1 and
    // leaves item 2 as it was.
    for (qsizetype comma = rest.indexOf(QLatin1Char(',')); comma >= 0;
         from = comma + 1, comma = rest.indexOf(QLatin1Char(','), from), ++index) {
        const QStringView entry = QStringView(rest).mid(from, comma - from);
        if (index >= states.size())
            break;
        if (entry == QLatin1String("1"))
            states[index] = true;
        else if (entry == QLatin1String("0"))
            states[index] = false;
    }
    return states;
}
