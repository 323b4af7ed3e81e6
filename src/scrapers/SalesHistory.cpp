/*
 * Collects a product's sales feed page by page into "|"-separated record lines, saves and loads
 * those lines as history files, and turns them into table rows, charts and export lines.
 * CollectSalesHistory first fetches the product page for its price, then reads each feed page
 * through the SalesFeed* readers. Every record whose date ConvertToDateTime can turn into a day
 * serial becomes a line built by SalesRecordLine. The summary side reads the lines back with
 * SalesRecordOf and groups them by country code, date, weekday or hour. The Quantity and Revenue
 * views scale the same groups; Revenue multiplies quantities by a single product price.
 */
#include "scrapers/SalesHistory.h"

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/RunEndNotes.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "base/web/ScraperSwitch.h"
#include "grids/GridCompare.h"
#include "platform/core/Hosts.h"
#include "scrapers/DesktopPageData.h"
#include "scrapers/RecordReading.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

// Serial 0 is this day and the day after it is 1. ConvertToDateTime and the weekday count both
// measure days from here, with the time of day as a fraction.
const QDate kDayZero(1899, 12, 30);
// Day numbers of 1 January 1 and of the day after 31 December 9999, the range of dates.
constexpr double kFirstSerial = -693593.0;
constexpr double kPastLastSerial = 2958466.0;

// The record's date serial as a number within the range of dates (false for any other text).
bool serialOf(const QString& text, double* serial)
{
    // A number outside the range gives false just as a non-number does, so callers that must tell
    // the two apart test TextToNumber first, as ReadSalesHistoryText does.
    return TextToNumber(text, serial) && *serial >= kFirstSerial && *serial < kPastLastSerial;
}

// Position just past the first character of the marker (case ignored); -1 when absent.
qsizetype afterFirstChar(const QString& text, const QString& marker, qsizetype from = 0)
{
    const qsizetype at = text.indexOf(marker, from, Qt::CaseInsensitive);
    // This returns one past the marker's start, not past its end, so the rest of the marker is
    // left for the following search.
    return at < 0 ? -1 : at + 1;
}

QString keyMarker(const QString& key)
{
    return QLatin1Char('"') + key + QStringLiteral("\":");
}

bool isInteger(const QString& text, qint64* value)
{
    return TextToInteger(text, value);
}

// A record's quantity for the groups: an integer, or 1.
double groupQuantity(const QString& text)
{
    qint64 v = 0;
    // A quantity that is not an integer, such as "" or "2.5", counts as one unit in the groups.
    // countQuantity counts it as 0 instead, so summaries and the weekday and hour charts can
    // differ for such records.
    return isInteger(text, &v) ? double(v) : 1.0;
}

double countQuantity(const QString& text)
{
    qint64 v = 0;
    return isInteger(text, &v) ? double(v) : 0.0;
}

bool textLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Case-insensitive order comes first and exact order only breaks ties, so "us" and "US" sort
    // side by side with "US" first, since 'U' has the lower code.
    return c != 0 ? c < 0 : a < b;
}

QList<SalesGroup> groupLines(QStringList lines)
{
    // Sorting brings equal keys together so one pass can group them. The sort is stable, so
    // identical lines keep their input order.
    std::stable_sort(lines.begin(), lines.end(), textLess);
    QList<SalesGroup> groups;
    for (const QString& line : lines) {
        const QString key = line.section(QLatin1Char('|'), 0, 0);
        const double qty = groupQuantity(line.section(QLatin1Char('|'), 1, 1));
        // A new group starts whenever the key differs exactly, so "us" and "US" stay separate
        // groups. For example, lines "us|2", "fr|x" and "us|3" give fr with count 1 and quantity
        // 1, and us with count 2 and quantity 5.
        if (groups.isEmpty() || groups.last().key != key)
            groups.append(SalesGroup{key, 0, 0});
        groups.last().count += 1;
        groups.last().quantity += qty;
    }
    return groups;
}

QString chartLabel(const QString& name)
{
    // "All" is the name of the summary's totals row.
    return name == QLatin1String("All") ? QStringLiteral("All Countries") : name;
}

QString pick(SalesShow show, const char* transactions, const char* quantity, const char* revenue)
{
    switch (show) {
    case SalesShow::Quantity:
        return QString::fromLatin1(quantity);
    case SalesShow::Revenue:
        return QString::fromLatin1(revenue);
    case SalesShow::Transactions:
        break;
    }
    return QString::fromLatin1(transactions);
}

QList<double> finishCounters(QList<double> counters, SalesShow show, double price)
{
    // Only Revenue changes the counters: each becomes quantity times price, rounded half away from
    // zero to 2 places. For example, 7 units at 1.25 give 8.75. Quantity and Transactions counters
    // come back unchanged.
    if (show == SalesShow::Revenue)
        for (double& c : counters)
            c = RoundHalfAway(c * price, 2);
    return counters;
}

} // namespace

// ---- Records ----------------------------------------------------------------------------------

