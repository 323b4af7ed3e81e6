#pragma once

#include <QList>
#include <QString>

class ProductFieldList;

// The review analyzer's windowless side of a collection run: the product id of a link, the
// addresses of the marketplace's review service, reading its JSON answers and the product figures.

// The example link of the analyzer's boxes.
QString ReviewExampleLink();

// The product id of a link: the trimmed link cut before its first ".html" (any case; no ".html"
// gives ""), then everything up to and including the last "/" removed, trimmed.
QString ReviewProductId(const QString& link);

// The review service's address for one page (100 reviews a page, newest first). The probe asks
// page 1 with an empty country; the pages ask country "US". Every value is percent-encoded.
QString ReviewServiceUrl(const QString& productId, const QString& country, int page);

// One review as the service gives it. A missing date, country or rating is "" (never the value
// of the review before it); a missing text is notGivenText.
struct ReviewEntry {
    QString date;     // "evalDate", "dd Mon yyyy"
    QString country;  // "buyerCountry", a code
    QString rating;   // "buyerEval"
    QString feedback; // "buyerTranslationFeedback"
};

struct ReviewPage {
    enum Status {
        Ok,
        NotJson, // not a JSON object (a failed request gives "", which is not one either)
        NoData,  // no "data" object, or (for a page of reviews) no "data.evaViewList" array
    };
    Status status = NotJson;
    bool hasData = false; // a "data" object (all the probe needs)
    int totalPage = 1;    // "data.totalPage", a number or a text; 1 when it does not read as one
    QList<ReviewEntry> reviews;
};

// Reads an answer of the service. Values come as numbers or as texts; both read the same.
ReviewPage ParseReviewPage(const QString& answer);

// Why an answer of the service gave no reviews: the fetch's error, or what came instead (an empty
// answer, a verification page, not JSON, no review list); "" for a page of reviews.
QString ReviewAnswerFailure(const QString& answer, const QString& error, const ReviewPage& page);

// The box and status of a probe that gave no review data, with why.
QString ReviewProbeFailureText(const QString& why);

// The status a run ends with: "Done", or how many of the pages asked for could not be read and why
// the first of them was not (the run goes on past them).
QString ReviewRunDoneText(int pagesNotRead, int pagesAsked, const QString& why);

// How many pages a run reads: every page for "All", otherwise the chosen number of reviews
// rounded up to whole pages of 100, never more than totalPage.
int ReviewPagesToRead(const QString& maxReviews, int totalPage);

// The three product figures as typed: each trimmed with its "," removed; an empty one passes.
// Returns the information text for the first that does not read (price as a number, the counts
// as integers), "" when all pass.
QString ReviewFiguresError(const QString& price, const QString& reviews, const QString& orders);

// Product figures read from a product page's fields: a value not given becomes "0"; the price is
// kept to digits and "." (a range "US $1.20 - 3.40" to its low end, "1.20"), the counts to digits.
struct ProductFigures {
    QString price;
    QString reviews;
    QString orders;
};
ProductFigures ProductFiguresFromFields(const ProductFieldList& fields);

// Whether a run must read the product page: always for another product than the one handed
// over (productNumber), for the same one only when a figure is empty after trimming.
bool ReviewRunNeedsProductPage(const QString& productId, const QString& productNumber, const QString& price,
                               const QString& reviews, const QString& orders);
