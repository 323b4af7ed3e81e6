/*
 * Builds the end-of-run status line from counts. Each note function returns an empty string when
 * its count is zero or negative, and EndStatusWithNotes keeps only the non-empty notes. A caller
 * can therefore pass every note unconditionally and gets done back when nothing went wrong.
 */
#include "base/text/RunEndNotes.h"

QString TimedOutNote(int timedOut, int total, const QString& what)
{
    if (timedOut <= 0)
        return QString();
    return QStringLiteral("%1 of %2 %3 did not answer within the time-out")
        .arg(timedOut)
        .arg(total)
        .arg(what);
}

QString NotReadNote(int failed, int total, const QString& what, const QString& why)
{
    if (failed <= 0)
        return QString();
    return QStringLiteral("%1 of %2 %3 could not be read (%4)").arg(failed).arg(total).arg(what, why);
}

QString ReviewsNotReadNote(int notRead, int products)
{
    if (notRead <= 0)
        return QString();
    return QStringLiteral("Reviews could not be read for %1 of %2 products").arg(notRead).arg(products);
}

QString EndStatusWithNotes(const QStringList& notes, const QString& done)
{
    QStringList said;
    for (const QString& note : notes) {
        if (!note.isEmpty())
            said << note;
    }
    return said.isEmpty() ? done : said.join(QStringLiteral("; "));
}
