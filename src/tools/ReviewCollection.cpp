/*
 * Gathers the import rows for one product's reviews and runs that over a whole link list.
 * RunReviewImport checks and trims each link, hands it to ReviewCollection::collect, appends the
 * returned rows to a ReviewImportFile and rewrites the file at most about every
 * kReviewImportWriteGapMs. collect loads the product page for its title and seller, reads review
 * pages 1 to options.pages(), and filters each parsed review by country, pictures and stars. It
 * can then ask the approval function about a review, and it keeps rows unique ignoring case. Both
 * check RunControl::stopRequested between steps: an abort inside collect drops that product's
 * rows, while the run still writes the rows it already holds.
 */
#include "tools/ReviewCollection.h"

#include "base/text/RunEndNotes.h"
#include "base/web/LinkHelpers.h"
#include "base/web/ScraperSwitch.h"
#include "search/ProductFieldList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <utility>

namespace {
// A page of reviews (the end page aside) holds the review list.
bool isReviewListPage(const QString& page)
{
    // The review list's marker. A page without it (an error, verification or empty page) is
    // handled by collect as a failed page, not as the end of the reviews.
    return page.contains(QLatin1String("feedback-list-wrap"), Qt::CaseInsensitive);
}

bool isProductLink(const QString& link)
{
    // Any link holding "aliexpress." in any case passes, as does any link IsMarketplaceLink
    // accepts; the rest of the link is not checked here.
    return link.contains(QLatin1String("aliexpress."), Qt::CaseInsensitive) || IsMarketplaceLink(link);
}
} // namespace

ReviewCollection::ReviewCollection(RunControl& control, const RunReporter& reporter, ItemPageLoad productPage,
                                   ReviewPageFetch fetchPage, ReviewApproval approve,
                                   QStringList countryCodes)
    : m_control(control), m_reporter(reporter), m_productPage(std::move(productPage)),
      m_fetchPage(std::move(fetchPage)), m_approve(std::move(approve)),
      m_countryCodes(std::move(countryCodes))
{
}

