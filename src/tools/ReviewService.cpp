/*
 * Talks to the marketplace's JSON review service and prepares a review run. ReviewServiceUrl
 * builds the request for one page of 100 reviews; ParseReviewPage reads the answer into a
 * ReviewPage whose status separates unreadable answers, answers without data and usable lists;
 * ReviewAnswerFailure and the text helpers turn that status into messages. The other functions
 * decide how many pages to read, check the product figures typed in, and tell whether the product
 * page must be read first.
 */
#include "tools/ReviewService.h"

#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/RunEndNotes.h"
#include "base/text/TextHelpers.h"
#include "base/web/ScraperSwitch.h"
#include "grids/GridCompare.h"
#include "platform/core/Hosts.h"
#include "search/ProductFieldList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {
// A member read as text whether the service sends a number or a string; "" when absent or not
// a plain value.
QString memberText(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    // Arrays, objects and null give "", so a field of an unexpected shape reads as empty.
    if (value.isString() || value.isDouble() || value.isBool())
        return JsonValueText(value);
    return QString();
}

QString figure(const QString& text)
{
    // The text is trimmed and then given to deletesub with "," before the figure checks read it.
    return deletesub(QStringLiteral(","), TrimLowAscii(text));
}
} // namespace

QString ReviewExampleLink()
{
    return QStringLiteral("https://www.aliexpress.com/item/1005006841466309.html");
}

QString ReviewProductId(const QString& link)
{
    QString text = TrimLowAscii(link);
    // The ".html" search runs on a lower-case copy, so ".HTML" is found too; unlike
    // ReviewProductIdFromLink, a link without it gives "".
    const qsizetype html = LowerAscii(text).indexOf(QStringLiteral(".html"));
    if (html < 0)
        return QString();
    text.truncate(html);
    text = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    return TrimLowAscii(text);
}

QString ReviewServiceUrl(const QString& productId, const QString& country, int page)
{
    // pageSize=100 is the page size that ReviewPagesToRead divides by.
    return Hosts::value(Hosts::Feedback) + QStringLiteral("/pc/searchEvaluation.do?productId=") +
           MyURLEncode(productId) + QStringLiteral("&lang=en_US&country=") + MyURLEncode(country) +
           QStringLiteral("&page=") + QString::number(page) +
           QStringLiteral("&pageSize=100&filter=all&sort=valid_date");
}

ReviewPage ParseReviewPage(const QString& answer)
{
    ReviewPage page;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8(), &error);
    // Text that does not parse, or parses to something other than an object, leaves the page at
    // its default status, with no data.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return page;
    const QJsonValue dataValue = doc.object().value(QStringLiteral("data"));
    // Once the answer is a JSON object, NoData holds until the review list is found.
    page.status = ReviewPage::NoData;
    if (!dataValue.isObject())
        return page;
    page.hasData = true;
    const QJsonObject data = dataValue.toObject();
    qint64 total = 0;
    // A missing or non-numeric totalPage counts as one page.
    page.totalPage = TextToInteger(memberText(data, QStringLiteral("totalPage")), &total) ? int(total) : 1;
    const QJsonValue list = data.value(QStringLiteral("evaViewList"));
    if (!list.isArray())
        return page;
    // Any array gives Ok, so an empty list is a valid page with no reviews.
    page.status = ReviewPage::Ok;
    const QJsonArray reviews = list.toArray();
    page.reviews.reserve(reviews.size());
    for (const QJsonValue& item : reviews) {
        // An item that is not an object reads as empty fields, with feedback set to notGivenText.
        const QJsonObject review = item.toObject();
        ReviewEntry entry;
        entry.date = memberText(review, QStringLiteral("evalDate"));
        entry.country = memberText(review, QStringLiteral("buyerCountry"));
        entry.rating = memberText(review, QStringLiteral("buyerEval"));
        const QString feedback = QStringLiteral("buyerTranslationFeedback");
        // A missing feedback member gives notGivenText; a present member that is not a plain value
        // gives "".
        entry.feedback = review.contains(feedback) ? memberText(review, feedback) : notGivenText;
        page.reviews.append(entry);
    }
    return page;
}

QString ReviewAnswerFailure(const QString& answer, const QString& error, const ReviewPage& page)
{
    // Checks run in order: a transport error first, then Ok gives "", then an empty answer, a
    // verification page, text that is not JSON, and finally JSON without reviews.
    if (!error.isEmpty())
        return error;
    if (page.status == ReviewPage::Ok)
        return QString();
    if (answer.trimmed().isEmpty())
        return QStringLiteral("an empty answer");
    if (IsLoginWallPage(answer))
        return QStringLiteral("the marketplace asked for a verification");
    if (page.status == ReviewPage::NotJson)
        return QStringLiteral("an answer that is not review data");
    return QStringLiteral("the answer held no review data");
}

QString ReviewProbeFailureText(const QString& why)
{
    return QStringLiteral("The review data was not given from AliExpress (") + why + QLatin1Char(')');
}

QString ReviewRunDoneText(int pagesNotRead, int pagesAsked, const QString& why)
{
    return EndStatusWithNotes({NotReadNote(pagesNotRead, pagesAsked, QStringLiteral("review pages"), why)});
}

int ReviewPagesToRead(const QString& maxReviews, int totalPage)
{
    // "All" reads every page. Otherwise pages of 100 are rounded up and capped: "250" with 5 pages
    // gives 3, and with 2 pages gives 2.
    if (maxReviews == QLatin1String("All"))
        return totalPage;
    // A choice that is not a number gives 0, so no page is read.
    const int chosen = TrimLowAscii(maxReviews).toInt();
    return qMin((chosen + 99) / 100, totalPage);
}

QString ReviewFiguresError(const QString& price, const QString& reviews, const QString& orders)
{
    // Each figure may be left empty; the first figure that fails decides the message, checked as
    // price, reviews, then orders.
    const QString p = figure(price);
    if (!p.isEmpty() && !TextToNumber(p))
        return QStringLiteral("The product price is not a valid number. example: 4.99");
    const QString r = figure(reviews);
    if (!r.isEmpty() && !TextToInteger(r))
        return QStringLiteral("The number of reviews is not a valid integer. Example: 2,832");
    const QString o = figure(orders);
    if (!o.isEmpty() && !TextToInteger(o))
        return QStringLiteral("The total number of sales is not a valid integer. Example: 25,392");
    return QString();
}

ProductFigures ProductFiguresFromFields(const ProductFieldList& fields)
{
    const auto read = [&fields](const char* name) {
        const QString value = fields.value(QString::fromLatin1(name));
        // A field given as notGivenText reads as "0", so the later conversions get a number.
        return value == notGivenText ? QStringLiteral("0") : value;
    };
    const QString integer = QStringLiteral("integer");
    // A price range gives its low end, as the grid reads it.
    return {NumberSortText(read("price")), CleanText(read("reviews"), integer),
            CleanText(read("orders"), integer)};
}

bool ReviewRunNeedsProductPage(const QString& productId, const QString& productNumber, const QString& price,
                               const QString& reviews, const QString& orders)
{
    // A product id that differs from the one the figures belong to, or any blank figure, means the
    // product page must be read first.
    if (productId != productNumber)
        return true;
    for (const QString& text : {price, reviews, orders}) {
        if (TrimLowAscii(text).isEmpty())
            return true;
    }
    return false;
}
