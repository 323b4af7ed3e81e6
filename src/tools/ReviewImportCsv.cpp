/*
 * Builds the review-import CSV files for the Shopify review app and the WooCommerce plugin. The
 * field helpers (escaping, quoting, picture tags) feed ReviewImportRow, which joins one review
 * into an 11- or 12-column line. The store-entry checks run before any row is built, and StoreKey
 * turns an entry that passed into that row's key. ReviewImportFile starts with the header line,
 * appends rows, and keeps both the lines and their UTF-8 bytes, so that save writes the bytes it
 * already holds.
 */
#include "tools/ReviewImportCsv.h"

#include "base/settings/DefaultTables.h"
#include "base/text/TextHelpers.h"
#include "platform/core/SaveFile.h"
#include "platform/core/WebAddress.h"

#include <QUrl>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kExampleStoreLink =
    QStringLiteral("https://www.yourstore.com/products/the-title-of-your-product");

QString shopifyFirstPart()
{
    return QStringLiteral(
        "Sorry, but it appears a shopify store product link you entered is incorrect. You must "
        "enter a valid shopify product url link.");
}

QString shopifyLastParts()
{
    return QStringLiteral(
               "Your shopify product link should contain \"/products/\" in the link followed by the "
               "title of your product separated by dashes.") +
           kCrLf + kCrLf + QStringLiteral("Example: ") + kExampleStoreLink;
}

QStringList headerNames(ReviewImportKind kind)
{
    // Picks the shared header table of the kind; it is used as it stands whenever it holds any
    // name.
    const QStringList& names = kind == ReviewImportKind::Shopify ? shopifyImportReviews : wooImportReviews;
    if (!names.isEmpty())
        return names;
    // The tables are filled at start-up; a caller without start-up gets the same names.
    QStringList defaults;
    // With an empty shared table, the setter fills the local list instead, and the result is
    // returned without being kept.
    kind == ReviewImportKind::Shopify ? SetShopifyImportReviews(defaults) : SetWooImportReviews(defaults);
    return defaults;
}
} // namespace

QString EscapeReviewHtml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Only the three markup characters change, so "a < b & c" becomes "a &lt; b &amp; c" and
    // quotes pass through for the callers to handle.
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

bool IsSafePictureLink(const QString& link)
{
    // Any quote, angle bracket, blank or control character rejects the link before WebAddress is
    // asked, because the link is written inside a single-quoted attribute.
    for (const QChar c : link)
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('<') ||
            c == QLatin1Char('>') || c.isSpace() || c.unicode() < 32)
            return false;
    return !WebAddress(link).isEmpty();
}