ReviewProductResult ReviewCollection::collect(ReviewImportKind kind, const QString& pUrl,
                                              const QString& storeKey, const ReviewImportOptions& options)
{
    ReviewProductResult result;
    // Every abort path returns through this, so no part of an aborted product reaches the file,
    // and aborted makes RunReviewImport stop the whole run.
    auto aborted = [&result]() {
        result.rows.clear();
        result.aborted = true;
        return result;
    };
    if (m_control.stopRequested())
        return aborted();

    const QString productId = ReviewProductIdFromLink(pUrl);
    ProductFieldList fields;
    // Without a product page loader the product counts as not found. Only a found page goes on,
    // and fields then supplies the title and the seller used in the page URLs.
    switch (const ItemPageOutcome outcome =
                m_productPage ? m_productPage(pUrl, QString(), fields) : ItemPageOutcome::NotFound) {
    case ItemPageOutcome::Aborted:
        return aborted();
    case ItemPageOutcome::NotFound:
    case ItemPageOutcome::TimedOut:
    case ItemPageOutcome::Failed:
        // Counted by the run and said once at its end, not in a box per product.
        result.failure = ItemPageFailureText(outcome);
        result.notFound = true;
        return result;
    case ItemPageOutcome::Found:
        break;
    }
    const QString title = fields.value(QStringLiteral("title"));
    const QString seller = fields.value(QStringLiteral("sellerAdminSeq"));
    const int pages = options.pages();
    // 0 means no star filter; any other value keeps only reviews with exactly that many stars.
    const int required = ReviewRequiredStars(options.starIndex);

    // The case-folded rows already taken, so a review met twice (on two pages, or twice on one)
    // gives one row.
    QSet<QString> seen;
    bool stop = false;
    // stop ends both loops; it is set by the approval's Stop or by reaching options.maximum.
    for (int p = 1; p <= pages && !stop; ++p) {
        if (m_control.stopRequested())
            return aborted();
        m_reporter.setStatus(QStringLiteral("Review page ") + QString::number(p) +
                             QStringLiteral(" of possible ") + QString::number(pages) +
                             QStringLiteral(", Found: ") + QString::number(result.rows.size()));
        m_reporter.processPendingEvents();
        QString error;
        const QString page =
            m_fetchPage ? m_fetchPage(ReviewPageUrl(productId, seller, options, p), error) : QString();
        // Counted before any check, so the end page and failed pages are included.
        ++result.pagesRead;
        if (m_control.stopRequested())
            return aborted();
        // The end page is believed only from a fetch without error, and it ends the product before
        // pages() is reached.
        if (error.isEmpty() && IsLastReviewPage(page))
            break;
        if (!error.isEmpty() || !isReviewListPage(page)) {
            // A failed page is no end of the reviews: it adds nothing, the next page is read, and
            // the run says that the product's reviews were not all read.
            if (result.pagesFailed++ == 0)
                result.failure = !error.isEmpty()           ? error
                                 : page.trimmed().isEmpty() ? QStringLiteral("an empty review page")
                                 : IsLoginWallPage(page)
                                     ? QStringLiteral("the marketplace asked for a verification")
                                     : QStringLiteral("a review page without reviews");
            continue;
        }
        const QStringList blocks = ReviewBlocks(page);
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            if (m_control.stopRequested())
                return aborted();
            ScrapedReview review = ReadReviewBlock(blocks.at(i), options.collectImages());
            // An empty countryCode in the options means all countries; otherwise case is ignored,
            // so "us" matches "US".
            if (!options.countryCode.isEmpty() &&
                review.countryCode.compare(options.countryCode, Qt::CaseInsensitive) != 0)
                continue;
            // The filters come before the approval, so that an accepted review is always written.
            if (options.images == ReviewImageOption::OnlyWithImages && !review.hasPhotoList)
                continue;
            if (required != 0 && review.stars != required)
                continue;
            // The approval is asked only when the options want it and a function was given;
            // otherwise every review that passed the filters is taken unchanged.
            if (options.approve && m_approve) {
                ReviewApprovalRequest request;
                request.productTitle = title;
                request.country = QStringLiteral("Reviewer country: ") +
                                  ReviewCountryDisplay(m_countryCodes, review.countryCode);
                request.status = QStringLiteral("Page ") + QString::number(p) + QStringLiteral(" of ") +
                                 QString::number(pages) + QStringLiteral(", Review ") +
                                 QString::number(i + 1) + QStringLiteral(" of ") +
                                 QString::number(blocks.size()) + QStringLiteral(", Found: ") +
                                 QString::number(result.rows.size());
                request.productId = productId;
                request.reviewId = review.feedbackId;
                const ReviewApprovalOutcome outcome = m_approve(request, review);
                // A stop during the approval outranks its outcome.
                if (m_control.stopRequested())
                    return aborted();
                if (outcome == ReviewApprovalOutcome::Stop) {
                    stop = true;
                    break;
                }
                if (outcome == ReviewApprovalOutcome::Reject)
                    continue;
                review.title = review.title.trimmed();
                review.author = review.author.trimmed();
                review.body = review.body.trimmed();
            }
            const QString row = ReviewImportRow(kind, storeKey, review.toImportReview());
            // Rows differing only in letter case count as one, and the first of them stays.
            const QString key = row.toCaseFolded();
            if (!seen.contains(key)) {
                seen.insert(key);
                result.rows << row;
            }
            // A maximum of 0 or less means no limit; it counts unique rows, so duplicates do not
            // use it up.
            if (options.maximum > 0 && result.rows.size() >= options.maximum) {
                stop = true;
                break;
            }
        }
    }
    // Only a normal return clears the status; the abort paths leave it as it was.
    m_reporter.setStatus(QString());
    return result;
}

QString CheckReviewImportList(ReviewImportKind kind, const QList<ReviewImportLink>& rows, QStringList* keys)
{
    // A list of one row with an empty link gets its own message; any other empty or non-product
    // link ends the check with the general one.
    if (rows.size() == 1 && rows.first().link.trimmed().isEmpty())
        return QStringLiteral("You must enter at least one valid AliExpress product link");
    QStringList found;
    for (const ReviewImportLink& row : rows) {
        const QString link = row.link.trimmed();
        if (link.isEmpty() || !isProductLink(link))
            return QStringLiteral("You must enter a valid aliexpress product link");
        const QString warning = CheckStoreEntry(kind, row.store);
        if (!warning.isEmpty())
            return warning;
        // keys is written only when every row passed: one store key per row, in list order, which
        // RunReviewImport then picks by index.
        found << StoreKey(kind, row.store);
    }
    if (keys)
        *keys = found;
    return {};
}

