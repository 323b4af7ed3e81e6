/*
 * Turns the marketplace's review HTML pages into review records, and builds the page addresses
 * from the builder's options. ReviewPageUrl makes the address; IsLastReviewPage tells when paging
 * ends; ReviewBlocks cuts a page into one text block per review; ReadReviewBlock reads each block
 * through text markers (MarkerText) into a ScrapedReview, which toImportReview hands to the CSV
 * builder. The small rules for titles, authors, dates, stars and countries are separate functions
 * so that each can be used on its own.
 */
#include "tools/ReviewPageReader.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"
#include "platform/core/Hosts.h"
#include "search/MarkerText.h"
#include "tools/CountryCode.h"

#include <QRegularExpression>

namespace {
// The text of a marker path: cut through each marker in turn, then keep what stands before `end`.
QString readAfter(const QString& block, std::initializer_list<QStringView> markers, QStringView end)
{
    // Each marker is cut through in the order given, so {"css_flag", ">"} finds the first ">"
    // after the flag class and the text up to the next "<".
    MarkerText t(block);
    for (QStringView m : markers)
        t.cutThrough(m);
    return TrimLowAscii(t.keepBefore(end).text());
}

QString boolText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QStringList pictureLinks(const QString& block)
{
    MarkerText afterFeedback(block);
    // Pictures are looked for only after "buyer-feedback", and only inside the "ul" elements that
    // ParseITags returns for that text.
    afterFeedback.cutThrough(u"buyer-feedback");
    MarkerText items(ParseITags(afterFeedback.text(), QStringLiteral("ul")));
    items.index({u"<li", u"src=", u"\""});
    QStringList links;
    // The loop runs once per "<li" counted, and each pass moves past the next "<li" before
    // reading.
    const int count = items.count(u"<li");
    for (int i = 0; i < count; ++i) {
        items.cutThrough(u"<li");
        // An item ends where the next one begins: one without a picture takes none from after it.
        MarkerText one = items;
        one.endBefore(u"<li");
        QString link = TrimLowAscii(one.cutThrough(u"src=").cutThrough(u"\"").keepBefore(u"\"").text());
        // Everything after the first ".jpg" goes: "photo.jpg_220x220.jpg" becomes "photo.jpg".
        const qsizetype jpg = link.indexOf(QLatin1String(".jpg"), 0, Qt::CaseInsensitive);
        if (jpg >= 0)
            link = link.left(jpg) + QStringLiteral(".jpg");
        if (IsSafePictureLink(link))
            links << link;
    }
    return links;
}
} // namespace

int ReviewMaximumFromText(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Only a whole number is taken: "30" gives 30, while "All" or "" gives 20. A negative number
    // also passes.
    return ok ? n : 20;
}

QString ReviewCountryCodeFromItem(int index, const QString& item)
{
    // The separator and any other item without a code filter nothing.
    if (index <= 0 || !item.contains(QLatin1Char('(')))
        return {};
    // "(" marks an item that carries a code; CountryCodeOf reads the code from that item.
    return CountryCodeOf(item);
}

QString ReviewStarFilterValue(int starIndex)
{
    static const char* const values[] = {"5+Stars", "4+Stars",      "3+Stars",      "2+Stars",
                                         "1+Stars", "All+positive", "All+cricital", ""};
    // Indexes 0 to 4 ask for one exact star count, 5 and 6 for a group, and 7 gives an empty
    // value; anything else also gives "".
    if (starIndex < 0 || starIndex > 7)
        return {};
    return QString::fromLatin1(values[starIndex]);
}

int ReviewRequiredStars(int starIndex)
{
    // Index 0 requires 5 stars and index 4 requires 1; indexes 5 and up give 0, which asks for no
    // exact count.
    return starIndex >= 0 && starIndex <= 4 ? 5 - starIndex : 0;
}

