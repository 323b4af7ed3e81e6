#pragma once

#include "grids/ManualLinks.h" // LinkListBytes

#include <QByteArray>
#include <QString>
#include <QStringList>

// Product-link list files: one link per line, written as UTF-8 with a byte-order mark and a LF
// after every line; read by the byte-order mark they carry (UTF-8 when none).

inline const QString kLinkListFileName = QStringLiteral("aliexpress-product-links.txt");
inline const QString kLinkListFilter = QStringLiteral("Text Files (*.txt);;All Files (*)");

// The lines of a file's bytes.
QStringList LinkListLines(const QByteArray& bytes);
// Appends to lines every line of more that is, trimmed, not empty and not yet in lines (exact
// text). Returns the number appended.
int MergeLinkLines(QStringList& lines, const QStringList& more);
// The "Total: " count: lines that are not empty after trimming.
int CountListedLinks(const QStringList& lines);
