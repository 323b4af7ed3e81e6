// Building a Shopify review-import file for 100 products of 100 reviews each from review pages
// already fetched: reading the pages, the rows, and the whole file written after every product.
#include "tools/ReviewCollection.h"

#include "search/ProductFieldList.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {
QString fifteenReviews()
{
    // The fixture path is joined at compile time from PELORIN_FIXTURES_DIR; if the file can't be
    // opened the process ends with status 1 instead of timing an empty page.
    QFile file(QStringLiteral(PELORIN_FIXTURES_DIR "/marketplace/reviewpages/fifteen-reviews.html"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing fixture\n");
        std::exit(1);
    }
    return QString::fromUtf8(file.readAll());
}

void BM_ShopifyFile100x100(benchmark::State& state)
{
    const QString page = fifteenReviews();
    QList<QString> pages; // ten pages whose reviews differ from page to page
    // QString(page) copies so the fixture text stays unchanged; page p has "Página p, reseña
    // número " where the fixture had "Review number ", e.g. page 3 gives "Página 3, reseña número
    // ".
    for (int p = 1; p <= 10; ++p)
        pages << QString(page).replace(QStringLiteral("Review number "),
                                       QStringLiteral("Página %1, reseña número ").arg(p));
    QList<ReviewImportLink> rows;
    QStringList keys;
    // 100 rows whose numbers are zero-padded to 8 digits (i = 7 gives 00000007), each with its own
    // key handle-i.
    for (int i = 0; i < 100; ++i) {
        rows.append({QStringLiteral("https://www.aliexpress.com/item/10050061%1.html")
                         .arg(i, 8, 10, QLatin1Char('0')),
                     QString()});
        keys << QStringLiteral("handle-%1").arg(i);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reviews.csv"));
    int stop = 0;
    bool running = false;
    RunControl control(stop, running);
    RunReporter reporter;
    ReviewImportOptions options;
    // 100 reviews for each of 100 products is the 10,000 rows checked below.
    options.maximum = 100;
    options.starIndex = 7;
    options.images = ReviewImageOption::Include;
    ReviewCollection collection(
        control, reporter,
        [](const QString&, const QString&, ProductFieldList& fields) {
            fields.append(QStringLiteral("title"), QStringLiteral("Phone Case"));
            fields.append(QStringLiteral("sellerAdminSeq"), QStringLiteral("2201234567"));
            return ItemPageOutcome::Found;
        },
        [&pages](const QString& url, QString&) {
            // Page reader stub: the number after "&page=" picks the page, page 1 being pages[0]; a
            // missing or out-of-range number gives an empty string from value().
            return pages.value(url.section(QStringLiteral("&page="), 1).toInt() - 1);
        },
        {}, {});
    for (auto _ : state) {
        const ReviewImportRunResult result = RunReviewImport(ReviewImportKind::Shopify, path, rows, keys,
                                                             options, collection, control, reporter);
        // Any other count ends the process with status 1, so no timing comes from a partial file.
        if (result.rowsWritten != 10000) {
            std::fprintf(stderr, "rows written: %d\n", result.rowsWritten);
            std::exit(1);
        }
    }
}
BENCHMARK(BM_ShopifyFile100x100)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
