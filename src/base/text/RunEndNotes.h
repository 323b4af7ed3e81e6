#pragma once

#include <QString>
#include <QStringList>

// What the runs that load pages say in their end status about the pages and figures they could
// not read, once per run instead of a box per page.

// "<timedOut> of <total> <what> did not answer within the time-out"; "" when none timed out.
QString TimedOutNote(int timedOut, int total, const QString& what);
// "<failed> of <total> <what> could not be read (<why>)"; "" when none failed.
QString NotReadNote(int failed, int total, const QString& what, const QString& why);
// "Reviews could not be read for <notRead> of <products> products"; "" when all were read.
QString ReviewsNotReadNote(int notRead, int products);
// The notes that are not empty, joined by "; "; done when there are none.
QString EndStatusWithNotes(const QStringList& notes, const QString& done = QStringLiteral("Done"));