QString ConvertToDateTime(const QString& date)
{
    // The expected form is day, month name, year and "hh:mm", separated by blanks. Fewer than four
    // parts read as no date.
    const QStringList parts = date.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return {};
    static const QStringList months = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                       QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                       QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // indexOf gives -1 for an unknown month, so month 0 flags it below. Lower-casing makes the
    // month match ignore case.
    const int month = int(months.indexOf(parts.at(1).toLower())) + 1;
    bool okDay = false;
    bool okYear = false;
    const int day = parts.at(0).toInt(&okDay);
    const int year = parts.at(2).toInt(&okYear);
    // Everything after the year is joined back and split on ":", and exactly hours and minutes are
    // needed. So "14:05:30" (three pieces) or "2:05 PM" (minutes "05 PM" are not a number) read as
    // no date.
    const QStringList time = parts.mid(3).join(QLatin1Char(' ')).split(QLatin1Char(':'));
    if (month == 0 || !okDay || !okYear || time.size() != 2)
        return {};
    bool okH = false;
    bool okM = false;
    const int hour = time.at(0).toInt(&okH);
    const int minute = time.at(1).toInt(&okM);
    const QDate d(year, month, day);
    const QTime t(hour, minute);
    // QDate and QTime reject impossible values such as day 31 of a 30-day month or hour 24, so
    // those also give "".
    if (!okH || !okM || !d.isValid() || !t.isValid())
        return {};
    // The result is whole days from kDayZero plus the time as a fraction of a day. For example,
    // 14:05 is 50700000 ms / 86400000, about 0.5868, added to the day number.
    const double serial = double(kDayZero.daysTo(d)) + double(t.msecsSinceStartOfDay()) / 86400000.0;
    return FormatGeneral(serial);
}

SalesRecord SalesRecordOf(const QString& line)
{
    const QStringList f = line.split(QLatin1Char('|'));
    // Missing fields read as empty. The trailing "|" that SalesRecordLine writes makes a seventh,
    // empty field, which is ignored.
    auto at = [&f](int i) { return i < f.size() ? f.at(i) : QString(); };
    return SalesRecord{at(0), at(1), at(2), at(3), at(4), at(5)};
}

QString SalesRecordLine(const SalesRecord& r)
{
    // The field order is country code, date text, serial, quantity, id, price. SalesRecordOf reads
    // the same order, and the summaries and exports rely on it.
    return QStringList{r.countryCode, r.date, r.serial, r.quantity, r.id, r.price}.join(QLatin1Char('|')) +
           QLatin1Char('|');
}

// ---- Feed -------------------------------------------------------------------------------------

QString SalesProductId(const QString& link)
{
    // For example, ".../item/12345.html?spm=x" drops the query, keeps "12345.html" after the last
    // "/", and returns "12345".
    QString text = link.section(QLatin1Char('?'), 0, 0);
    text = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    // No "." after the last "/": the link names no item page, so there is no id.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : text.left(dot);
}

QString SalesFeedAddress(const QString& productId, int page)
{
    return Hosts::value(Hosts::Feedback) +
           QStringLiteral("/display/evaluationProductDetailAjaxService.htm?productId=") +
           MyURLEncode(productId) + QStringLiteral("&type=default&page=") + QString::number(page);
}

int SalesPagesFor(const QString& maxTransactions)
{
    qint64 n = 0;
    if (!TextToInteger(maxTransactions, &n))
        n = 1;
    // Each page holds twenty feed records, rounded down: "50" gives 2 pages and "19" gives 0
    // pages. Non-integer text counts as 1 and so also gives 0 pages.
    return int(n / 20);
}

QString SalesFeedTotal(const QString& answer)
{
    // The "total" searched for is the first one after the "page" member. When "page" is absent,
    // that search starts at position 0.
    qsizetype at = afterFirstChar(answer, keyMarker(QStringLiteral("page")));
    at = afterFirstChar(answer, keyMarker(QStringLiteral("total")), std::max<qsizetype>(at, 0));
    if (at < 0)
        return {}; // no total in the answer
    at = answer.indexOf(QLatin1Char(':'), at);
    if (at < 0)
        return {};
    // Only a quoted total is read: the text between the first double quote after the colon and the
    // next one, or to the end when it never closes, trimmed.
    at = answer.indexOf(QLatin1Char('"'), at + 1);
    if (at < 0)
        return {};
    const qsizetype end = answer.indexOf(QLatin1Char('"'), at + 1);
    return (end < 0 ? answer.mid(at + 1) : answer.mid(at + 1, end - at - 1)).trimmed();
}

QString SalesFeedRecordsText(const QString& answer)
{
    // The records are the text between the first "[" and the first "]" after it. Brackets are not
    // matched by nesting.
    const qsizetype open = answer.indexOf(QLatin1Char('['));
    if (open < 0)
        return {};
    const qsizetype close = answer.indexOf(QLatin1Char(']'), open + 1);
    return close < 0 ? answer.mid(open + 1) : answer.mid(open + 1, close - open - 1);
}

