#pragma once

#include "base/desktop/RunControl.h"
#include "search/ItemPageLoad.h"
#include "search/ProductFieldList.h"
#include "tools/PictureDownloads.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The batch downloader's run: one product folder per marketplace link of a list. The page loads,
// downloads and the window's status line come in as seams, so tests drive it without a browser.

struct BatchProductPage {
    ItemPageOutcome outcome = ItemPageOutcome::Aborted;
    ProductFieldList fields; // the parse that found the title
    QString page;            // read after the scroll
    QString variationsPage;  // read once more for the variations
};

struct BatchSeams {
    std::function<BatchProductPage(const QString& link)> loadPage;
    // Downloads the pictures and writes each that decodes as the JPEG file of the same index.
    std::function<PictureSaveResult(const QStringList& urls, const QStringList& paths,
                                    const std::function<void(int, int)>& progress)>
        pictures;
    // Writes the video; false, with why in error, when it was not.
    std::function<bool(const QString& url, const QString& path, QString& error)> video;
    std::function<void(const QString& text)> status; // StatusLabel1
    std::function<void(int value)> progress;         // ProgressBar1
};

struct BatchOptions {
    bool descriptionPictures = true;
    bool video = true;
};

struct BatchResult {
    int folders = 0;         // product folders written
    int failed = 0;          // pictures and videos skipped
    QString failedReason;    // why the first of those was skipped
    int products = 0;        // product links asked for
    int productsNotRead = 0; // of those, pages that gave no product (not found, failed, not in time)
    QString notReadReason;   // why the first of those gave none
    bool aborted = false;    // a stop request ended the run
    QString error;           // a write failed: the run ended there
};

// What the run says once at its end about the products and pictures it could not get; "" when none.
QString BatchDownloadFailureText(const BatchResult& result);

// The status the run ends with: "Done", or the write error and what could not be got.
QString BatchDownloadEndText(const BatchResult& result);

// True when product pages failed and no folder was written: the list stays for another go.
bool BatchDownloadGotNothing(const BatchResult& result);

// The links of a list as the run walks it: every line counts (blank ones too).
// Runs over lines; folder is the parent chosen (no trailing "/").
BatchResult RunBatchDownload(const RunControl& control, const QStringList& lines, const QString& folder,
                             const BatchSeams& seams, const BatchOptions& options);

// One product: writes its folder under folder. status is the counter text in front of the
// product's own.
void DownloadProductDetails(const QString& theUrl, const QString& folder, const QString& status,
                            const BatchSeams& seams, const BatchOptions& options, BatchResult& result);