QString ReviewCsvField(const QString& text)
{
    bool quote = false;
    // One quoting character is enough to decide, so the scan stops at the first one.
    for (const QChar c : text)
        if (c == QLatin1Char(',') || c == QChar(0xFF0C) || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r')) {
            quote = true;
            break;
        }
    if (!quote)
        return text;
    QString field = text;
    // Each embedded quote is doubled inside the wrapping quotes, so `say "hi", ok` becomes `"say
    // ""hi"", ok"`.
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString QuoteReviewField(const QString& text)
{
    QString field = text;
    // Turning double quotes into two single quotes first means only a comma or line break still
    // forces wrapping: `A "good" mug, red` gives `"A ''good'' mug, red"`.
    field.replace(QLatin1Char('"'), QStringLiteral("''"));
    return ReviewCsvField(field);
}

QString ReviewBodyField(const ImportReview& review)
{
    // The text is escaped before the tags are appended, so the tags' own angle brackets stay
    // markup while the reviewer's become entities.
    QString body = EscapeReviewHtml(review.body);
    body.replace(QLatin1Char('"'), QStringLiteral("''"));
    for (const QString& link : review.images)
        if (IsSafePictureLink(link))
            body += QStringLiteral("<img src='") + link + QStringLiteral("' >");
    return ReviewCsvField(body);
}

QString ReviewImportHeader(ReviewImportKind kind)
{
    return TrimLowAscii(headerNames(kind).join(QLatin1Char(',')));
}

QString ReviewImportRow(ReviewImportKind kind, const QString& storeKey, const ImportReview& review)
{
    // Stars are written as the number held, so a review whose star bar was not recognised goes out
    // as 0.
    const QString stars = QString::number(review.stars);
    const QString date = ReviewCsvField(review.date);
    QStringList fields;
    if (kind == ReviewImportKind::Shopify) {
        // Shopify columns, 11 in all: handle, state, stars, title, author, e-mail, country, body,
        // an empty column, then the date twice.
        fields = {ReviewCsvField(storeKey),
                  QStringLiteral("published"),
                  stars,
                  QuoteReviewField(review.title),
                  QuoteReviewField(review.author),
                  kReviewImportEmail,
                  ReviewCsvField(review.countryCode),
                  ReviewBodyField(review),
                  QString(),
                  date,
                  date};
    } else {
        // WooCommerce columns, 12 in all: an empty first column, the post id, author, e-mail, the
        // date twice, body, three fixed flags, stars and a final fixed flag.
        fields = {QString(),
                  ReviewCsvField(storeKey),
                  QuoteReviewField(review.author),
                  kReviewImportEmail,
                  date,
                  date,
                  ReviewBodyField(review),
                  QStringLiteral("1"),
                  QStringLiteral("0"),
                  QStringLiteral("0"),
                  stars,
                  QStringLiteral("1")};
    }
    return TrimLowAscii(fields.join(QLatin1Char(',')));
}

QString ShopifyProductHandle(const QString& storeLink)
{
    // The match ignores letter case, and 10 below is the length of "/products/":
    // ".../Products/red-mug?variant=3" gives "red-mug".
    const qsizetype at = storeLink.indexOf(QLatin1String("/products/"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    QString rest = storeLink.mid(at + 10);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        rest.truncate(slash);
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    if (question >= 0)
        rest.truncate(question);
    return rest;
}

QString CheckStoreEntry(ReviewImportKind kind, const QString& entry)
{
    const QString text = entry.trimmed();
    if (kind == ReviewImportKind::Woo) {
        // An empty entry starts as not digits, so a blank post id is refused; " 123 " passes once
        // trimmed.
        bool digits = !text.isEmpty();
        for (const QChar c : text)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digits)
            return {};
        return QStringLiteral(
                   "Sorry, but it appears you have entered an incorrect WooCommerce product post id. The "
                   "post id must be a number and") +
               kCrLf +
               QStringLiteral(
                   "can be found in the \"Products\" section of your WooCommerce WordPress plugin. Please "
                   "click the help button for more help if needed.");
    }
    // Shopify checks run in order, and the first failure alone is reported: a missing
    // "/products/", then an admin link, then a bad handle.
    if (!text.contains(QLatin1String("/products/"), Qt::CaseInsensitive))
        return shopifyFirstPart() + kCrLf + kCrLf + shopifyLastParts();
    if (text.contains(QLatin1String("/admin/"), Qt::CaseInsensitive))
        return shopifyFirstPart() + kCrLf + kCrLf +
               QStringLiteral(
                   "It appears you are attempting to insert the product link from inside your Shopify "
                   "admin area. You need to insert the product link") +
               kCrLf +
               QStringLiteral(
                   "where your customers are going to buy your product, which is the same page where "
                   "you want the reviews to be displayed.") +
               kCrLf + shopifyLastParts();
    const QString handle = ShopifyProductHandle(text);
    // A handle with a comma or quote is refused, because it becomes a CSV column of its own.
    if (handle.isEmpty() || handle.contains(QLatin1Char(',')) || handle.contains(QLatin1Char('"')))
        return shopifyFirstPart() + kCrLf + kCrLf +
               QStringLiteral(
                   "The product's handle (the part after \"/products/\") must not be empty and must not "
                   "hold a comma or a quote.") +
               kCrLf + kCrLf + shopifyLastParts();
    return {};
}

QString StoreKey(ReviewImportKind kind, const QString& entry)
{
    // Both kinds trim first; Shopify then keeps only the handle, so the key matches what
    // CheckStoreEntry validated.
    return kind == ReviewImportKind::Shopify ? ShopifyProductHandle(entry.trimmed()) : entry.trimmed();
}

ReviewImportFile::ReviewImportFile(ReviewImportKind kind) : m_kind(kind)
{
    // WooCommerce files begin with the UTF-8 byte-order mark, and the header line follows it.
    if (kind == ReviewImportKind::Woo)
        m_bytes = QByteArray("\xEF\xBB\xBF");
    encodeLine(ReviewImportHeader(kind));
}

void ReviewImportFile::encodeLine(const QString& line)
{
    // Lines and bytes grow together, and each line gets its line feed, so the file always ends
    // with one.
    m_lines << line;
    m_bytes += line.toUtf8();
    m_bytes += '\n';
}

void ReviewImportFile::appendRows(const QStringList& rows)
{
    // Rows are trimmed again here, so rows built elsewhere get the same trimming as
    // ReviewImportRow's.
    for (const QString& row : rows)
        encodeLine(TrimLowAscii(row));
}

QString ReviewImportFile::save(const QString& path) const
{
    // The bytes, mark and all, go out as built; nothing is encoded again at save time.
    return SaveFile::write(path, m_bytes);
}