namespace {
// Every "{" of the text and the position of its matching "}" (-1 when it never closes), in one
// pass.
QList<std::pair<qsizetype, qsizetype>> braces(const QString& text)
{
    // out lists each "{" in order of position. open holds the indexes into out of entries still
    // waiting for their "}".
    QList<std::pair<qsizetype, qsizetype>> out;
    QList<qsizetype> open; // indexes into out
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('{')) {
            open.append(out.size());
            out.append({i, -1});
        } else if (text[i] == QLatin1Char('}') && !open.isEmpty()) {
            out[open.takeLast()].second = i;
        }
    }
    return out;
}
} // namespace

QList<SalesFeedRecord> SalesFeedRecords(const QString& recordsText)
{
    // Each record is the first "{...}" of the text left from just past the first character of
    // the previous record's country code marker (the text up to the next marker when no "{"
    // follows, nothing when it never closes or opens only after the next marker).
    QList<SalesFeedRecord> out;
    const QString& text = recordsText;
    RecordReading::ForwardFind marker(text, keyMarker(QStringLiteral("countrycode")));
    const QList<std::pair<qsizetype, qsizetype>> objects = braces(text);
    qsizetype object = 0;
    RecordReading::MarkedQuotedValue id(text, keyMarker(QStringLiteral("id")));
    RecordReading::MarkedQuotedValue countryCode(text, keyMarker(QStringLiteral("countrycode")));
    RecordReading::MarkedQuotedValue date(text, keyMarker(QStringLiteral("date")));
    RecordReading::MarkedQuotedValue quantity(text, keyMarker(QStringLiteral("quantity")));
    for (qsizetype pos = 0, at; (at = marker.from(pos)) >= 0; pos = at + 1) {
        // Objects opening before pos are passed for good. object only moves forward, which keeps
        // the begins handed to the MarkedQuotedValue readers from going back.
        while (object < objects.size() && objects[object].first < pos)
            ++object;
        // A record ends where the next one's marker begins: markers without an object of their
        // own do not all read one far-off object (or the text up to the end).
        const qsizetype next = marker.from(at + 1);
        // Example: with markers at 10 and 60, the first record's limit is 60. An object that first
        // opens at 70 lies past the next marker, so end equals begin and all four values read "".
        const qsizetype limit = next < 0 ? text.size() : next;
        qsizetype begin = pos;
        qsizetype end = limit;
        // With no object left, the part is the plain text from pos up to the next marker.
        if (object < objects.size()) {
            begin = objects[object].first + 1;
            end =
                objects[object].second < 0 || objects[object].first >= limit ? begin : objects[object].second;
        }
        // Members are found ignoring case, but values keep the page's case. A member absent from
        // the part gives "".
        out.append(SalesFeedRecord{id.in(begin, end), countryCode.in(begin, end), date.in(begin, end),
                                   quantity.in(begin, end)});
    }
    return out;
}

namespace {
// Why a feed page gave no sales data: the fetch's error, or what came instead of a feed; "" for a
// feed (with records or without).
QString feedFailure(const QString& answer, const QString& error)
{
    // A fetch error is reported before anything about the answer's text.
    if (!error.isEmpty())
        return error;
    if (answer.trimmed().isEmpty())
        return QStringLiteral("an empty answer");
    if (IsLoginWallPage(answer))
        return QStringLiteral("the marketplace asked for a verification");
    // An answer counts as a feed only when it holds the exact `"page":` member.
    if (!answer.contains(keyMarker(QStringLiteral("page"))))
        return QStringLiteral("the answer held no sales data");
    return QString();
}
} // namespace

