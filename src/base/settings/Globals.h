#pragma once

#include <QColor>
#include <QString>

// Program-wide constants shared by the windows and engines.

extern const QString SOFTVERSION; // the running version
extern const QString appID;       // the program's identifier at the maker's server ("aid")

// Placeholder texts.
extern const QString nothingText;      // "not-given"
extern const QString notGivenText;     // "not-given"
extern const QString notExtractedText; // "not-extracted"
extern const QString notFoundText;     // "not-found"
extern const QString pageNotFoundText; // "page-not-found"
extern const QString extractingText;   // "Extracting..."

// Colours.
extern const QColor myLightRed;   // a ticked result-grid row
extern const QColor myLightGreen; // the cells of a filtered column
extern const QColor myBlack;
