#pragma once

#include <QString>
#include <QStringList>

// The review analyzer's country table: "CODE=Name" lines in a fixed order (some codes twice).

const QStringList& ReviewCountriesTable();

// The name of the first line whose code equals `code`, case ignored; "" when none.
QString ReviewCountryName(const QString& code);

// A review's "Country" cell: name + " (" + code + ")", or " (" + code + ")" for a code the table
// lacks. A review without a code gets an empty cell.
QString ReviewCountryCell(const QString& code);