bool CollectSalesHistory(const QString& linkText, const QString& maxTransactions, SalesHistoryData& data,
                         RunControl& run, const RunReporter& reporter, const SalesFetch& fetch, int* skipped)
{
    int skippedCount = 0;
    // *skipped is cleared first. take() writes the final count; the early returns leave it at 0,
    // since no record has been read by then.
    if (skipped)
        *skipped = 0;
    run.clearStop();
    const QString link = linkText.trimmed();
    if (link.isEmpty()) {
        reporter.showWarning(QStringLiteral("Enter an ") + Hosts::domain() + QStringLiteral(" product link"));
        return false;
    }
    const QString id = SalesProductId(link);
    if (id.isEmpty()) {
        reporter.showWarning(QStringLiteral("No product ID was found in the link. Try a different ") +
                             Hosts::domain() + QStringLiteral(" product link"));
        return false;
    }
    // The run collects aside: the records shown stay whole until this run has some to show.
    SalesHistoryData collected;
    collected.productId = id;
    collected.link = link;
    reporter.processPendingEvents();
    run.clearStop();
    // RunningScope and the scope guard cover every return below, so the busy state and the
    // progress display end however the run ends.
    RunningScope running(run);
    reporter.setBusy(true);
    const auto closing = qScopeGuard([&] {
        reporter.setBusy(false);
        reporter.finishProgress();
    });
    int pagesAsked = 0;
    int pagesNotRead = 0;
    QString notReadWhy;
    // take() finishes a run that reached the pages. It replaces data only when at least one record
    // was collected, so a stopped or empty run leaves the shown records as they were. It also
    // notes pages that could not be read.
    const auto take = [&] {
        if (skipped)
            *skipped = skippedCount;
        const bool shown = !collected.records.isEmpty();
        if (shown)
            data = collected;
        QString status = QStringLiteral("Total transactions: ") + QString::number(collected.records.size());
        if (pagesNotRead > 0)
            status += QStringLiteral("; ") +
                      NotReadNote(pagesNotRead, pagesAsked, QStringLiteral("sales pages"), notReadWhy);
        reporter.setStatus(status);
        return shown;
    };

    QString error;
    // Only the product page's pPrice is used: it becomes the unit price stored with every record
    // of this run.
    const ProductRecordString record =
        AliExpressProductData(fetch(FixAliexpressLink(link), error), QStringLiteral("NO"));
    // A price range gives its low end.
    collected.productPrice = NumberSortText(MyGetKey(QStringLiteral("pPrice"), record));

    int pages = SalesPagesFor(maxTransactions);
    reporter.startProgress(pages);
    for (int page = 1; page <= pages; ++page) {
        // A stop request ends the walk through take(), keeping the records collected so far.
        if (run.stopRequested())
            return take();
        const QString address = SalesFeedAddress(id, page);
        QString answer = fetch(address, error);
        int requests = 1;
        ++pagesAsked;
        // The first page is asked twice when it carries no total or "0". A second miss marks the
        // run stopped, warns, and returns false without touching data.
        if (page == 1) {
            QString total = SalesFeedTotal(answer);
            if (total.isEmpty() || total == QLatin1String("0")) {
                answer = fetch(address, error);
                requests = 2;
                total = SalesFeedTotal(answer);
                if (total.isEmpty() || total == QLatin1String("0")) {
                    run.requestStop();
                    // A failed or refused answer is no product without sales.
                    const QString why = feedFailure(answer, error);
                    const QString said =
                        why.isEmpty()
                            ? QStringLiteral("The product does not have any sales data")
                            : QStringLiteral("The sales data could not be read (") + why + QLatin1Char(')');
                    if (!why.isEmpty())
                        reporter.setStatus(said);
                    reporter.showWarning(said);
                    return false;
                }
            }
            qint64 t = 0;
            // A total under 50 and under the planned page count becomes the page count. For
            // example, total "3" with 5 pages planned gives 3 pages, and progress restarts with
            // that length.
            if (TextToInteger(total, &t) && t < 50 && t < pages) {
                pages = int(t);
                reporter.startProgress(pages);
            }
        }
        QString why = feedFailure(answer, error);
        QString records = why.isEmpty() ? SalesFeedRecordsText(answer) : QString();
        // An empty record list before the last page gets one more fetch. A page 1 already fetched
        // twice (requests 2) is not fetched a third time.
        if (records.trimmed().isEmpty() && page < pages && requests < 2) {
            answer = fetch(address, error);
            why = feedFailure(answer, error);
            records = why.isEmpty() ? SalesFeedRecordsText(answer) : QString();
        }
        if (!why.isEmpty()) {
            // Counted and said at the end; the next page may answer.
            if (pagesNotRead++ == 0)
                notReadWhy = why;
            reporter.setProgress(page);
            continue;
        }
        // An empty record list before the last page ends the walk early. On the last page an empty
        // list just adds nothing.
        if (records.trimmed().isEmpty() && page < pages)
            break;
        for (const SalesFeedRecord& r : SalesFeedRecords(records)) {
            const QString serial = ConvertToDateTime(r.date);
            if (serial.isEmpty()) {
                ++skippedCount; // a date that does not read: the record is left out
                continue;
            }
            collected.records.append(SalesRecordLine(
                SalesRecord{r.countryCode, r.date, serial, r.quantity, r.id, collected.productPrice}));
        }
        reporter.setProgress(page);
        // The status counts in steps of 20 records: page 3 of 5 shows "60 of 100".
        reporter.setStatus(QString::number(page * 20) + QStringLiteral(" of ") + QString::number(pages * 20));
        reporter.processPendingEvents();
    }
    return take();
}

// ---- History files ------------------------------------------------------------------------------

QString SalesHistoryFileName(const QString& productId)
{
    const QLocale c = QLocale::c();
    // The C locale writes month abbreviations in English whatever the system language. The name is
    // the id, "__", the current date and time, then ".pphd".
    return QStringLiteral("product-history-data-") + productId + QStringLiteral("__") +
           c.toString(QDateTime::currentDateTime(), QStringLiteral("MMM-d-yyyy_hh-mm-ss")) +
           QStringLiteral(".pphd");
}

QByteArray SalesHistoryFileBytes(const SalesHistoryData& data, const QString& link)
{
    // The first line is a head "id|price|link|". ReadSalesHistoryText reads it back by its first
    // three "|" sections, and the record lines follow unchanged.
    QStringList lines{data.productId + QLatin1Char('|') + data.productPrice + QLatin1Char('|') +
                      link.trimmed() + QLatin1Char('|')};
    lines += data.records;
    return SalesTextFileBytes(lines);
}

