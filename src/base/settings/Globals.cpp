/*
 * Defines the version, identifier, placeholder texts and colours declared in the header.
 * nothingText and notGivenText hold the same text, so comparisons cannot tell them apart.
 */
#include "base/settings/Globals.h"

const QString SOFTVERSION = QStringLiteral("2.1.0.8");
const QString appID = QStringLiteral("16");

const QString nothingText = QStringLiteral("not-given");
const QString notGivenText = QStringLiteral("not-given");
const QString notExtractedText = QStringLiteral("not-extracted");
const QString notFoundText = QStringLiteral("not-found");
const QString pageNotFoundText = QStringLiteral("page-not-found");
const QString extractingText = QStringLiteral("Extracting...");

const QColor myLightRed(246, 150, 150);
const QColor myLightGreen(193, 238, 117);
const QColor myBlack(0, 0, 0);
