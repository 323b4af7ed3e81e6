// Readers of text that comes from outside (pasted text, result pages, page data) on inputs made to
// make a rereading routine slow: the time per byte stays flat from 10 KB to 10 MB when a reader
// reads its input once. The peak resident set is reported beside each row.
#include "base/web/LinkHelpers.h"
#include "maker/MessagesProtocol.h"
#include "maker/VersionData.h"
#include "scrapers/DesktopPageData.h"
#include "scrapers/FreightScrapers.h"
#include "scrapers/MobilePageScrapers.h"
#include "scrapers/OlderMoreData.h"
#include "scrapers/SalesHistory.h"
#include "scrapers/SkuLines.h"
#include "search/CategoryDownload.h"
#include "search/ProductPageParser.h"
#include "search/ProductVariations.h"
#include "tools/ReviewPageReader.h"

#include "support/OpenItemShapes.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {
// A text of about `bytes` bytes (UTF-16) made of the piece repeated, then the tail.
QString sized(const QString& piece, qsizetype bytes, const QString& tail = QString())
{
    return piece.repeated(qMax<qsizetype>(1, bytes / 2 / piece.size())) + tail;
}

void reportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}

// The text read on each round.
template <typename Read> void readRounds(benchmark::State& state, const QString& text, const Read& read)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
    reportPeakMemory(state);
}

void links(benchmark::State& state, const QString& text)
{
    readRounds(state, text, [](const QString& page) {
        QStringList list;
        ExtractAliexpressLinks3(page, list);
        return list;
    });
}

// The domain again and again, never followed by ".html".
void BM_LinksDomainWithoutLinks(benchmark::State& state)
{
    links(state, sized(QStringLiteral("aliexpress.com "), state.range(0)));
}

// Item paths one after another, ".html" only at the very end.
void BM_LinksItemPathsHtmlAtEnd(benchmark::State& state)
{
    links(state, sized(QStringLiteral("/item/"), state.range(0), QStringLiteral(".html")));
}

// Item paths with digits, ".html" only at the very end.
void BM_LinksItemDigitsHtmlAtEnd(benchmark::State& state)
{
    links(state, sized(QStringLiteral("/item/12"), state.range(0), QStringLiteral(".html")));
}

void skuVariations(benchmark::State& state, const QString& data)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SkuPropertyVariations(data));
    state.SetBytesProcessed(state.iterations() * data.size() * 2);
    reportPeakMemory(state);
}

// A variation list of one value, repeated.
void BM_SkuPropertyJsonRepeatedItem(benchmark::State& state)
{
    skuVariations(state, QStringLiteral("\"skuPropertyJson\":[") +
                             sized(QStringLiteral("[1],"), state.range(0), QStringLiteral("[1]]")));
}

// Lists opened and never closed, one "]" at the very end.
void BM_SkuPropertyJsonUnclosed(benchmark::State& state)
{
    skuVariations(state, QStringLiteral("\"skuPropertyJson\":[") +
                             sized(QStringLiteral("["), state.range(0), QStringLiteral("1]")));
}

// A variation wrapper whose property blocks never close: each property's block runs to the end.
QString unclosedPropertiesPage(qsizetype bytes)
{
    return QStringLiteral("<html><body><div class=\"sku--wrap--a\">") +
           sized(QStringLiteral("<div class=\"sku-item--property--a\"><div class=\"sku-item--title--a\">"
                                "<span>Color:</span></div><div class=\"sku-item--list--\">"),
                 bytes, QStringLiteral("</div></body></html>"));
}

void BM_ProductPageUnclosedProperties(benchmark::State& state)
{
    const QString page = unclosedPropertiesPage(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseProductPage(page, QString(), QStringLiteral("2")));
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
    reportPeakMemory(state);
}

void BM_VariationsUnclosedProperties(benchmark::State& state)
{
    const QString page = unclosedPropertiesPage(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetProductVariationsNew(page));
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
    reportPeakMemory(state);
}

// Records that never end, one record end at the very end.
void BM_VersionDataRecordsWithoutEnds(benchmark::State& state)
{
    const QString answer = sized(QStringLiteral("{RECORD}Version: 1.0|Date: 2024|Notes: {NOTE}n{/NOTE}|"),
                                 state.range(0), QStringLiteral("{/RECORD}"));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseVersionData(answer));
    state.SetBytesProcessed(state.iterations() * answer.size() * 2);
    reportPeakMemory(state);
}

// Image sources in a carousel that never ends, no quote after any of them.
void BM_CarouselSourcesWithoutQuotes(benchmark::State& state)
{
    const QString page =
        QStringLiteral("<amp-carousel id=\"detail-carousel\">") +
        sized(QStringLiteral("<img src="), state.range(0), QStringLiteral("</amp-carousel>"));
    readRounds(state, page, [](const QString& text) { return carouselImages(text); });
}

void mobileSkuLines(benchmark::State& state, const QString& data)
{
    readRounds(state, data, [](const QString& text) {
        QStringList lines;
        GetProductVariationsMobileAPI(text, lines);
        return lines;
    });
}

// Property lists opened and never closed, no property values anywhere.
void BM_SkuLinesOpenPropertyLists(benchmark::State& state)
{
    mobileSkuLines(state, sized(QStringLiteral("{\"propertyList\":[{\"a\":1},"), state.range(0)));
}

