#pragma once

#include <QString>

// A file dialog filter as the program names it, "description|patterns|description|patterns"
// (patterns separated by ";"), in the dialogs' form "description (patterns);;...".
// The patterns a description shows in brackets come first, then those after its "|", each once;
// each pattern is also given in lower case, since some dialogs match names with case and the
// program saves its files with lower-case extensions ("*.PLBS" finds no "a.plbs" there).
// A trailing description without patterns is dropped.
QString DialogFilter(const QString& filter);
