#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RunControl;
struct RunReporter;

// The sales-history window's work without a window: the transaction feed read page by page,
// the transaction records ("cc|date|serial|qty|id|price|"), history files and the summary by
// country, date, weekday and hour.

// ---- Records ----------------------------------------------------------------------------------
// The day number of a feed date ("05 Mar 2024 14:30": days since 30 December 1899, the time of
// day as fraction) in the general form with "." (45356.6041666667); "" for a date that does not
// read.
QString ConvertToDateTime(const QString& date);

struct SalesRecord {
    QString countryCode;
    QString date;
    QString serial;
    QString quantity;
    QString id;
    QString price;
};
// A record line split into its fields; missing fields are empty.
SalesRecord SalesRecordOf(const QString& line);
QString SalesRecordLine(const SalesRecord& record);

// ---- Feed -------------------------------------------------------------------------------------
// The product id of a link: before the first "?", after the last "/", before the first "."; ""
// when no "." follows the last "/".
QString SalesProductId(const QString& link);
QString SalesFeedAddress(const QString& productId, int page);
// Pages to read for a "Max transactions" text: the number div 20 (1 for a text that is no number).
int SalesPagesFor(const QString& maxTransactions);
// The feed's number of pages: the quoted value of "total" after "page"; "" without a total.
QString SalesFeedTotal(const QString& answer);
// The text between the first "[" and the next "]".
QString SalesFeedRecordsText(const QString& answer);
struct SalesFeedRecord {
    QString id;
    QString countryCode;
    QString date;
    QString quantity;
};
QList<SalesFeedRecord> SalesFeedRecords(const QString& recordsText);

// What the window holds: the records of one product, its unit price and the link they came from.
// The id stays with the records it names.
struct SalesHistoryData {
    QStringList records;
    QString productId;
    QString productPrice;
    QString link;
};

// A page's text, "" on failure with why in error.
using SalesFetch = std::function<QString(const QString& url, QString& error)>;

// The collection run. fetch returns a page's text. A feed page that fails or is no feed (an error,
// an empty answer, a verification page, a refusal) is no page without sales: the first one ends
// the run with "The sales data could not be read (why)"; a later one is counted, the next page is
// read, and the end status says how many could not be read and why. The run collects aside and
// replaces data only with the records it collected, also when a stop ends it after some pages;
// a run that collects none (bad link, no sales data, a failed first page, stopped before any
// record) leaves data whole. Returns true when data was replaced (the summary is to be drawn).
// Records whose date does not read are left out and counted in *skipped.
bool CollectSalesHistory(const QString& link, const QString& maxTransactions, SalesHistoryData& data,
                         RunControl& run, const RunReporter& reporter, const SalesFetch& fetch,
                         int* skipped = nullptr);

// ---- History files ------------------------------------------------------------------------------
// "product-history-data-<id>__<mmm-d-yyyy_hh-nn-ss>.pphd" for the current time.
QString SalesHistoryFileName(const QString& productId);
// The file's text: "<id>|<price>|<link>|", then the records; UTF-8, each line ended by LF.
QByteArray SalesHistoryFileBytes(const SalesHistoryData& data, const QString& link);
struct SalesHistoryFile {
    QString productId;
    QString price;
    QString link;
    QStringList records;
    int skipped = 0; // records left out: their date serial lies outside the range of dates
};
// A history file's text split into its head fields and record lines (CR LF, CR or LF). A record
// whose date serial is a number outside the range of dates is left out and counted.
SalesHistoryFile ReadSalesHistoryText(const QString& text);
enum class SalesLoadCase { Empty, SameProduct, OtherProduct };
SalesLoadCase SalesLoadCaseFor(const SalesHistoryData& data, const SalesHistoryFile& file);
// Takes the file into the data as the load does for its case (OtherProduct: after a Yes).
void ApplySalesHistoryFile(SalesHistoryData& data, const SalesHistoryFile& file);
QString SalesOtherProductQuestion();

// ---- Summary ----------------------------------------------------------------------------------
enum class SalesShow { Transactions, Quantity, Revenue };

// The country name of a feed code (lower case); the code in upper case when the table lacks it.
QString ConvertCountyCode(const QString& code);
const QStringList& SalesCountryTable();

struct SalesGroup {
    QString key; // country code, or date text
    int count = 0;
    double quantity = 0;
};
// The records by country code, codes sorted as text; a quantity that is no integer counts 1.
QList<SalesGroup> SalesGroupsByCountry(const QStringList& records);
// The selection of the date, weekday and hour charts: every record when name is "All", else
// the records of the code (compared in lower case).
QStringList SalesRecordsFor(const QStringList& records, const QString& name, const QString& code);
QList<SalesGroup> SalesGroupsByDate(const QStringList& records);
// Seven counters, Sunday first / 24 counters, by transactions or quantity (a quantity that is no
// integer adds 0); revenue as quantity, multiplied by the caller.
QList<double> SalesCountsByWeekday(const QStringList& records, SalesShow show);
QList<double> SalesCountsByHour(const QStringList& records, SalesShow show);
double SalesGroupValue(const SalesGroup& group, SalesShow show, double price);
// The price as a number; 0 when it is no number.
double SalesPrice(const QString& productPrice);

// The summary grid's rows from row 1: "All" then one row per country (5 cells each).
QList<QStringList> SalesSummaryRows(const QStringList& records, double price);

struct SalesChartData {
    QString title;
    QStringList labels;
    QList<double> values;
};
SalesChartData SalesCountryChart(const QStringList& records, SalesShow show, double price);
// name/code: the summary row's first two cells.
SalesChartData SalesDateChart(const QStringList& records, const QString& name, const QString& code,
                              SalesShow show, double price);
SalesChartData SalesWeekdayChart(const QStringList& records, const QString& name, const QString& code,
                                 SalesShow show, double price);
SalesChartData SalesHourChart(const QStringList& records, const QString& name, const QString& code,
                              SalesShow show, double price);

// ---- Exports ----------------------------------------------------------------------------------
// Summary lines from the summary rows (from row 1), without the revenue.
QStringList SalesSummaryExportLines(const QList<QStringList>& rows);
QStringList SalesAllExportLines(const QStringList& records);
// Lines written as a text file: UTF-8, no BOM, each line ended by LF.
QByteArray SalesTextFileBytes(const QStringList& lines);
