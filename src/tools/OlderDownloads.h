#pragma once

#include "tools/PictureDownloads.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RunControl;
struct RunReporter;

// The earlier product-folder and review downloads.

// ---- Run parameters -----------------------------------------------------------------------------
// "name=value|" for every "window.runParams.<name>=<value>;" statement of the page, quotes removed.
QString RunParamsRecord(const QString& page);
// The value of "name=" in the record (case ignored), trimmed; "" when absent.
QString RunParamsValue(const QString& record, const QString& name);

// ---- Product folder ---------------------------------------------------------------------------
// The description service's answer between its first and last apostrophe.
QString OlderDescriptionHtml(const QString& answer);
// The description as text (tags, line breaks, tabs and doubled blanks removed, ". " and ", ");
// the "No text found" sentence when nothing is left.
QString OlderDescriptionText(const QString& html);
struct OlderProductContents {
    QString title, link, category, price, itemSpecifics, packaging, description;
};
QString OlderContentsText(const OlderProductContents& c);
QString OlderContentsFromPage(const QString& page, const QString& link, const QString& descriptionText,
                              QString* productId, QString* title);
QStringList OlderPictureLinks(const QString& page);
// The picture file name: name part with blanks as "-", then "-<id>-<n>.jpg".
QString OlderPictureName(const QString& rawNamePart, const QString& productId, int n);

struct OlderFolderSeams {
    std::function<QString(const QString& link)> loadPage;
    std::function<QString(const QString& url)> fetchDescription; // "" on failure
    // Downloads one picture and saves it to path: saved, failed (skipped: not downloaded or not a
    // picture) or an error (the file could not be written).
    std::function<PictureSaveResult(const QString& url, const QString& path)> savePicture;
    std::function<void(const QString& folder)> openFolder;
};
// Writes the older product folder inside folderPath; returns its path ("" when nothing was written).
// A product page that names no product writes nothing and says why in *error; pictures that
// could not be downloaded are skipped, and how many and why is said in *error.
// A stop is honoured between pictures. Pictures that could not be written are counted and
// reported in *error, and the folder is then not opened as if all went well.
QString DownloadProductDetailsRun(const QString& theUrl, const QString& folderPath, RunControl& run,
                                  const RunReporter& reporter, const OlderFolderSeams& seams,
                                  QString* error = nullptr);

// ---- Review download --------------------------------------------------------------------------
// The filter value of a rating choice (0 "5 star" ... 6 "All negative", other: "").
QString OlderRatingFilter(int index);
QString OlderReviewPageAddress(const QString& productId, const QString& ownerMemberId, const QString& rating,
                               bool ownCountry, int page);
struct OlderReview {
    QString rating; // "1".."5" or "0"
    QString body;
    QString author;
    QString date; // yyyy-mm-dd time
    QString location;
};
// The reviews of one review page; *noFeedback when the page says there are none.
QList<OlderReview> OlderReviewsOfPage(const QString& html, bool* noFeedback = nullptr);
// The body itself up to 50 characters, else the first 50 cut before their last blank.
QString OlderReviewTitle(const QString& body);
QString OlderReviewCsvHeader();
QString OlderReviewCsvLine(const QString& handle, const OlderReview& review);
// The file bytes: the text trimmed, stored as lines with LF, in UTF-8 (no byte-order mark).
QByteArray OlderReviewCsvBytes(const QString& csvText);

struct OlderReviewSeams {
    std::function<QString(const QString& link)> loadPage;
    std::function<QString(const QString& url)> fetch;
    std::function<void(const QString& folder)> openFolder;
};
// Writes the review-import CSV; returns an error text, "" when written (or nothing to do). A
// product page that names no product writes nothing; review pages with neither reviews nor the
// word that there are none are counted and said in the text returned, and when no review was
// read no file is written.
QString DownloadReviewsDataRun(const QString& theUrl, const QString& theFilename, const QString& productUrl,
                               int numPages, int ratingIndex, bool ownCountry, RunControl& run,
                               const RunReporter& reporter, const OlderReviewSeams& seams);
