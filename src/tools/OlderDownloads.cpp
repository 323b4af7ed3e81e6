/*
 * Serves the older product-page tools: reading the page's "window.runparams." entries into a
 * "|"-separated record, building a product folder with a contents text, the description HTML and
 * pictures, and turning review pages into a CSV file. DownloadProductDetailsRun and
 * DownloadReviewsDataRun share one shape: clear the stop flag, hold the running flag with
 * RunningScope, mark the reporter busy under a scope guard that undoes it on every return, load
 * the page through a seam and require a product id from its run parameters. Further data then
 * comes through seams and files are written with SaveFile. Failures come back as text, not
 * exceptions.
 */
#include "tools/OlderDownloads.h"

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"
#include "base/settings/Globals.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/RunEndNotes.h"
#include "base/text/TextHelpers.h"
#include "base/web/ScraperSwitch.h"
#include "platform/core/Hosts.h"
#include "platform/core/SaveFile.h"
#include "tools/ProductFolder.h"
#include "tools/ReviewImportCsv.h"
#include "tools/ReviewPageReader.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// Past the first character of the marker (case ignored); "" when absent.
QString past(const QString& text, const QString& marker)
{
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    // mid(at + 1) keeps all but the marker's first character, so a chained past() finds a later
    // marker after it; e.g. past("ab>c", ">") gives "c".
    return at < 0 ? QString() : text.mid(at + 1);
}

// Up to the marker; the whole text when absent.
QString upTo(const QString& text, const QString& marker)
{
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    // A missing marker keeps the whole text rather than nothing.
    return at < 0 ? text : text.left(at);
}

QString orNothing(const QString& value)
{
    // Fields read from the page show nothingText instead of a blank.
    return value.isEmpty() ? nothingText : value;
}

// Why a page gave none of what was asked: an empty answer, a verification page, or no such data.
QString unreadPageReason(const QString& page, const QString& noData)
{
    if (page.trimmed().isEmpty())
        return QStringLiteral("an empty answer or none");
    if (IsLoginWallPage(page))
        return QStringLiteral("the marketplace asked for a verification");
    return noData;
}

// The product id of an older product page; "" with why in *error when the page names none.
QString productIdOrError(const QString& page, QString* error)
{
    // The reason is written only when error is given; the empty id is returned either way.
    const QString id = RunParamsValue(RunParamsRecord(page), QStringLiteral("productid"));
    if (id.isEmpty() && error)
        *error = QStringLiteral("The product page could not be read (%1).")
                     .arg(unreadPageReason(page, QStringLiteral("no product in the page")));
    return id;
}

