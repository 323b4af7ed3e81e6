#pragma once

#include "tools/ProductToolLinks.h" // SafeFileNamePart

#include "tools/ReviewImportCsv.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reading the marketplace's review HTML pages ("/display/productEvaluation.htm") for the
// review-import builders: the page address from the builder's options, the page cut into review
// blocks, and each block read into its fields by text markers.

enum class ReviewImageOption { TextOnly, Include, OnlyWithImages };

// The builder's options as the collection reads them.
struct ReviewImportOptions {
    int maximum = 20;    // rows per product; pages read = maximum / 10
    int starIndex = 5;   // RatingsCBX item index ("All positive")
    QString countryCode; // "" = all countries
    ReviewImageOption images = ReviewImageOption::TextOnly;
    bool onlyFromMyCountry = false;
    bool approve = false; // every review offered for approval

    int pages() const { return maximum / 10; }
    bool collectImages() const { return images != ReviewImageOption::TextOnly; }
};

// MaxReviewsCBX's text as the maximum: a whole number, else 20.
int ReviewMaximumFromText(const QString& text);
// The country box item's code, read as CountryCodeOf reads it; "" for item 0 and an item
// without "(" (the separator).
QString ReviewCountryCodeFromItem(int index, const QString& item);
// The query value "evaStarFilterValue" of a RatingsCBX index; the exact star count it asks for
// (indexes 0 to 4), 0 for any.
QString ReviewStarFilterValue(int starIndex);
int ReviewRequiredStars(int starIndex);

// Page p of a product's reviews on the configured review host.
QString ReviewPageUrl(const QString& productId, const QString& sellerAdminSeq,
                      const ReviewImportOptions& options, int page);

// The product id of a marketplace link: the text before ".html" after its last "/", trimmed.
QString ReviewProductIdFromLink(const QString& link);

// The page says there are no (more) reviews ("no-feedback").
bool IsLastReviewPage(const QString& page);
// The review blocks of a page, in page order (one per "feedback-item"): the inner text of the
// div each occurrence opens, read no further than the next occurrence (empty when the div does
// not close before it).
QStringList ReviewBlocks(const QString& page);

// One review as read from its block.
struct ScrapedReview {
    QString countryCode;
    int stars = 0;
    QString body;   // entities decoded, line breaks removed, trimmed
    QString title;  // "No comments given" when the body gives none
    QString author; // "Verified Buyer" for the marketplace's anonymous names
    QString date;   // yyyy-mm-dd hh:mm
    QStringList images;
    bool hasPhotoList = false; // the block holds "r-photo-list"
    QString feedbackId;

    ImportReview toImportReview() const;
};

// withImages: read the picture links (only safe http/https links are kept).
ScrapedReview ReadReviewBlock(const QString& block, bool withImages);

// The field rules, on their own.
QString ReviewTitleFromBody(const QString& body); // "" when a long body has no blank in its first 50
QString ReviewAuthor(const QString& pageName);
QString ReviewPageDate(
    const QString& pageDate); // "05 Mar 2021 10:31" -> "2021-03-05 10:31", "7 Jan ..." -> "...-07 ..."
// The parts of a page's review date ("05 Mar 2021 10:31"), words apart at blanks and line breaks.
// Day and year keep their leading digits and the time its leading digits and colons, so nothing
// that follows the date on the page comes along.
struct ReviewDateParts {
    QString day;   // as the page gives it ("5" or "05")
    QString month; // "01".."12"; "01" for a name that is no month
    QString year;
    QString time; // "" when the page gives none
};
ReviewDateParts ReviewPageDateParts(const QString& pageDate);
int ReviewStarsFromWidth(const QString& width); // "20".."100" -> 1..5, else 0

// The country box name of a code from the country table ("name|code" lines): "name (CODE)", or
// the code itself when the table lacks it.
QString ReviewCountryDisplay(const QStringList& countryCodes, const QString& code);
