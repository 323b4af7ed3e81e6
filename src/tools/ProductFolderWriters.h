#pragma once

#include "tools/ProductDetailsContent.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// The two writers of a product folder: the details window's Export (what the window shows, with
// the user's edits) and the batch downloader's product step (what the page gave).

struct FolderWriteResult {
    QString folder; // the product folder, empty when none was made
    QString error;  // empty when every file was written
    int failed = 0; // pictures or video that could not be downloaded or decoded (skipped)
};

// What the details window shows when Export is pressed.
struct DetailsWindowExport {
    QString productId;
    QString productLink;
    QString title; // TitleEdit, as typed (trimmed only for the folder name)
    QString price;
    QList<QPair<QString, QString>> variationSlots; // variation label text, variation edit text
    QString memoText;                              // DescriptionMemo's whole text
    QString htmlDescription;
    QList<QImage> pictures; // the thumbnails in order
};

// The details text of the window's export (variation names from the labels, after their first
// ":"; slots with an empty or "not-given" text left out; the memo's lines each ended by a break).
QString DetailsWindowText(const DetailsWindowExport& e);
// Writes the folder under parent: pictures, details text, description HTML. Stops at the first
// failed write.
FolderWriteResult WriteDetailsWindowFolder(const QString& parent, const DetailsWindowExport& e);

// The batch downloader's details text.
QString BatchDetailsText(const ProductDetailsContent& c, const QString& link);