SalesHistoryFile ReadSalesHistoryText(const QString& text)
{
    QString t = text;
    // A leading byte order mark is removed so that it does not become part of the product id.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // "\r\n" is replaced before lone "\r", so one CRLF ending does not become two line breaks.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // A final newline would leave an empty last line, so it is dropped. Empty text still yields
    // one empty head line, which gives empty head fields and no records.
    if (t.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    SalesHistoryFile file;
    if (lines.isEmpty())
        return file;
    const QString head = lines.takeFirst();
    file.productId = head.section(QLatin1Char('|'), 0, 0);
    file.price = head.section(QLatin1Char('|'), 1, 1);
    file.link = head.section(QLatin1Char('|'), 2, 2);
    for (const QString& line : std::as_const(lines)) {
        double serial = 0;
        const QString field = SalesRecordOf(line).serial;
        // A serial past the range of dates is a damaged record; one that is no number stays
        // (the summary passes over it).
        if (TextToNumber(field, &serial) && !serialOf(field, &serial)) {
            ++file.skipped;
            continue;
        }
        file.records.append(line);
    }
    return file;
}

SalesLoadCase SalesLoadCaseFor(const SalesHistoryData& data, const SalesHistoryFile& file)
{
    // With nothing loaded, any file counts as Empty, even one whose id is empty too.
    if (data.productId.isEmpty())
        return SalesLoadCase::Empty;
    return data.productId == file.productId ? SalesLoadCase::SameProduct : SalesLoadCase::OtherProduct;
}

void ApplySalesHistoryFile(SalesHistoryData& data, const SalesHistoryFile& file)
{
    if (SalesLoadCaseFor(data, file) == SalesLoadCase::SameProduct) {
        // For the same product, the file's records are appended as they are, with no check against
        // records already loaded. The price already held wins over the file's, and the file's link
        // wins when it has one.
        data.records += file.records;
        if (data.productPrice.isEmpty())
            data.productPrice = file.price;
        if (!file.link.isEmpty())
            data.link = file.link;
        return;
    }
    // Every other case replaces all four fields with the file's contents.
    data.records = file.records;
    data.productId = file.productId;
    data.productPrice = file.price;
    data.link = file.link;
}

QString SalesOtherProductQuestion()
{
    return QStringLiteral(
        "The AliExpress product history data you are trying to open is not the same as the "
        "currently loaded product.If want to continue and load the product history data file, "
        "click \"Yes\", otherwise, click \"No\" to cancel.");
}

// ---- Summary ----------------------------------------------------------------------------------

const QStringList& SalesCountryTable()
{
    static const QStringList table = [] {
        static const char* const lines[] = {
            "AF|Afghanistan",
            "AX|\\u00C5land Islands",
            "AL|Albania",
            "DZ|Algeria",
            "AS|American Samoa",
            "AD|Andorra",
            "AO|Angola",
            "AI|Anguilla",
            "AQ|Antarctica",
            "AG|Antigua and Barbuda",
            "AR|Argentina",
            "AM|Armenia",
            "AW|Aruba",
            "AU|Australia",
            "AT|Austria",
            "AZ|Azerbaijan",
            "BS|Bahamas",
            "BH|Bahrain",
            "BD|Bangladesh",
            "BB|Barbados",
            "BY|Belarus",
            "BE|Belgium",
            "BZ|Belize",
            "BJ|Benin",
            "BM|Bermuda",
            "BT|Bhutan",
            "BO|Bolivia, Plurinational State of",
            "BQ|Bonaire, Sint Eustatius and Saba",
            "BA|Bosnia and Herzegovina",
            "BW|Botswana",
            "BV|Bouvet Island",
            "BR|Brazil",
            "IO|British Indian Ocean Territory",
            "BN|Brunei Darussalam",
            "BG|Bulgaria",
            "BF|Burkina Faso",
            "BI|Burundi",
            "KH|Cambodia",
            "CM|Cameroon",
            "CA|Canada",
            "CV|Cape Verde",
            "KY|Cayman Islands",
            "CF|Central African Republic",
            "TD|Chad",
            "CL|Chile",
            "CN|China",
            "CX|Christmas Island",
            "CC|Cocos (Keeling) Islands",
            "CO|Colombia",
            "KM|Comoros",
            "CG|Congo",
            "CD|Congo, The Democratic Republic of the",
            "CK|Cook Islands",
            "CR|Costa Rica",
            "CI|C\\u00F4te d'Ivoire",
            "HR|Croatia",
            "CU|Cuba",
            "CW|Cura\\u00E7ao",
            "CY|Cyprus",
            "CZ|Czech Republic",
            "DK|Denmark",
            "DJ|Djibouti",
            "DM|Dominica",
            "DO|Dominican Republic",
            "EC|Ecuador",
            "EG|Egypt",
            "SV|El Salvador",
            "GQ|Equatorial Guinea",
            "ER|Eritrea",
            "EE|Estonia",
            "ET|Ethiopia",
            "FK|Falkland Islands (Malvinas)",
            "FO|Faroe Islands",
            "FJ|Fiji",
            "FI|Finland",
            "FR|France",
            "GF|French Guiana",
            "PF|French Polynesia",
            "TF|French Southern Territories",
            "GA|Gabon",
            "GM|Gambia",
            "GE|Georgia",
            "DE|Germany",
            "GH|Ghana",
            "GI|Gibraltar",
            "GR|Greece",
            "GL|Greenland",
            "GD|Grenada",
            "GP|Guadeloupe",
            "GU|Guam",
            "GT|Guatemala",
            "GG|Guernsey",
            "GN|Guinea",
            "GW|Guinea-Bissau",
            "GY|Guyana",
            "HT|Haiti",
            "HM|Heard Island and McDonald Islands",
            "VA|Holy See (Vatican City State)",
            "HN|Honduras",
            "HK|Hong Kong",
            "HU|Hungary",
            "IS|Iceland",
            "IN|India",
            "ID|Indonesia",
            "IR|Iran, Islamic Republic of",
            "IQ|Iraq",
            "IE|Ireland",
            "IM|Isle of Man",
            "IL|Israel",
            "IT|Italy",
            "JM|Jamaica",
            "JP|Japan",
            "JE|Jersey",
            "JO|Jordan",
            "KZ|Kazakhstan",
            "KE|Kenya",
            "KI|Kiribati",
            "KP|Korea, Democratic People's Republic of",
            "KR|Korea, Republic of",
            "KW|Kuwait",
            "KG|Kyrgyzstan",
            "LA|Lao People's Democratic Republic",
            "LV|Latvia",
            "LB|Lebanon",
            "LS|Lesotho",
            "LR|Liberia",
            "LY|Libya",
            "LI|Liechtenstein",
            "LT|Lithuania",
            "LU|Luxembourg",
            "MO|Macao",
            "MK|Macedonia, the Former Yugoslav Republic of",
            "MG|Madagascar",
            "MW|Malawi",
            "MY|Malaysia",
            "MV|Maldives",
            "ML|Mali",
            "MT|Malta",
            "MH|Marshall Islands",
            "MQ|Martinique",
            "MR|Mauritania",
            "MU|Mauritius",
            "YT|Mayotte",
            "MX|Mexico",
            "FM|Micronesia, Federated States of",
            "MD|Moldova, Republic of",
            "MC|Monaco",
            "MN|Mongolia",
            "ME|Montenegro",
            "MS|Montserrat",
            "MA|Morocco",
            "MZ|Mozambique",
            "MM|Myanmar",
            "NA|Namibia",
            "NR|Nauru",
            "NP|Nepal",
            "NL|Netherlands",
            "NC|New Caledonia",
            "NZ|New Zealand",
            "NI|Nicaragua",
            "NE|Niger",
            "NG|Nigeria",
            "NU|Niue",
            "NF|Norfolk Island",
            "MP|Northern Mariana Islands",
            "NO|Norway",
            "OM|Oman",
            "PK|Pakistan",
            "PW|Palau",
            "PS|Palestine, State of",
            "PA|Panama",
            "PG|Papua New Guinea",
            "PY|Paraguay",
            "PE|Peru",
            "PH|Philippines",
            "PN|Pitcairn",
            "PL|Poland",
            "PT|Portugal",
            "PR|Puerto Rico",
            "QA|Qatar",
            "RE|R\\u00E9union",
            "RO|Romania",
            "RU|Russian Federation",
            "RW|Rwanda",
            "BL|Saint Barth\\u00E9lemy",
            "SH|Saint Helena, Ascension and Tristan da Cunha",
            "KN|Saint Kitts and Nevis",
            "LC|Saint Lucia",
            "MF|Saint Martin (French part)",
            "PM|Saint Pierre and Miquelon",
            "VC|Saint Vincent and the Grenadines",
            "WS|Samoa",
            "SM|San Marino",
            "ST|Sao Tome and Principe",
            "SA|Saudi Arabia",
            "SN|Senegal",
            "RS|Serbia",
            "SC|Seychelles",
            "SL|Sierra Leone",
            "SG|Singapore",
            "SX|Sint Maarten (Dutch part)",
            "SK|Slovakia",
            "SI|Slovenia",
            "SB|Solomon Islands",
            "SO|Somalia",
            "ZA|South Africa",
            "GS|South Georgia and the South Sandwich Islands",
            "SS|South Sudan",
            "ES|Spain",
            "LK|Sri Lanka",
            "SD|Sudan",
            "SR|Suriname",
            "SJ|Svalbard and Jan Mayen",
            "SZ|Swaziland",
            "SE|Sweden",
            "CH|Switzerland",
            "SY|Syrian Arab Republic",
            "TW|Taiwan, Province of China",
            "TJ|Tajikistan",
            "TZ|Tanzania, United Republic of",
            "TH|Thailand",
            "TL|Timor-Leste",
            "TG|Togo",
            "TK|Tokelau",
            "TO|Tonga",
            "TT|Trinidad and Tobago",
            "TN|Tunisia",
            "TR|Turkey",
            "TM|Turkmenistan",
            "TC|Turks and Caicos Islands",
            "TV|Tuvalu",
            "UG|Uganda",
            "UA|Ukraine",
            "AE|United Arab Emirates",
            "GB|United Kingdom",
            "US|United States",
            "UM|United States Minor Outlying Islands",
            "UY|Uruguay",
            "UZ|Uzbekistan",
            "VU|Vanuatu",
            "VE|Venezuela, Bolivarian Republic of",
            "VN|Viet Nam",
            "VG|Virgin Islands, British",
            "VI|Virgin Islands, U.S.",
            "WF|Wallis and Futuna",
            "EH|Western Sahara",
            "YE|Yemen",
            "ZM|Zambia",
            "ZW|Zimbabwe",
        };
        QStringList out;
        for (const char* line : lines)
            out.append(QString::fromLatin1(line));
        return out;
    }();
    return table;
}

QString ConvertCountyCode(const QString& code)
{
    QString name;
    bool found = false;
    for (const QString& line : SalesCountryTable()) {
        // The table's code is lower-cased but code is compared as given, so only a lower-case code
        // matches. "us" finds its name, while "US" does not. Every line is checked, and a later
        // match replaces an earlier one.
        if (line.section(QLatin1Char('|'), 0, 0).trimmed().toLower() == code) {
            name = MyConvertUnicode(line.section(QLatin1Char('|'), 1)).trimmed();
            found = true;
        }
    }
    // An unmatched code comes back upper-cased: "xk" gives "XK".
    return found ? name : code.toUpper();
}

QList<SalesGroup> SalesGroupsByCountry(const QStringList& records)
{
    QStringList lines;
    for (const QString& line : records) {
        const SalesRecord r = SalesRecordOf(line);
        // Lines keyed "code|quantity" let groupLines group by code and add up quantities.
        lines.append(r.countryCode + QLatin1Char('|') + r.quantity);
    }
    return groupLines(lines);
}

QStringList SalesRecordsFor(const QStringList& records, const QString& name, const QString& code)
{
    // "All" is the totals row's name. Any other name filters by code instead, and the name itself
    // is not used.
    if (name == QLatin1String("All"))
        return records;
    QStringList out;
    const QString lower = code.toLower();
    for (const QString& line : records)
        if (SalesRecordOf(line).countryCode == lower)
            out.append(line);
    return out;
}

QList<SalesGroup> SalesGroupsByDate(const QStringList& records)
{
    QStringList lines;
    for (const QString& line : records) {
        const SalesRecord r = SalesRecordOf(line);
        const qsizetype blank = r.date.lastIndexOf(QLatin1Char(' '));
        // Each line is "serial|day part|quantity", where the day part is the date text before its
        // last blank, that is, without "hh:mm".
        lines.append(r.serial + QLatin1Char('|') + (blank < 0 ? QString() : r.date.left(blank)) +
                     QLatin1Char('|') + r.quantity);
    }
    // Sorting the line text orders records by serial text. Records of one day share the whole-day
    // digits and sit together: "45000.25" and "45000.5" sort before "45001".
    std::stable_sort(lines.begin(), lines.end(), textLess);
    QList<SalesGroup> groups;
    for (const QString& line : lines) {
        const QString key = line.section(QLatin1Char('|'), 1, 1);
        // The key is the day text. A day met again after a different day starts a second group
        // with the same key.
        if (groups.isEmpty() || groups.last().key != key)
            groups.append(SalesGroup{key, 0, 0});
        groups.last().count += 1;
        groups.last().quantity += groupQuantity(line.section(QLatin1Char('|'), 2, 2));
    }
    return groups;
}

QList<double> SalesCountsByWeekday(const QStringList& records, SalesShow show)
{
    QList<double> counters(7, 0.0);
    for (const QString& line : records) {
        const SalesRecord r = SalesRecordOf(line);
        double serial = 0;
        // Records whose serial is not a number within the date range are passed over.
        if (!serialOf(r.serial, &serial))
            continue;
        const QDate d = kDayZero.addDays(qint64(std::floor(serial)));
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so % 7 puts Sunday at index 0, matching
        // the chart's Sunday-first labels.
        counters[d.dayOfWeek() % 7] += show == SalesShow::Transactions ? 1.0 : countQuantity(r.quantity);
    }
    return counters;
}

QList<double> SalesCountsByHour(const QStringList& records, SalesShow show)
{
    QList<double> counters(24, 0.0);
    for (const QString& line : records) {
        const SalesRecord r = SalesRecordOf(line);
        const QString time = r.date.mid(r.date.lastIndexOf(QLatin1Char(' ')) + 1);
        qint64 hour = -1;
        // The hour is the part before ":" of the date's last blank-separated word, so "14:05"
        // gives 14. Non-integers and hours outside 0 to 23 are passed over.
        if (!TextToInteger(time.section(QLatin1Char(':'), 0, 0), &hour) || hour < 0 || hour > 23)
            continue;
        counters[int(hour)] += show == SalesShow::Transactions ? 1.0 : countQuantity(r.quantity);
    }
    return counters;
}

double SalesGroupValue(const SalesGroup& group, SalesShow show, double price)
{
    switch (show) {
    case SalesShow::Quantity:
        return group.quantity;
    case SalesShow::Revenue:
        // Revenue is group quantity times price, rounded half away from zero to 2 places. For
        // example, 4 units at 2.5 give 10.
        return RoundHalfAway(group.quantity * price, 2);
    case SalesShow::Transactions:
        break;
    }
    return group.count;
}

double SalesPrice(const QString& productPrice)
{
    // A price that does not read gives 0, so every revenue value is 0.
    return TextToNumberDef(productPrice.trimmed(), 0);
}

QList<QStringList> SalesSummaryRows(const QStringList& records, double price)
{
    const QList<SalesGroup> groups = SalesGroupsByCountry(records);
    QList<QStringList> rows;
    // The sum adds the groups' quantities, so a non-integer quantity counts as 1 here.
    double sum = 0;
    for (const SalesGroup& g : groups)
        sum += g.quantity;
    // Example: at price 2.5, two "us" records of 3 and "x" units give a totals row of count 2,
    // quantity 4 and revenue "10.00". They give a row "United States", "US", 2, 4, "10.00".
    // Revenue here is formatted, not rounded half away.
    rows.append({QStringLiteral("All"), QStringLiteral("All"), QString::number(records.size()),
                 FormatGeneral(sum), FormatFixed(price * sum, 2)});
    for (const SalesGroup& g : groups)
        rows.append({ConvertCountyCode(g.key), g.key.toUpper(), QString::number(g.count),
                     FormatGeneral(g.quantity), FormatFixed(price * g.quantity, 2)});
    return rows;
}

SalesChartData SalesCountryChart(const QStringList& records, SalesShow show, double price)
{
    SalesChartData chart;
    chart.title =
        pick(show, "Transactions By Country", "Quantity of Sales By Country", "Estimated Revenue By Country");
    for (const SalesGroup& g : SalesGroupsByCountry(records)) {
        chart.labels.append(ConvertCountyCode(g.key));
        chart.values.append(SalesGroupValue(g, show, price));
    }
    return chart;
}

SalesChartData SalesDateChart(const QStringList& records, const QString& name, const QString& code,
                              SalesShow show, double price)
{
    SalesChartData chart;
    chart.title = pick(show, "Number of Transactions By Date in ", "Quanity of Unit Sales By Date in ",
                       "Estimated Revenue By Date in ") +
                  chartLabel(name);
    // The records are filtered by country, then grouped by day text in serial order.
    for (const SalesGroup& g : SalesGroupsByDate(SalesRecordsFor(records, name, code))) {
        chart.labels.append(g.key);
        chart.values.append(SalesGroupValue(g, show, price));
    }
    return chart;
}

SalesChartData SalesWeekdayChart(const QStringList& records, const QString& name, const QString& code,
                                 SalesShow show, double price)
{
    SalesChartData chart;
    chart.title = pick(show, "Transactions By Day of Week for ", "Quanity of Unit Sales By Day of Week for ",
                       "Estimated Revenue By Day of Week for ") +
                  chartLabel(name);
    chart.labels = {QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                    QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                    QStringLiteral("Saturday")};
    // Revenue is finished only after counting, because the counters hold quantities for both the
    // Quantity and Revenue views.
    chart.values =
        finishCounters(SalesCountsByWeekday(SalesRecordsFor(records, name, code), show), show, price);
    return chart;
}

SalesChartData SalesHourChart(const QStringList& records, const QString& name, const QString& code,
                              SalesShow show, double price)
{
    SalesChartData chart;
    chart.title = pick(show, "Transactions By Time of Day for ", "Quanity of Unit Sales By Time of Day for ",
                       "Estimated Revenue By Time of Day for ") +
                  chartLabel(name);
    // The labels "0:00" to "23:00" line up with the counter indexes 0 to 23.
    for (int h = 0; h < 24; ++h)
        chart.labels.append(QString::number(h) + QStringLiteral(":00"));
    chart.values = finishCounters(SalesCountsByHour(SalesRecordsFor(records, name, code), show), show, price);
    return chart;
}

// ---- Exports ----------------------------------------------------------------------------------

QStringList SalesSummaryExportLines(const QList<QStringList>& rows)
{
    QStringList lines{QStringLiteral("Country,Country Code,Transactions,Quantity of units sold")};
    for (const QStringList& row : rows) {
        QStringList cells;
        // Only the first four cells of a row are written, each trimmed and wrapped in double
        // quotes, so SalesSummaryRows' revenue cell is left out.
        for (int i = 0; i < 4; ++i)
            cells.append(QLatin1Char('"') + (i < row.size() ? row.at(i).trimmed() : QString()) +
                         QLatin1Char('"'));
        lines.append(cells.join(QLatin1Char(',')));
    }
    return lines;
}

QStringList SalesAllExportLines(const QStringList& records)
{
    QStringList lines{
        QStringLiteral("Country Code,Transaction Date and Time,Quanity of Units Sold,Unit Price")};
    for (const QString& line : records) {
        const SalesRecord r = SalesRecordOf(line);
        // Fields are joined by "," as they are, without quotes.
        lines.append(QStringList{r.countryCode, r.date, r.quantity, r.price}.join(QLatin1Char(',')));
    }
    return lines;
}

QByteArray SalesTextFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        // Every line is UTF-8 and ends in "\n", including the last one.
        bytes += '\n';
    }
    return bytes;
}