// One SKU per value id, each id named nowhere in the property list.
QString manyIdsData(qsizetype bytes)
{
    QString skus;
    for (int i = 0; skus.size() < bytes / 4; ++i)
        skus +=
            QStringLiteral("{\"skuAttr\":\"%1:%2\",\"skuAmount\":{\"value\":1}},").arg(i).arg(i + 1000000);
    QString values;
    for (int i = 0; values.size() < bytes / 4; ++i)
        values += QStringLiteral("{\"propertyValueId\":x%1,\"propertyValueDisplayName\":\"v\"},").arg(i);
    return QStringLiteral("{\"propertyList\":[{\"skuPropertyName\":\"Color\",\"skuPropertyId\":x,"
                          "\"skuPropertyValues\":[") +
           values + QStringLiteral("]}],\"skuList\":[") + skus + QStringLiteral("]}");
}

void BM_SkuLinesManyIds(benchmark::State& state)
{
    mobileSkuLines(state, manyIdsData(state.range(0)));
}

// Items left open before one far-off text that each could reach (see OpenItemShapes.h).
void BM_VersionDataValueSharedByOpenRecords(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::versionValueSharedByOpenRecords(state.range(0)),
               [](const QString& answer) { return parseVersionData(answer); });
}

void BM_VersionDataSharedNotes(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::versionSharedNotes(state.range(0)),
               [](const QString& answer) { return parseVersionData(answer); });
}

void BM_MessageListSharedMessage(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::messageListSharedMessage(state.range(0)),
               [](const QString& answer) { return parseMessageList(answer); });
}

void BM_CategoryPageOneFarLink(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::categoryPageOneFarLink(state.range(0)),
               [](const QString& page) { return ParseAllCategories(page).lines; });
}

void BM_ReviewPicturesOneFarSource(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::reviewPicturesOneFarSource(state.range(0)),
               [](const QString& block) { return ReadReviewBlock(block, true).images; });
}

void BM_VariationTitles(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::variationTitles(state.range(0)),
               [](const QString& page) { return GetProductVariationsNew(page); });
}

void BM_OlderStoreAgeRunOfGreaterThan(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::olderStoreAgeRunOfGreaterThan(state.range(0)),
               [](const QString& page) { return OlderStoreAge(page); });
}

void BM_CarouselSourcesShareOneFarLink(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::carouselSourcesShareOneFarLink(state.range(0)),
               [](const QString& page) { return carouselImages(page); });
}

void BM_MobileRelatedSearches(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::mobileRelatedSearches(state.range(0)),
               [](const QString& page) { return AliExpressProductDataMobile(page, QString()); });
}

void BM_MobileSkuPrices(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::mobileSkuPrices(state.range(0)), [](const QString& page) {
        QStringList lines;
        GetProductVariationsMobile(page, lines);
        return lines;
    });
}

void BM_FreightSharedTime(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::freightSharedTime(state.range(0)),
               [](const QString& answer) { return readFreightOptions(answer).epacketDelivery; });
}

void BM_SalesFeedSharedObject(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::salesFeedSharedObject(state.range(0)),
               [](const QString& feed) { return SalesFeedRecords(feed); });
}

void BM_ProductTagList(benchmark::State& state)
{
    readRounds(state, OpenItemShapes::productTagList(state.range(0)),
               [](const QString& page) { return ParseProductPage(page, QString(), QStringLiteral("2")); });
}

#define PELORIN_SIZES ->Unit(benchmark::kMillisecond)->RangeMultiplier(10)->Range(10 << 10, 10 << 20)
BENCHMARK(BM_LinksDomainWithoutLinks) PELORIN_SIZES;
BENCHMARK(BM_LinksItemPathsHtmlAtEnd) PELORIN_SIZES;
BENCHMARK(BM_LinksItemDigitsHtmlAtEnd) PELORIN_SIZES;
BENCHMARK(BM_SkuPropertyJsonRepeatedItem) PELORIN_SIZES;
BENCHMARK(BM_SkuPropertyJsonUnclosed) PELORIN_SIZES;
#undef PELORIN_SIZES
// Two sizes a factor of 4 apart: a reader that reads its input once takes about 4 times as long.
#define PELORIN_SIZES ->Unit(benchmark::kMillisecond)->Arg(256 << 10)->Arg(1 << 20)
BENCHMARK(BM_ProductPageUnclosedProperties) PELORIN_SIZES;
BENCHMARK(BM_VariationsUnclosedProperties) PELORIN_SIZES;
BENCHMARK(BM_VersionDataRecordsWithoutEnds) PELORIN_SIZES;
BENCHMARK(BM_CarouselSourcesWithoutQuotes) PELORIN_SIZES;
BENCHMARK(BM_SkuLinesOpenPropertyLists) PELORIN_SIZES;
BENCHMARK(BM_SkuLinesManyIds) PELORIN_SIZES;
BENCHMARK(BM_VersionDataValueSharedByOpenRecords) PELORIN_SIZES;
BENCHMARK(BM_VersionDataSharedNotes) PELORIN_SIZES;
BENCHMARK(BM_MessageListSharedMessage) PELORIN_SIZES;
BENCHMARK(BM_CategoryPageOneFarLink) PELORIN_SIZES;
BENCHMARK(BM_ReviewPicturesOneFarSource) PELORIN_SIZES;
BENCHMARK(BM_VariationTitles) PELORIN_SIZES;
BENCHMARK(BM_OlderStoreAgeRunOfGreaterThan) PELORIN_SIZES;
BENCHMARK(BM_CarouselSourcesShareOneFarLink) PELORIN_SIZES;
BENCHMARK(BM_MobileRelatedSearches) PELORIN_SIZES;
BENCHMARK(BM_MobileSkuPrices) PELORIN_SIZES;
BENCHMARK(BM_FreightSharedTime) PELORIN_SIZES;
BENCHMARK(BM_SalesFeedSharedObject) PELORIN_SIZES;
BENCHMARK(BM_ProductTagList) PELORIN_SIZES;
#undef PELORIN_SIZES
} // namespace

BENCHMARK_MAIN();
