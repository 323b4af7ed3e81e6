#pragma once

#include <QColor>
#include <QString>

// Program-wide state shared by the windows and engines.

extern const QString SOFTVERSION; // the running version
extern const QString appID;       // the program's identifier at the maker's server ("aid")

extern QString SelectedGroupData;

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

// Folders and files, set at start-up.
extern QString TessaryDir;
extern QString DataDir;
extern QString FavsDir;
extern QString CurDir;
extern QString DocumentsDir;
extern QString WorkingDir;
extern QString SoftIniFile;
extern QString GroupsFile;
extern QString KeywordGeneratorFile;
extern QString BestSellersFile;
extern QString KeywordSearchFile;
extern QString ReportsHTMLFile;
