#pragma once

#include "search/ProductFieldList.h"

#include <QString>

#include <functional>

// The product-page parser: turns the HTML of a marketplace product page ("/item/<id>.html") into
// the ProductFieldList, by plain marker searches (no HTML parser). A value the page does not give
// is notGivenText ("not-given"); categoryId alone uses notFoundText. The rating and the review
// count come from the first page of the review service, fetched by the caller.

// The rating and review count read from the review service's answer.
struct ReviewFigures {
    QString rating;
    QString reviews;
    bool read = false; // the service answered with its data object (a failure or an error did not)
};

// The address of the review service's first page for a product (one review per page), on the
// configured review host; the id is percent-encoded.
QString ReviewRequestUrl(const QString& productId);

// Reads "data"."productEvaluationStatistic" ("evarageStar", "totalNum") from the answer. A value
// that is missing or not a plain value is notGivenText; so are both when the answer is empty, not
// JSON, not an object or lacks the statistic (a failed request gives an empty answer). read is
// false for an answer without the "data" object: a failed request, an error page or error answer.
ReviewFigures ParseReviewAnswer(const QString& answer);

// The productId field as the parser reads it (the id the review request is made for).
QString ParseProductId(const QString& aSource);

// The whole field list from the page and the review service's answer.
// markupText: the text of the active "Mark up %:" box (not a number counts as 100).
// orders: when not empty, taken as the orders value instead of the page's sold count.
ProductFieldList ParseProductPage(const QString& aSource, const QString& reviewAnswer,
                                  const QString& markupText, const QString& orders = QString());

// Fetches a URL and returns the answer text; "" when the request fails. It must not throw and
// must not show a box: the parse goes on with placeholders.
using ReviewFetch = std::function<QString(const QString& url)>;

// Parses the page, asking fetchReview for the review service's answer (called once per parse,
// also when the page gives no product id, as the service is asked for "not-given" then). The
// fields' reviewsRead() says whether the answer gave the figures.
ProductFieldList ParseProduct(const QString& aSource, const ReviewFetch& fetchReview,
                              const QString& markupText, const QString& orders = QString());
