#pragma once

#include <QString>

// The hidden record of a result row: the text of column 0, beside the row's check box.
//   "<Z>" + "pImage:" image + "|pLink:" link + "|pId:" id + "|pAllImages:" images + "|" + "</Z>"
// and, once More Data has read the product page, "pVideoLink:" video + "|" as the last pair.
// Values are kept as they are (no escaping): writers put no "|" into a value. Readers find a
// value by its key, never by position.

inline const QString kPayloadImage = QStringLiteral("pImage:");
inline const QString kPayloadLink = QStringLiteral("pLink:");
inline const QString kPayloadId = QStringLiteral("pId:");
inline const QString kPayloadAllImages = QStringLiteral("pAllImages:");
inline const QString kPayloadVideoLink = QStringLiteral("pVideoLink:");

// The record of a freshly written row.
QString BuildRowPayload(const QString& image, const QString& link, const QString& productId,
                        const QString& allImages);

// The record with its video pair set: put in front of "</Z>" when the record has none, otherwise
// that pair and everything after it replaced, so the pair stays the last one and occurs once.
// A record without "</Z>" keeps its text and gets the pair and "</Z>" appended.
QString SetPayloadVideoLink(const QString& payload, const QString& videoUrl);

// The value of a key ("pLink:", with its colon): from the end of the key, where the key opens the
// record or follows a "|", up to the next "|", trimmed. "" when the key is absent.
QString PayloadValue(const QString& payload, const QString& key);
