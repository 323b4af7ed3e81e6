#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The older product record: "key:value|" pairs, every key of its writer in the writer's fixed
// order, empty values included. It lives in memory only; MyGetKey (base/web/LinkHelpers.h) reads
// one value back.
using ProductRecordString = QString;

// The writers of the record, by the pages they read.
enum class RecordWriter {
    DesktopPageData = 1,      // AliExpressProductData: 28 keys
    DesktopComponentData = 2, // AliExpressProductData2: 29 keys
    DesktopFreight = 3,       // ProductDataScraper: 34 keys
    MobileServiceData = 4,    // AliExpressProductDataMobileAPI: 20 keys
    MobileFreight = 5,        // ProductDataMobileScraperAPI: 33 keys
    MobilePage = 6,           // AliExpressProductDataMobile: 20 keys
};

// The writer's keys in the order it writes them.
const QStringList& productRecordKeys(RecordWriter writer);

// The record of the writer from gathered values; a key without a value is written empty, and
// every "|" in a value is written as ",".
ProductRecordString writeProductRecord(RecordWriter writer, const QHash<QString, QString>& values);

// Every value of the writer's keys read back from a record with MyGetKey.
QHash<QString, QString> readProductRecord(RecordWriter writer, const ProductRecordString& record);
