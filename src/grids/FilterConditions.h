#pragma once

#include "platform/core/GridTypes.h"

#include <QString>
#include <QStringView>

class GridModel;

// The condition language of the result grids' filter entries.
//
// A condition is one or more tests joined by "&" (and), "|" or ";" (or) and "^" (either, not
// both), worked out from left to right; "(" ... ")" groups. Blanks outside double quotes do not
// count; inside double quotes every character stands for itself ("" is one quote). A test:
//   text             the whole cell matches the pattern: "*" any run, "?" one character
//   =text            the same
//   !text  <>text    the cell does not match the pattern
//   >v <v >=v <=v    compares: as numbers when both read as numbers (FilterNumber), else as
//                    texts on their first 255 characters
// Case never counts. An empty condition matches only an empty cell; every other condition but a
// lone "*" matches no empty cell. Any text is a condition: nothing throws and nothing loops.

// The number a filtered cell holds: the text trimmed, "," dropped, read with "." as the decimal
// point whatever the locale. A range "12.50 - 15.00" reads as its lower bound. False when the
// text holds no such number.
bool FilterNumber(QStringView text, double* value);

// The cell test of one entry (its Condition and CaseSensitive), for GridModel::setConditionMatcher.
GridCellTest FilterConditionTest(const TFilterData& entry);

// Gives a grid the result grids' condition language.
void SetResultGridFiltering(GridModel& grid);

// A typed text as a condition part that matches exactly that text: in double quotes, inner
// double quotes doubled ("a\"b" becomes "\"a\"\"b\"").
QString QuotedFilterText(const QString& text);
// Undoes QuotedFilterText: a text in double quotes loses them and its doubled quotes become one;
// any other text comes back as it is.
QString UnquotedFilterText(const QString& text);
