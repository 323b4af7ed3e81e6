#pragma once

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"
#include "search/ItemPageLoad.h"
#include "tools/ReviewPageReader.h"

#include <QString>
#include <QStringList>

#include <functional>

// Collecting a product's reviews for a review-import file, and the "Go" run over the builder's
// link list. Windowless: the product page load, the review page fetch and the approval come in
// as functions (the data-extraction browser, the scraper switch and the approval dialog in the
// program; fakes in the tests).

// One review page's HTML; "" when the fetch failed, with why in error.
using ReviewPageFetch = std::function<QString(const QString& url, QString& error)>;

enum class ReviewApprovalOutcome { Accept, Reject, Stop };

// What the approval dialog is shown for one review.
struct ReviewApprovalRequest {
    QString productTitle;
    QString country; // "Reviewer country: " + the display name
    QString status;  // "Page p of N, Review r of m, Found: k"
    QString productId;
    QString reviewId;
};
// Shows the review (title, author, body, pictures) for the user to edit; the edits are written
// back into review. Stop ends the product.
using ReviewApproval =
    std::function<ReviewApprovalOutcome(const ReviewApprovalRequest& request, ScrapedReview& review)>;

struct ReviewProductResult {
    QStringList rows;      // the product's rows, unique ignoring case
    bool aborted = false;  // rows dropped
    bool notFound = false; // the product page did not load: not found or not in time
    int pagesRead = 0;
    int pagesFailed = 0; // of those, pages that failed or held no review list: they add nothing
    // Why the product's reviews could not be read, or not all of them: its page did not load, or
    // a review page failed or held no review list (an error or verification page); the first
    // reason. The rows of the other pages stay; "" when every page was read.
    QString failure;
};

class ReviewCollection {
public:
    ReviewCollection(RunControl& control, const RunReporter& reporter, ItemPageLoad productPage,
                     ReviewPageFetch fetchPage, ReviewApproval approve, QStringList countryCodes);

    // The rows of one product (pUrl: a marketplace item link, cut before any "?").
    ReviewProductResult collect(ReviewImportKind kind, const QString& pUrl, const QString& storeKey,
                                const ReviewImportOptions& options);

private:
    RunControl& m_control;
    const RunReporter& m_reporter;
    ItemPageLoad m_productPage;
    ReviewPageFetch m_fetchPage;
    ReviewApproval m_approve;
    QStringList m_countryCodes;
};

// One data row of the link list.
struct ReviewImportLink {
    QString link;  // column 0
    QString store; // column 1: the Shopify product link or the WooCommerce post id
};

// The checks before the file dialog: the warning of the first failure, "" when the list is good.
// keys receives the store key of every row.
QString CheckReviewImportList(ReviewImportKind kind, const QList<ReviewImportLink>& rows, QStringList* keys);

struct ReviewImportRunResult {
    bool aborted = false;
    bool noReviews = false; // every product done, none gave a review: the header-only file is removed
    int productsDone = 0;
    int rowsWritten = 0;
    int productsFailed = 0; // products whose reviews could not be read, or not all of them
    QString failure;        // why the first of those failed
    QString error;          // a failed write; the run stopped there
};

// "Reviews could not be read for <failed> of <done> products (<why>)"; "" when none failed.
QString ReviewImportFailureNote(const ReviewImportRunResult& result);

// What the builders say when no product gave a review.
QString NoReviewsFoundText(int products);

// The run after the file was chosen: the header replaces the file, then every product's rows are
// added and the whole file written again (atomically) after each product, or with a later one
// when the last write is less than kReviewImportWriteGapMs old; whatever is left is written when
// the run ends, also on abort. Status "Product i of N"; progress from 1 to N + 1.
inline constexpr int kReviewImportWriteGapMs = 500;
ReviewImportRunResult RunReviewImport(ReviewImportKind kind, const QString& fileName,
                                      const QList<ReviewImportLink>& rows, const QStringList& keys,
                                      const ReviewImportOptions& options, ReviewCollection& collection,
                                      RunControl& control, const RunReporter& reporter);
