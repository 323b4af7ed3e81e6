#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The windowless rules of the review approval dialog.

// "1 Star", otherwise the count and " Stars" ("0 Stars", "4 Stars").
QString StarRatingText(int stars);

// The word editor's items: the text split at every blank (two blanks in a row give an empty item).
QStringList SplitReviewWords(const QString& text);
// "Done": the items, each trimmed and followed by one blank, the whole trimmed.
QString JoinReviewWords(const QStringList& items);

// The translator's page for a text: its address with the fragment "#auto/en/" and the whole text
// percent-encoded (source language detected, target English).
inline const QString kTranslatorPage = QStringLiteral("https://translate.google.com/");
QUrl TranslateUrl(const QString& text);

// "product-review-<product>-<review>-<i>.jpg", both ids reduced to safe characters; "" when an
// id is empty after that.
QString ReviewPictureFileName(const QString& productId, const QString& reviewId, int index);
