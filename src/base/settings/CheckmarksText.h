#pragma once

#include <QList>
#include <QString>

// The ticked items of a check group as the settings file keeps them: one entry per item in item
// order, "1," for a ticked item and "0," for an unticked one ("1,1,0,0,0," for five items with the
// first two ticked).

QString CheckmarksToString(const QList<bool>& states);

// The states after applying a stored text: entry k, when it is exactly "1" or "0" and item k
// exists, ticks or unticks item k. Other entries, items beyond the entries and a last piece with
// no "," after it leave their items as they are; entries beyond the items are ignored. The text is
// trimmed at both ends first.
QList<bool> ApplyCheckmarksString(QList<bool> states, const QString& text);
