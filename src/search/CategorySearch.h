#pragma once

#include <QString>
#include <QStringList>

// The category search of both category trees.

// The search phrase as the search uses it: trimmed (codes 0-32) and lower-cased (A-Z).
QString CategorySearchPhrase(const QString& text);

// The lines to show for a phrase, in list order: every category line whose name (the trimmed line
// up to its first "<") contains the phrase, as TABs + "<b>" + name + "</b><Z>" + id + "</Z><Z>" +
// address + "</Z>", and the unchanged lines of their ancestors. The phrase is one substring; ids
// and addresses are not searched, and a line without "<" (as "All") never matches. Empty when
// nothing matches or the phrase is empty.
QStringList SearchCategoryLines(const QStringList& lines, const QString& phrase);

// What the search behind both trees' search buttons found for what the user typed. With nothing to
// show, the window shows the warning or the information box instead.
struct CategoryFindResult {
    QStringList lines; // the lines to show; empty when there is nothing to show
    QString warning;   // "Enter a keyword search phrase": nothing was typed
    QString info;      // "No categories were found containing the keyword(s): " + phrase
};

CategoryFindResult FindCategoryLines(const QStringList& lines, const QString& typed);