ReviewImportRunResult RunReviewImport(ReviewImportKind kind, const QString& fileName,
                                      const QList<ReviewImportLink>& rows, const QStringList& keys,
                                      const ReviewImportOptions& options, ReviewCollection& collection,
                                      RunControl& control, const RunReporter& reporter)
{
    ReviewImportRunResult result;
    ReviewImportFile file(kind);
    // Writing the header-only file first replaces any old file and shows at once whether the path
    // can be written; on an error nothing is collected.
    result.error = file.save(fileName);
    if (!result.error.isEmpty())
        return result;
    // Each finished product goes to disk at once, unless the last write was moments ago (products
    // whose pages came quickly): those are written with the next one or at the end, however the
    // run ends.
    QElapsedTimer sinceWrite;
    sinceWrite.start();
    int unsaved = 0;
    // Rewrites the whole file. The held rows count as written only when the write succeeds, and
    // the timer restarts either way.
    const auto save = [&]() {
        result.error = file.save(fileName);
        sinceWrite.restart();
        if (result.error.isEmpty())
            result.rowsWritten += std::exchange(unsaved, 0);
        return result.error.isEmpty();
    };
    const int total = int(rows.size());
    // Progress runs from 1 to total + 1: 1 before the first product, i + 2 after product i.
    reporter.startProgress(total);
    reporter.setProgress(1);
    for (int i = 0; i < total; ++i) {
        if (control.stopRequested()) {
            result.aborted = true;
            break;
        }
        reporter.setStatus(QStringLiteral("Product ") + QString::number(i + 1) + QStringLiteral(" of ") +
                           QString::number(total));
        reporter.processPendingEvents();
        QString link = rows.at(i).link.trimmed();
        // Empty and non-product links are skipped but still counted in productsDone and in the
        // progress.
        if (!link.isEmpty()) {
            link = FixAliexpressLink(link);
            // The query is cut off so collect gets the bare item link, e.g.
            // ".../item/123.html?spm=x" becomes ".../item/123.html".
            const qsizetype question = link.indexOf(QLatin1Char('?'));
            if (question >= 0)
                link.truncate(question);
            if (isProductLink(link)) {
                const ReviewProductResult product = collection.collect(kind, link, keys.value(i), options);
                // An aborted product returns no rows, and the rows held back from earlier products
                // are still written after the loop.
                if (product.aborted) {
                    result.aborted = true;
                    break;
                }
                // productsFailed counts every failing product, including one whose page did not
                // load; only the first product's reason is kept.
                if (!product.failure.isEmpty() && result.productsFailed++ == 0)
                    result.failure = product.failure;
                if (!product.rows.isEmpty()) {
                    file.appendRows(product.rows);
                    unsaved += int(product.rows.size());
                    // The rows are written at once only when kReviewImportWriteGapMs has passed
                    // since the last write; otherwise they wait in unsaved. A failed write returns
                    // at once, without the final save.
                    if (sinceWrite.elapsed() >= kReviewImportWriteGapMs && !save())
                        return result;
                }
            }
        }
        ++result.productsDone;
        reporter.setProgress(i + 2);
        reporter.processPendingEvents();
    }
    // Writes rows held back by the gap, also after an abort.
    if (unsaved > 0)
        save();
    // An aborted run or a failed write keeps the file as it is.
    if (!result.aborted && result.error.isEmpty() && result.rowsWritten == 0) {
        // A header alone is no result.
        QFile::remove(fileName);
        result.noReviews = true;
    }
    return result;
}

QString ReviewImportFailureNote(const ReviewImportRunResult& result)
{
    // No note when every product was read; otherwise the failed products are set against the done
    // ones, with the first reason in brackets.
    if (result.productsFailed <= 0)
        return QString();
    return ReviewsNotReadNote(result.productsFailed, result.productsDone) + QStringLiteral(" (") +
           result.failure + QLatin1Char(')');
}

QString NoReviewsFoundText(int products)
{
    return QStringLiteral("No reviews were found for the ") + QString::number(products) +
           QStringLiteral(" product(s)");
}