QString safeId(const QString& id)
{
    QString out;
    // Only ASCII digits and letters are kept, so "A-1é" gives "A1".
    for (const QChar ch : id)
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
            (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
            (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')))
            out += ch;
    return out;
}

// The title's first 50 characters reduced to blanks, digits and ASCII letters (not trimmed).
QString rawNamePart(const QString& title)
{
    QString out;
    for (const QChar ch : title.left(50))
        if (ch == QLatin1Char(' ') || !safeId(QString(ch)).isEmpty())
            out += ch;
    return out;
}

QString sectionText(const QString& page, const QString& marker)
{
    const qsizetype at = page.indexOf(marker, 0, Qt::CaseInsensitive);
    // A missing marker passes the whole page instead of nothing; the result then has its tags
    // stripped, &quot; restored and line breaks turned into blanks.
    QString text = ParseITags(at < 0 ? page : page.mid(at + 1), QStringLiteral("div"));
    text = StripHTML(text);
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return NewLinesToBlanks(text);
}

} // namespace

// ---- Run parameters -----------------------------------------------------------------------------

QString RunParamsRecord(const QString& page)
{
    // E.g. window.runparams.productId="12";window.runparams.x=1; gives productId=12|x=1|: each
    // entry up to its ";", quotes removed, then "|".
    const QString marker = QStringLiteral("window.runparams.");
    QString record;
    qsizetype at = page.indexOf(marker, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        // An entry runs from after the marker to its ";", and never into the next entry: a page
        // without semicolons would otherwise repeat its whole rest once per marker.
        const qsizetype next = page.indexOf(marker, at + 1, Qt::CaseInsensitive);
        const qsizetype start = at + marker.size();
        const qsizetype limit = next < 0 ? page.size() : next;
        const qsizetype semi = QStringView(page).mid(start, limit - start).indexOf(QLatin1Char(';'));
        const qsizetype end = semi < 0 ? limit : start + semi;
        record += page.mid(start, end - start).remove(QLatin1Char('"')) + QLatin1Char('|');
        at = next;
    }
    return record;
}

QString RunParamsValue(const QString& record, const QString& name)
{
    // "name=" is matched case-insensitively at its first place; e.g. in "productId=12|x=1|",
    // productid gives "12".
    const qsizetype at = record.indexOf(name + QLatin1Char('='), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype eq = record.indexOf(QLatin1Char('='), at);
    const qsizetype bar = record.indexOf(QLatin1Char('|'), eq);
    // Without a following "|" the rest of the record is taken.
    return record.mid(eq + 1, bar < 0 ? -1 : bar - eq - 1).trimmed();
}

// ---- Product folder ---------------------------------------------------------------------------

QString OlderDescriptionHtml(const QString& answer)
{
    const qsizetype first = answer.indexOf(QLatin1Char('\''));
    const qsizetype last = answer.lastIndexOf(QLatin1Char('\''));
    // The HTML lies between the answer's first and last single quote; fewer than two quotes give
    // an empty text.
    return first < 0 || last <= first ? QString() : answer.mid(first + 1, last - first - 1);
}

QString OlderDescriptionText(const QString& html)
{
    // Tags go first, then entities, tabs and runs of blanks; runs of two or three blanks are
    // removed, not collapsed, and each "." and "," then gets a blank after it.
    QString text = NewLinesToBlanks(StripHTML(html));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text = text.trimmed();
    text.remove(QLatin1Char('\t'));
    text.remove(QStringLiteral("   "));
    text.remove(QStringLiteral("  "));
    text.replace(QLatin1Char('.'), QStringLiteral(". "));
    text.replace(QLatin1Char(','), QStringLiteral(", "));
    // The placeholder is returned only when nothing is left after the clean-up.
    if (text.isEmpty())
        return QStringLiteral(
            "No text found in the description. See the \"description.html\" file to see the "
            "description in html.");
    return text;
}

QString OlderContentsText(const OlderProductContents& c)
{
    // Each field is followed by a blank line in CR LF form.
    const QString end = QStringLiteral("\r\n\r\n");
    return QStringLiteral("{Title}: ") + c.title + end + QStringLiteral("{Link}: ") + c.link + end +
           QStringLiteral("{Category}: ") + c.category + end + QStringLiteral("{Price}: ") + c.price + end +
           QStringLiteral("{Item Specifics}: ") + c.itemSpecifics + end + QStringLiteral("{Packaging}: ") +
           c.packaging + end + QStringLiteral("{Desciption}: ") + c.description + end;
}

QString OlderContentsFromPage(const QString& page, const QString& link, const QString& descriptionText,
                              QString* productId, QString* title)
{
    const QString record = RunParamsRecord(page);
    OlderProductContents c;
    // The title is the text between the first ">" after "product-name" and the next "<", trimmed.
    c.title = orNothing(
        upTo(past(past(page, QStringLiteral("product-name")), QStringLiteral(">")), QStringLiteral("<"))
            .trimmed());
    c.link = link;
    c.category = orNothing(RunParamsValue(record, QStringLiteral("categoryname")));
    const QString symbol = orNothing(RunParamsValue(record, QStringLiteral("currencysymbol")));
    const QString price = orNothing(RunParamsValue(record, QStringLiteral("minprice")));
    // Symbol and price are each replaced by nothingText when missing, so a missing symbol still
    // puts the placeholder in front of the price.
    c.price = symbol + price;
    c.itemSpecifics = sectionText(page, QStringLiteral("item specifics"));
    c.packaging = sectionText(page, QStringLiteral("packaging details"));
    c.description = descriptionText;
    // Both outputs are optional; the folder run passes null for productId because it has read the
    // id already.
    if (productId)
        *productId = RunParamsValue(record, QStringLiteral("productid"));
    if (title)
        *title = c.title;
    return OlderContentsText(c);
}

QStringList OlderPictureLinks(const QString& page)
{
    // The list is the text inside "[" ... "]" after "imagebigviewurl"; it is split on commas and
    // its quotes removed.
    const QString list =
        upTo(past(past(page, QStringLiteral("imagebigviewurl")), QStringLiteral("[")), QStringLiteral("]"));
    QStringList links;
    if (!page.contains(QStringLiteral("imagebigviewurl"), Qt::CaseInsensitive))
        return links;
    for (const QString& piece : list.split(QLatin1Char(','))) {
        const QString link = QString(piece).remove(QLatin1Char('"')).trimmed();
        if (!link.isEmpty())
            links.append(link);
    }
    return links;
}

QString OlderPictureName(const QString& rawName, const QString& productId, int n)
{
    // E.g. raw "Red Cup", id "123" and n 2 give "Red-Cup-123-2.jpg".
    return QString(rawName).replace(QLatin1Char(' '), QLatin1Char('-')) + QLatin1Char('-') +
           safeId(productId) + QLatin1Char('-') + QString::number(n) + QStringLiteral(".jpg");
}

QString DownloadProductDetailsRun(const QString& theUrl, const QString& folderPath, RunControl& run,
                                  const RunReporter& reporter, const OlderFolderSeams& seams, QString* error)
{
    // Without a link and a folder nothing is done, not even clearing the stop flag.
    if (theUrl.isEmpty() || folderPath.isEmpty())
        return {};
    run.clearStop();
    // RunningScope holds the running flag for the whole call; the guard below clears the hint and
    // the busy state on every return.
    RunningScope running(run);
    reporter.setBusy(true);
    const auto closing = qScopeGuard([&] {
        reporter.setHint(QString());
        reporter.setBusy(false);
    });
    reporter.setHint(QStringLiteral("Downloading product data"));
    // Lets the reporter show the hint before the page load.
    reporter.processPendingEvents();
    const QString page = seams.loadPage ? seams.loadPage(theUrl) : QString();
    // A page that names no product (an error, a refusal, a verification or empty page) makes no folder.
    const QString id = productIdOrError(page, error);
    if (id.isEmpty())
        return {};
    // Asked for by product id on the desktop host; without the seam the answer is empty, which
    // makes the description text the placeholder.
    const QString answer =
        seams.fetchDescription
            ? seams.fetchDescription(Hosts::value(Hosts::Desktop) +
                                     QStringLiteral("/getDescModuleAjax.htm?productId=") + MyURLEncode(id))
            : QString();
    const QString html = OlderDescriptionHtml(answer);
    QString title;
    const QString contents = OlderContentsFromPage(page, theUrl, OlderDescriptionText(html), nullptr, &title);
    // The id goes into the folder name, so products of the same title keep their own folders.
    const QString folder = ProductFolderPath(folderPath, title, id.isEmpty() ? QStringLiteral("0") : id);
    // Each step runs only while failure is empty, so the first failing step is the one reported,
    // and then no pictures are saved and no folder is opened.
    QString failure = MakeProductFolder(folder);
    reporter.setHint(QStringLiteral("Saving images and files"));
    reporter.processPendingEvents();
    if (failure.isEmpty())
        failure = SaveFile::write(folder + QStringLiteral("/product-descrption.html"), LinesFileBytes(html));
    if (failure.isEmpty())
        failure = SaveFile::write(folder + QStringLiteral("/product-contents.txt"), LinesFileBytes(contents));
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return {};
    }
    // A stop here leaves the two text files but no pictures, and the folder is not opened.
    const QStringList links = OlderPictureLinks(page);
    if (run.stopRequested())
        return folder; // a stop (or a failed description) ends it before the pictures
    const QString raw = rawNamePart(title);
    int unwritten = 0;
    QString firstWriteError;
    int skipped = 0;
    QString skippedReason;
    // Without a savePicture seam the loop does not run, and the folder is opened with no pictures
    // in it.
    for (int n = 1; n <= links.size() && seams.savePicture; ++n) {
        if (run.stopRequested())
            return folder; // stopped: the folder is not opened
        // A picture that cannot be downloaded or decoded is skipped; one that cannot be written is not.
        const PictureSaveResult saved =
            seams.savePicture(links.at(n - 1), folder + QLatin1Char('/') + OlderPictureName(raw, id, n));
        // Write errors and download skips are counted apart; only write errors keep the folder
        // from being opened.
        if (!saved.error.isEmpty()) {
            ++unwritten;
            if (firstWriteError.isEmpty())
                firstWriteError = saved.error;
        }
        // The post-increment keeps the reason of the first skipped picture only.
        if (saved.failed > 0 && skipped++ == 0)
            skippedReason = saved.failure;
    }
    if (run.stopRequested())
        return folder;
    // E.g. 2 of 6 unwritten gives "2 of 6 pictures could not be written. " followed by the first
    // write error.
    if (unwritten > 0) {
        if (error)
            *error = QStringLiteral("%1 of %2 pictures could not be written. %3")
                         .arg(unwritten)
                         .arg(links.size())
                         .arg(firstWriteError);
        return folder;
    }
    if (seams.openFolder)
        seams.openFolder(folder);
    // The folder holds the rest; the skipped pictures are said once.
    if (skipped > 0 && error)
        *error = QStringLiteral("%1 of %2 pictures could not be downloaded and were skipped (%3).")
                     .arg(skipped)
                     .arg(links.size())
                     .arg(skippedReason);
    return folder;
}

// ---- Review download --------------------------------------------------------------------------

QString OlderRatingFilter(int index)
{
    // Index 0 to 6 picks the star filter of the review address; any other index gives an empty
    // filter.
    static const char* const filters[] = {"5+Stars", "4+Stars",      "3+Stars",     "2+Stars",
                                          "1+Stars", "All+positive", "All+cricital"};
    return index >= 0 && index < 7 ? QString::fromLatin1(filters[index]) : QString();
}

QString OlderReviewPageAddress(const QString& productId, const QString& ownerMemberId, const QString& rating,
                               bool ownCountry, int page)
{
    // The ids are URL-encoded; rating goes in as written, its "+" included.
    return Hosts::value(Hosts::Feedback) + QStringLiteral("/display/productEvaluation.htm?productId=") +
           MyURLEncode(productId) + QStringLiteral("&ownerMemberId=") + MyURLEncode(ownerMemberId) +
           QStringLiteral("&memberType=seller&startValidDate=&i18n=true&evaStarFilterValue=") + rating +
           QStringLiteral("&onlyFromMyCountry=") +
           (ownCountry ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral("&page=") +
           QString::number(page);
}

QList<OlderReview> OlderReviewsOfPage(const QString& html, bool* noFeedback)
{
    // Without noFeedback the marker is not looked for and the blocks are parsed anyway.
    if (noFeedback)
        *noFeedback = html.contains(QStringLiteral("no-feedback"), Qt::CaseInsensitive);
    QList<OlderReview> reviews;
    if (noFeedback && *noFeedback)
        return reviews;
    for (const QString& item : ReviewBlocks(html)) {
        OlderReview r;
        const QString stars =
            upTo(past(past(item, QStringLiteral("star-view")), QStringLiteral(":")), QStringLiteral("%"))
                .trimmed();
        // The percentage after "star-view" maps 20..100 to ratings 1..5; any other value gives
        // index -1 and so rating "0".
        const int star = QStringList{u"20"_qs, u"40"_qs, u"60"_qs, u"80"_qs, u"100"_qs}.indexOf(stars);
        r.rating = QString::number(star + 1);
        r.body = ConvertHMTLSymbolsToText(
                     ReplaceHTMLCodes(NewLinesToBlanks(
                         ParseITags(past(item, QStringLiteral("buyer-feedback")), QStringLiteral("span")))))
                     .trimmed();
        // The author is the text after "user-name" and its ">", up to "</span"; when a tag is
        // still inside, the text between its ">" and the next "<" is taken.
        QString author = past(past(item, QStringLiteral("user-name")), QStringLiteral(">"));
        author = upTo(author, QStringLiteral("</span"));
        if (author.contains(QLatin1Char('>')))
            author = upTo(author.mid(author.indexOf(QLatin1Char('>')) + 1), QStringLiteral("<"));
        author = author.trimmed();
        // A generic shopper name, or a masked one holding "***", is shown as "Verified Buyer".
        if (author.toLower() == QLatin1String("aliexpress shopper") || author.contains(QStringLiteral("***")))
            author = QStringLiteral("Verified Buyer");
        r.author = author;
        const ReviewDateParts date = ReviewPageDateParts(
            upTo(past(past(item, QStringLiteral("r-time")), QStringLiteral(">")), QStringLiteral("<")));
        // Assembled as year-month-day and time from ReviewPageDateParts.
        r.date = date.year + QLatin1Char('-') + date.month + QLatin1Char('-') + date.day + QLatin1Char(' ') +
                 date.time;
        r.location =
            upTo(past(past(item, QStringLiteral("css_flag")), QStringLiteral(">")), QStringLiteral("<"))
                .trimmed();
        reviews.append(r);
    }
    return reviews;
}

QString OlderReviewTitle(const QString& body)
{
    // Bodies of up to 50 characters are their own title; longer ones are cut at the last blank
    // within the first 50, and no blank there gives no title.
    if (body.size() <= 50)
        return body;
    const QString first = body.left(50);
    const qsizetype blank = first.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : first.left(blank).trimmed();
}

QString OlderReviewCsvHeader()
{
    return QStringLiteral(
        "product_handle,state,rating,title,author,email,location,body,reply,created_at,replied_at");
}

// Stars, a title made from the body, author, location as country code, body and date are filled,
// and ReviewImportRow builds the row in the same format as the builders' files.
QString OlderReviewCsvLine(const QString& handle, const OlderReview& r)
{
    // The builders' Shopify row: quoting, escaping and picture tags stay alike in both files.
    ImportReview review;
    review.stars = r.rating.toInt();
    review.title = OlderReviewTitle(r.body);
    review.author = r.author;
    review.countryCode = r.location;
    review.body = r.body;
    review.date = r.date;
    return ReviewImportRow(ReviewImportKind::Shopify, handle, review);
}

QByteArray OlderReviewCsvBytes(const QString& csvText)
{
    QString text;
    // The text is trimmed, then each line is written followed by LF, so the file ends with one
    // line break.
    for (const QString& line : TextLines(csvText.trimmed()))
        text += line + QLatin1Char('\n');
    return text.toUtf8();
}

QString DownloadReviewsDataRun(const QString& theUrl, const QString& theFilename, const QString& productUrl,
                               int numPages, int ratingIndex, bool ownCountry, RunControl& run,
                               const RunReporter& reporter, const OlderReviewSeams& seams)
{
    // Without an address or a file name nothing happens and "" is returned.
    if (theUrl.isEmpty() || theFilename.isEmpty())
        return {};
    // The handle comes from productUrl, not from the loaded page, and goes into every CSV row.
    const QString handle = ShopifyProductHandle(productUrl);
    run.clearStop();
    RunningScope running(run);
    reporter.setBusy(true);
    // The progress range is the number of pages asked for; the guard finishes it on every return.
    reporter.startProgress(numPages);
    const auto closing = qScopeGuard([&] {
        reporter.setHint(QString());
        reporter.setBusy(false);
        reporter.finishProgress();
    });
    reporter.setHint(QStringLiteral("Downloading product reviews"));
    const QString page = seams.loadPage ? seams.loadPage(theUrl) : QString();
    QString error;
    const QString productId = productIdOrError(page, &error);
    if (productId.isEmpty())
        return error;
    // The seller id is the value after "ownermemberid=" up to the next "&".
    const QString owner =
        upTo(past(past(page, QStringLiteral("ownermemberid=")), QStringLiteral("=")), QStringLiteral("&"))
            .trimmed();
    const QString rating = OlderRatingFilter(ratingIndex);
    QString csv = OlderReviewCsvHeader();
    int pagesAsked = 0;
    int pagesNotRead = 0;
    QString notReadReason;
    int written = 0;
    for (int i = 1; i <= numPages; ++i) {
        // A stop returns "" and writes nothing; the reviews gathered so far are dropped.
        if (run.stopRequested())
            return {}; // stopped: no file
        reporter.setHint(QStringLiteral("Downloading page ") + QString::number(i) + QStringLiteral(" of ") +
                         QString::number(numPages));
        reporter.processPendingEvents();
        bool none = false;
        const QString answer =
            seams.fetch ? seams.fetch(OlderReviewPageAddress(productId, owner, rating, ownCountry, i))
                        : QString();
        const QList<OlderReview> reviews = OlderReviewsOfPage(answer, &none);
        ++pagesAsked;
        // A no-feedback page ends the paging; the CSV gathered so far is then written.
        if (none)
            break;
        // A page with neither reviews nor the word that there are none is no page of reviews.
        if (reviews.isEmpty() && pagesNotRead++ == 0)
            notReadReason = unreadPageReason(answer, QStringLiteral("no reviews in the page"));
        for (const OlderReview& r : reviews) {
            // Reviews with an empty body are left out of the file and of the count.
            if (!r.body.isEmpty()) {
                csv += QStringLiteral("\r\n") + OlderReviewCsvLine(handle, r);
                ++written;
            }
        }
        // Set after each page; a break leaves the bar short of numPages.
        reporter.setProgress(i);
    }
    const QString notRead = pagesNotRead == 0 ? QString()
                                              : NotReadNote(pagesNotRead, pagesAsked,
                                                            QStringLiteral("review pages"), notReadReason) +
                                                    QLatin1Char('.');
    // A header alone is no file.
    if (written == 0 && !notRead.isEmpty())
        return notRead;
    const QString failure = SaveFile::write(theFilename, OlderReviewCsvBytes(csv));
    if (!failure.isEmpty())
        return failure;
    if (seams.openFolder)
        seams.openFolder(QFileInfo(theFilename).absolutePath());
    return notRead;
}