QString ReviewPageUrl(const QString& productId, const QString& sellerAdminSeq,
                      const ReviewImportOptions& options, int page)
{
    // withPictures is true only for OnlyWithImages; Include still reads pictures from every review
    // but does not filter the pages.
    return Hosts::value(Hosts::Feedback) + QStringLiteral("/display/productEvaluation.htm?productId=") +
           MyURLEncode(productId) + QStringLiteral("&ownerMemberId=") + MyURLEncode(sellerAdminSeq) +
           QStringLiteral("&memberType=seller&startValidDate=&i18n=true&evaStarFilterValue=") +
           ReviewStarFilterValue(options.starIndex) + QStringLiteral("&withPictures=") +
           boolText(options.images == ReviewImageOption::OnlyWithImages) +
           QStringLiteral("&translate=Y&onlyFromMyCountry=") + boolText(options.onlyFromMyCountry) +
           QStringLiteral("&page=") + QString::number(page);
}

QString ReviewProductIdFromLink(const QString& link)
{
    const qsizetype html = link.indexOf(QLatin1String(".html"), 0, Qt::CaseInsensitive);
    const QString head = html >= 0 ? link.left(html) : link;
    // Without "/" the tail is the whole head, because lastIndexOf gives -1:
    // ".../item/123.html?x=1" gives "123", and a link without ".html" gives everything after its
    // last "/".
    return head.mid(head.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
}

bool IsLastReviewPage(const QString& page)
{
    return page.contains(QLatin1String("no-feedback"), Qt::CaseInsensitive);
}

QStringList ReviewBlocks(const QString& page)
{
    MarkerText wrap(page);
    wrap.cutThrough(u"feedback-list-wrap");
    MarkerText list(wrap.innerElement(u"div", u"<div "));
    QStringList blocks;
    // Each pass starts at the next "feedback-item" and cuts the copy off before the one after it.
    while (list.tryCutThrough(u"feedback-item")) {
        // A block ends at the next review at the latest: a review left open (or holding the next
        // one) does not take the rest of the page along, so each part of the page is read once.
        MarkerText block = list;
        if (block.contains(u"feedback-item"))
            block.keepBefore(u"feedback-item");
        blocks << block.innerElement(u"div", u"<div ");
    }
    return blocks;
}

QString ReviewTitleFromBody(const QString& body)
{
    // A body of 50 characters or fewer is its own title; a longer one is cut at the last blank
    // inside its first 50.
    if (body.size() <= 50)
        return body;
    const QString head = body.left(50);
    const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
    // A long body with no blank in its first 50 characters gives "", which ReadReviewBlock
    // replaces with its fallback title.
    return blank < 0 ? QString() : TrimLowAscii(head.left(blank));
}

QString ReviewAuthor(const QString& pageName)
{
    QString name = pageName;
    // A name still wrapped in markup keeps the text after its first ">" up to the next "<": "<a
    // href=x>Ann</a>" gives "Ann".
    if (name.contains(QLatin1Char('>')))
        name = readAfter(name, {u">"}, u"<");
    name = TrimLowAscii(name);
    // The generic shopper name in any letter case, and any masked name such as "A***b", become
    // "Verified Buyer".
    if (name.compare(QLatin1String("aliexpress shopper"), Qt::CaseInsensitive) == 0 ||
        name.contains(QLatin1String("***")))
        return QStringLiteral("Verified Buyer");
    return name;
}

ReviewDateParts ReviewPageDateParts(const QString& pageDate)
{
    // Any run of characters from 0 to 0x20 separates words, so line breaks and tabs split the date
    // as blanks do.
    static const QRegularExpression space(QStringLiteral("[\\x{0}-\\x{20}]+"));
    const QStringList words = pageDate.split(space, Qt::SkipEmptyParts);
    // Keeps the leading digits (and colons for the time): "2021," gives "2021" and "10:31pm" gives
    // "10:31". A missing word gives "".
    const auto leading = [](const QString& word, bool colons) {
        qsizetype n = 0;
        while (n < word.size() && ((word[n] >= QLatin1Char('0') && word[n] <= QLatin1Char('9')) ||
                                   (colons && word[n] == QLatin1Char(':'))))
            ++n;
        return word.left(n);
    };
    ReviewDateParts parts;
    parts.day = leading(words.value(0), false);
    parts.year = leading(words.value(2), false);
    parts.time = leading(words.value(3), true);
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString month = words.value(1).toLower();
    parts.month = QStringLiteral("01");
    // The month name is matched in lower case against three-letter names: "Mar" gives "03", and
    // anything else keeps "01".
    for (int i = 0; i < 12; ++i)
        if (month == QLatin1String(months[i]))
            parts.month = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return parts;
}

QString ReviewPageDate(const QString& pageDate)
{
    const ReviewDateParts parts = ReviewPageDateParts(pageDate);
    // Importers expect two-digit days.
    const QString day = parts.day.size() == 1 ? QLatin1Char('0') + parts.day : parts.day;
    return parts.year + QLatin1Char('-') + parts.month + QLatin1Char('-') + day + QLatin1Char(' ') +
           parts.time;
}

int ReviewStarsFromWidth(const QString& width)
{
    const QString w = width.trimmed();
    static const char* const widths[] = {"20", "40", "60", "80", "100"};
    // Only exact percentages map: "60" gives 3, while "50" or "60.0" give 0.
    for (int i = 0; i < 5; ++i)
        if (w == QLatin1String(widths[i]))
            return i + 1;
    return 0;
}

ScrapedReview ReadReviewBlock(const QString& block, bool withImages)
{
    ScrapedReview r;
    r.countryCode = readAfter(block, {u"css_flag", u">"}, u"<");
    // The width sits after "star-view" and ":" up to "%", so a style of "width:80%" gives 4 stars.
    r.stars = ReviewStarsFromWidth(readAfter(block, {u"star-view", u":"}, u"%"));

    MarkerText feedback(block);
    feedback.cutThrough(u"buyer-feedback");
    // The body is the span text after "buyer-feedback", with line breaks turned to blanks, codes
    // replaced, then symbols converted, then trimmed.
    QString body = NewLinesToBlanks(ParseITags(feedback.text(), QStringLiteral("span")));
    body = ConvertHMTLSymbolsToText(ReplaceHTMLCodes(body));
    r.body = TrimLowAscii(body);
    r.title = ReviewTitleFromBody(r.body);
    if (r.title.isEmpty())
        r.title = QStringLiteral("No comments given");

    MarkerText name(block);
    // The author is read from the span after "user-name", up to its closing tag, before
    // ReviewAuthor's rules apply.
    name.cutThrough(u"user-name").cutThrough(u">").keepBefore(u"</span");
    r.author = ReviewAuthor(name.text());
    r.date = ReviewPageDate(readAfter(block, {u"r-time", u">"}, u"<"));
    if (withImages)
        r.images = pictureLinks(block);
    // Set whenever the block names a photo list, whether or not pictures were read.
    r.hasPhotoList = block.contains(QLatin1String("r-photo-list"), Qt::CaseInsensitive);
    // The id is the quoted value after "feedback-id".
    r.feedbackId = readAfter(block, {u"feedback-id", u"value=", u"\""}, u"\"");
    return r;
}

ImportReview ScrapedReview::toImportReview() const
{
    // hasPhotoList and feedbackId stay behind; the import record holds only the fields that go
    // into a row.
    ImportReview r;
    r.stars = stars;
    r.title = title;
    r.author = author;
    r.countryCode = countryCode;
    r.body = body;
    r.date = date;
    r.images = images;
    return r;
}

QString ReviewCountryDisplay(const QStringList& countryCodes, const QString& code)
{
    for (const QString& line : countryCodes) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        // The code after "|" is trimmed and compared in any letter case: "United States|us" with
        // "us" gives "United States (US)".
        if (line.mid(bar + 1).trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return line.left(bar) + QStringLiteral(" (") + code.toUpper() + QLatin1Char(')');
    }
    return code;
}
