// The older record readers on inputs made of one piece repeated, from 10 KB to 10 MB: the time
// per byte stays flat when a reader reads its input once. Then the variation lines and the mobile
// service record of a product with 32,000 SKUs.
#include "scrapers/BrowserTimerRun.h"
#include "scrapers/FreightScrapers.h"
#include "scrapers/MobilePageScrapers.h"
#include "scrapers/MobileServiceData.h"
#include "scrapers/RecordReading.h"
#include "scrapers/SalesHistory.h"
#include "scrapers/SkuLines.h"

#include "base/settings/DefaultTables.h"
#include "tools/OlderDownloads.h"

#include <QStringList>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

// The piece repeated to about the number of bytes (UTF-16: two bytes a character).
QString sized(const char* piece, qsizetype bytes)
{
    const QString p = QString::fromUtf8(piece);
    // At least one copy: 10 << 10 = 10,240 bytes with a 20-character piece gives 10240 / 2 / 20 =
    // 256 copies; any remainder is dropped, so the text can fall short of the size.
    return p.repeated(qMax<qsizetype>(1, bytes / 2 / p.size()));
}

template <typename Read> void run(benchmark::State& state, const QString& text, const Read& read)
{
    // The same text is read each iteration; DoNotOptimize keeps the result so the read is not
    // dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(read(text));
    // Throughput is counted against the requested size range(0), not the built text's exact
    // length.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_SalesFeedRecords(benchmark::State& state)
{
    // Complete records, each in braces and followed by a comma.
    run(state,
        sized(R"({"id":"7","countryCode":"de","date":"05 Mar 2024 14:30","quantity":"2"},)", state.range(0)),
        [](const QString& t) { return SalesFeedRecords(t).size(); });
}
void BM_SalesFeedMarkersWithoutBraces(benchmark::State& state)
{
    // Only country markers, with no braces anywhere in the text.
    run(state, sized(R"("countryCode":"us",)", state.range(0)),
        [](const QString& t) { return SalesFeedRecords(t).size(); });
}
void BM_SumAfterEachAvailQuantity(benchmark::State& state)
{
    // Each piece carries one availQuantity member of value 3.
    run(state, sized(R"("availQuantity":3,)", state.range(0)), [](const QString& t) {
        return RecordReading::sumAfterEach(t, RecordReading::member(u"availquantity"));
    });
}
void BM_SumAfterEachBareMarkers(benchmark::State& state)
{
    // Markers with nothing after them; the only value, 5, comes at the very end.
    run(state, sized(R"("availQuantity":)", state.range(0)) + QStringLiteral("5,"), [](const QString& t) {
        return RecordReading::sumAfterEach(t, RecordReading::member(u"availquantity"));
    });
}
void BM_MobileServiceSkuStock(benchmark::State& state)
{
    // One SKU object per piece inside the list; the closing {} follows the last piece's trailing
    // comma.
    const QString page = QStringLiteral(R"({"productInfo":{"productId":"1"},"skuList":[)") +
                         sized(R"({"skuId":1,"skuStock":2,"skuAttr":"14:1"},)", state.range(0)) +
                         QStringLiteral("{}]}");
    run(state, page, [](const QString& t) { return AliExpressProductDataMobileAPI(t); });
}
QString ampSkus(const QString& list)
{
    // Puts a list inside an amp-state element with id skuPriceList and a JSON script.
    return QStringLiteral(R"(<amp-state id="skuPriceList"><script type="application/json">[)") + list +
           QStringLiteral("]</script></amp-state>");
}
void BM_MobilePageSkuStock(benchmark::State& state)
{
    // Bare skuStock members with no braces around them.
    run(state, ampSkus(sized(R"("skuStock":"3",)", state.range(0))),
        [](const QString& t) { return AliExpressProductDataMobile(t, QString()); });
}
void BM_MobilePageSkuAttrLines(benchmark::State& state)
{
    // Complete SKU objects; the line count is returned so the work is kept.
    run(state, ampSkus(sized(R"({"skuAttr":"14:193;5:1","skuPriceValue":"2.50"},)", state.range(0))),
        [](const QString& t) {
            QStringList lines;
            GetProductVariationsMobile(t, lines);
            return lines.size();
        });
}
void BM_MobilePageSkuAttrMarkers(benchmark::State& state)
{
    // skuAttr markers with no value, closed by a single brace at the end.
    run(state, ampSkus(sized(R"("skuAttr":)", state.range(0)) + QStringLiteral("}")), [](const QString& t) {
        QStringList lines;
        GetProductVariationsMobile(t, lines);
        return lines.size();
    });
}
void BM_MobileRelatedSearches(benchmark::State& state)
{
    // Pairs of related-search links repeated in one div after the heading.
    run(state,
        QStringLiteral(R"(<h3>Related Searches</h3><div class="related">)") +
            sized(R"(<a href="/w/a.html">Shoes</a><a href="/w/b.html">Boots</a>)", state.range(0)) +
            QStringLiteral("</div>"),
        [](const QString& t) { return AliExpressProductDataMobile(t, QString()); });
}
void BM_FreightEntries(benchmark::State& state)
{
    // Freight entries in a body.freightresult array, each with a nested amount object, ended by {}
    // after the trailing comma.
    run(state,
        QStringLiteral(R"({"body":{"freightresult":[)") +
            sized(R"({"company":"Cainiao","time":"15-45","freightAmount":{"value":0.00,"currency":"USD"}},)",
                  state.range(0)) +
            QStringLiteral("{}]}}"),
        [](const QString& t) { return readFreightOptions(t).freeProvider; });
}
void BM_FreightEntriesWithoutBraces(benchmark::State& state)
{
    // company members with no braces; the only closing brace is in the final "}]".
    run(state, QStringLiteral("[") + sized(R"("company":"ePacket",)", state.range(0)) + QStringLiteral("}]"),
        [](const QString& t) { return readFreightOptions(t).epacketRate; });
}
void BM_FreightCommitDays(benchmark::State& state)
{
    // A flat run of members with no braces around any of them.
    run(state, sized(R"("commitDay":"1","price":"0","companyDisplayName":"A","time":"2-4",)", state.range(0)),
        [](const QString& t) { return ReadFreightOptions(t).freeProvider; });
}
void BM_SkuLinesSkuAttrMarkers(benchmark::State& state)
{
    // skuAttr members with no braces, inside a skuList array.
    run(state,
        QStringLiteral(R"({"skuList":[)") + sized(R"("skuAttr":"14:1",)", state.range(0)) +
            QStringLiteral("]}"),
        [](const QString& t) {
            QStringList lines;
            GetProductVariationsMobileAPI(t, lines);
            return lines.size();
        });
}

// The older downloads' run parameters: statements with and without their ";".
void BM_RunParamsStatements(benchmark::State& state)
{
    // Each statement ends with ';'; RunParamsRecord itself is passed as the reader.
    run(state, sized("window.runParams.productId=\"1005001\";", state.range(0)), RunParamsRecord);
}

void BM_RunParamsWithoutSemicolons(benchmark::State& state)
{
    // Assignments separated only by spaces, with no ';' anywhere.
    run(state, sized("window.runParams.x=1 ", state.range(0)), RunParamsRecord);
}

// Sizes from 10 << 10 = 10,240 bytes to 10 << 20 = 10,485,760 bytes, with powers of ten between;
// PELORIN_SIZES is undefined right after use.
#define PELORIN_SIZES ->Unit(benchmark::kMillisecond)->RangeMultiplier(10)->Range(10 << 10, 10 << 20)
BENCHMARK(BM_SalesFeedRecords) PELORIN_SIZES;
BENCHMARK(BM_RunParamsStatements) PELORIN_SIZES;
BENCHMARK(BM_RunParamsWithoutSemicolons) PELORIN_SIZES;
BENCHMARK(BM_SalesFeedMarkersWithoutBraces) PELORIN_SIZES;
BENCHMARK(BM_SumAfterEachAvailQuantity) PELORIN_SIZES;
BENCHMARK(BM_SumAfterEachBareMarkers) PELORIN_SIZES;
BENCHMARK(BM_MobileServiceSkuStock) PELORIN_SIZES;
BENCHMARK(BM_MobilePageSkuStock) PELORIN_SIZES;
BENCHMARK(BM_MobilePageSkuAttrLines) PELORIN_SIZES;
BENCHMARK(BM_MobilePageSkuAttrMarkers) PELORIN_SIZES;
BENCHMARK(BM_MobileRelatedSearches) PELORIN_SIZES;
BENCHMARK(BM_FreightEntries) PELORIN_SIZES;
BENCHMARK(BM_FreightEntriesWithoutBraces) PELORIN_SIZES;
BENCHMARK(BM_FreightCommitDays) PELORIN_SIZES;
BENCHMARK(BM_SkuLinesSkuAttrMarkers) PELORIN_SIZES;
#undef PELORIN_SIZES

// A product of 200 colours by 160 sizes: 32,000 SKUs, each with nested objects.
QString g_mobilePage;
// Both pages are built once by makeSkuPages in main before any benchmark and are only read after.
QString g_desktopPage;

void makeSkuPages()
{
    QString colors;
    QString sizes;
    QString desktopColors;
    QString desktopSizes;
    // 200 colour values with ids 10000 to 10199 and, for i < 160, size values with ids 20000 to
    // 20159; the mobile texts put the id first, the desktop texts the name.
    for (int i = 0; i < 200; ++i) {
        // Empty for i = 0, so no list starts with a comma.
        const QString sep = i ? QStringLiteral(",") : QString();
        colors += sep + QStringLiteral(R"({"propertyValueId":%1,"propertyValueDisplayName":"C%2"})")
                            .arg(10000 + i)
                            .arg(i);
        desktopColors +=
            sep + QStringLiteral(R"({"propertyValueName":"C%2","propertyValueId":%1})").arg(10000 + i).arg(i);
        if (i < 160) {
            sizes += sep + QStringLiteral(R"({"propertyValueId":%1,"propertyValueDisplayName":"S%2"})")
                               .arg(20000 + i)
                               .arg(i);
            desktopSizes +=
                sep +
                QStringLiteral(R"({"propertyValueName":"S%2","propertyValueId":%1})").arg(20000 + i).arg(i);
        }
    }
    // %1 and %2 take the colour and size values; the template is filled once with mobile values
    // and once with desktop values.
    const QString properties =
        QStringLiteral(R"([{"skuPropertyName":"Color","skuPropertyId":14,"skuPropertyValues":[%1]},)"
                       R"({"skuPropertyName":"Size","skuPropertyId":5,"skuPropertyValues":[%2]}])");
    QStringList objects;
    // SKU i names colour 10000 + i % 200 and size 20000 + i / 200: SKU 201 is 10001 and 20001, and
    // i / 200 reaches 159 at i = 31999, so each SKU names listed values and each colour-size pair
    // occurs once.
    for (int i = 0; i < 32000; ++i) {
        objects.append(
            QStringLiteral(R"({"skuId":%1,"skuStock":3,"skuVal":{"n":{"m":1}},"skuAttr":"14:%2;5:%3",)"
                           R"("skuAmount":{"value":%1.5,"currency":"USD"}})")
                .arg(i)
                .arg(10000 + i % 200)
                .arg(20000 + i / 200));
    }
    const QString list = objects.join(QLatin1Char(','));
    // The two-argument arg fills %1 and %2 in one pass, so no '%' inside the inserted text is read
    // as a further slot.
    g_mobilePage =
        QStringLiteral(
            R"({"productInfo":{"productId":"1","subject":"x"},"skuInfo":{"propertyList":%1},"skuList":[%2]})")
            .arg(properties.arg(colors, sizes), list);
    g_desktopPage = QStringLiteral(R"({"productSKUPropertyList":%1,"skuPriceList":[%2]})")
                        .arg(properties.arg(desktopColors, desktopSizes), list);
}

void BM_SkuLinesMobile32k(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh list each iteration, so every call starts from an empty one.
        QStringList lines;
        GetProductVariationsMobileAPI(g_mobilePage, lines);
        benchmark::DoNotOptimize(lines);
    }
}
void BM_SkuLinesDesktop32k(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList lines;
        GetProductVariations(g_desktopPage, lines);
        benchmark::DoNotOptimize(lines);
    }
}
void BM_MobileServiceRecord32k(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AliExpressProductDataMobileAPI(g_mobilePage));
}
BENCHMARK(BM_SkuLinesMobile32k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkuLinesDesktop32k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MobileServiceRecord32k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Tables are filled and the pages built before the line check, and both happen before any
    // benchmark runs.
    FillDefaultTables();
    makeSkuPages();
    // Every SKU must give its line, or the timings measure the wrong work.
    QStringList lines;
    GetProductVariationsMobileAPI(g_mobilePage, lines);
    if (lines.size() != 32000) {
        std::fprintf(stderr, "32000 SKUs gave %lld lines\n", static_cast<long long>(lines.size()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Arguments the library did not consume are reported and the run ends with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
