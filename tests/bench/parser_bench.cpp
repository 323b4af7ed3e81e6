// Parsing speed of a realistic 1 MB product page: the small full fixture page padded with the
// kinds of markup a real page carries (inline style sheets, a translation table script, a long
// description with tables and images, the page's large data script).
#include "base/settings/DefaultTables.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"
#include "search/CaptchaTest.h"
#include "search/MarkerText.h"
#include "search/ProductPageParser.h"
#include "search/ProductVariations.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {
// The size the product page is padded to, counted in UTF-8 bytes; the markerless page is five
// times this.
constexpr qsizetype kTargetBytes = 1024 * 1024;

// Reads a fixture from the parser fixtures folder and decodes it as UTF-8. A missing or unreadable
// file ends the process with status 1, so no benchmark ever runs on an empty page.
QString readFixture(const char* name)
{
    QFile file(QStringLiteral(PELORIN_FIXTURES_DIR "/parser/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing fixture %s\n", name);
        std::exit(1);
    }
    return QString::fromUtf8(file.readAll());
}

// Builds one style block with two CSS rules per index. The class suffix is i*7919 mod 100000,
// padded to five digits: for i=3 it is 23757. The colour repeats i%10 three times, so it stays a
// valid hex colour.
QString styleSheet(int rules)
{
    QString css = QStringLiteral("<style data-from=\"pdp-pc\">\n");
    for (int i = 0; i < rules; ++i) {
        css +=
            QStringLiteral(
                ".comet-v2-c%1--wrap--%2{display:flex;align-items:center;margin:0 %3px;padding:4px 8px;"
                "border-radius:%4px;background:#f%5f%5f%5;color:#191919;font:14px/20px \"Open Sans\",Arial}\n"
                ".pdp-m%1 .title--t%2:hover{color:#fd384f;text-decoration:underline}\n")
                .arg(i)
                .arg(i * 7919 % 100000, 5, 10, QLatin1Char('0'))
                .arg(i % 24)
                .arg(i % 12)
                .arg(i % 10);
    }
    return css + QStringLiteral("</style>\n");
}

QString translations(int entries)
{
    QString js = QStringLiteral("<script>window.__i18n__={\"locale\":\"en_US\",\"messages\":{");
    for (int i = 0; i < entries; ++i) {
        js += QStringLiteral("\"pdp_msg_%1\":\"Item %1: free returns within 90 days, secure payment, "
                             "buyer protection \\u0026 fast delivery\",")
                  .arg(i);
    }
    return js + QStringLiteral("\"end\":\"\"}};</script>\n");
}

// Each block adds a text paragraph, an image and a two-row table. The weight is 20 + i%30, so it
// stays between 20 and 49 g.
QString description(int blocks)
{
    QString html = QStringLiteral("<div class=\"detail-extend-tab\"><div class=\"detailmodule_html\">\n");
    for (int i = 0; i < blocks; ++i) {
        html +=
            QStringLiteral(
                "<div class=\"detailmodule_text\"><p class=\"detail-desc-decorate-content\" "
                "style=\"line-height:1.5\">"
                "<span style=\"font-size:14px\">Feature %1: soft touch finish, raised bezel for screen and "
                "camera, "
                "precise cut-outs, works with wireless charging.</span></p></div>\n"
                "<div class=\"detailmodule_image\"><img class=\"detail-desc-decorate-image\" "
                "src=\"https://ae01.alicdn.com/kf/Sdesc%1a.jpg\" slate-data-type=\"image\"></div>\n"
                "<table class=\"desc-table\"><tr><td>Model</td><td>A%1</td></tr><tr><td>Weight</td><td>%2 "
                "g</td></tr></table>\n")
                .arg(i)
                .arg(20 + i % 30);
    }
    return html + QStringLiteral("</div></div>\n");
}

// One SKU price entry per index: colour id i%40, size id i%7, quantity 100 + i%900. The trailing
// empty object lets every real entry end with a comma.
QString dataScript(int skus)
{
    QString js = QStringLiteral("<script>window.__pdpExtra__={\"priceComponent\":{\"skuPriceList\":[");
    for (int i = 0; i < skus; ++i) {
        js += QStringLiteral(
                  "{\"skuId\":%1,\"skuPropIds\":\"14:%2;5:%3\",\"skuAttr\":\"14:%2#Color %2;5:%3#Size %3\","
                  "\"skuVal\":{\"availQuantity\":%4,\"skuAmount\":{\"currency\":\"USD\",\"formatedAmount\":"
                  "\"US $7.50\",\"value\":7.5},\"discount\":\"25\"}},")
                  .arg(12000000000LL + i)
                  .arg(i % 40)
                  .arg(i % 7)
                  .arg(100 + i % 900);
    }
    return js + QStringLiteral("{}]}};</script>\n");
}

// The full page grown to about 1 MB, its markers unchanged.
QString megabytePage(const QString& page)
{
    // The four pieces go in front of existing markers: the style sheet and the translations before
    // the head's end, the description before the description wrapper, and the data script before
    // the footer.
    QString big = page;
    const QString pieces[] = {styleSheet(600), translations(1200), description(800), dataScript(1200)};
    big.insert(big.indexOf(QStringLiteral("</head>")), pieces[0] + pieces[1]);
    big.insert(big.indexOf(QStringLiteral("<div class=\"description--wrap--")), pieces[2]);
    big.insert(big.indexOf(QStringLiteral("<footer ")), pieces[3]);
    // The size is measured in UTF-8 bytes, not in QString units, and the whole page is re-encoded
    // on each pass. The result overshoots 1 MB by at most one ten-rule sheet.
    while (big.toUtf8().size() < kTargetBytes)
        big.insert(big.indexOf(QStringLiteral("</head>")), styleSheet(10));
    return big;
}

// Both are filled in main before any benchmark runs. g_review is the review JSON passed to every
// parse here.
QString g_page;
QString g_review;

void BM_ParseProductPage(benchmark::State& state)
{
    for (auto _ : state) {
        ProductFieldList fields = ParseProductPage(g_page, g_review, QStringLiteral("100"));
        benchmark::DoNotOptimize(fields);
    }
    // The byte rate is based on the page's UTF-8 size, computed once after the timed loop.
    state.SetBytesProcessed(state.iterations() * g_page.toUtf8().size());
}
BENCHMARK(BM_ParseProductPage)->Unit(benchmark::kMillisecond);

void BM_GetProductVariationsNew(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList lines = GetProductVariationsNew(g_page);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_GetProductVariationsNew)->Unit(benchmark::kMillisecond);

void BM_CheckCaptcha(benchmark::State& state)
{
    for (auto _ : state) {
        bool captcha = CheckCaptcha(g_page);
        benchmark::DoNotOptimize(captcha);
    }
}
BENCHMARK(BM_CheckCaptcha)->Unit(benchmark::kMillisecond);
// The same page with Turkish text in its description: one "İ" lengthens when lower-cased.
QString g_turkishPage;
// A page of 5 MB without any marker the parser looks for.
QString g_markerless;

// Inserts the fixed text 200 times before the description wrapper. main checks that this page
// parses to the same lines as the padded page, so the benchmarks below time the same result on
// longer, non-ASCII input.
QString turkishPage(const QString& page)
{
    QString big = page;
    const QString text = QString::fromUtf8("<p>\xC4\xB0stanbul'dan h\xC4\xB1zl\xC4\xB1 kargo, "
                                           "G\xC3\x9CVENL\xC4\xB0 \xC3\x96"
                                           "DEME, \xC4\xB0"
                                           "ade garantisi</p>\n");
    big.insert(big.indexOf(QStringLiteral("<div class=\"description--wrap--")), text.repeated(200));
    return big;
}

// The block is ASCII, so its UTF-16 length equals its UTF-8 size. The integer division floors, so
// the page holds the head, whole blocks of up to `bytes` in total, and the closing tags.
QString markerlessPage(qsizetype bytes)
{
    QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><title>Plain</title></head><body>\n");
    const QString block = QStringLiteral("<section class=\"story\"><h2>Chapter</h2><p>Plain text of a page "
                                         "that is no product page, with <em>emphasis</em> and <a href=\"/n\">"
                                         "links</a>.</p></section>\n");
    page += block.repeated(bytes / block.size());
    return page + QStringLiteral("</body></html>\n");
}

void BM_ParseTurkishPage(benchmark::State& state)
{
    for (auto _ : state) {
        ProductFieldList fields = ParseProductPage(g_turkishPage, g_review, QStringLiteral("100"));
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ParseTurkishPage)->Unit(benchmark::kMillisecond);

void BM_VariationsTurkishPage(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList lines = GetProductVariationsNew(g_turkishPage);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_VariationsTurkishPage)->Unit(benchmark::kMillisecond);

void BM_CaptchaTurkishPage(benchmark::State& state)
{
    for (auto _ : state) {
        bool captcha = CheckCaptcha(g_turkishPage);
        benchmark::DoNotOptimize(captcha);
    }
}
BENCHMARK(BM_CaptchaTurkishPage)->Unit(benchmark::kMillisecond);

void BM_ParseMarkerless5MB(benchmark::State& state)
{
    for (auto _ : state) {
        ProductFieldList fields = ParseProductPage(g_markerless, g_review, QStringLiteral("100"));
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ParseMarkerless5MB)->Unit(benchmark::kMillisecond);

// The text routines on fuzzing-size inputs made to make a rereading routine slow: the time per
// byte stays flat from 10 KB to 10 MB when a routine reads its input once.
QString sized(const QString& piece, qsizetype bytes)
{
    // The argument counts the bytes of the UTF-16 string, two per unit, and at least one copy is
    // made. For 10240 bytes and "<b>a</b>" (8 units): 10240/2/8 = 640 copies, 5120 units.
    return piece.repeated(qMax<qsizetype>(1, bytes / 2 / piece.size()));
}

void BM_ParseITagsDeep(benchmark::State& state)
{
    // An opening and closing pair is 5 + 6 = 11 units, so n pairs fill about range/2 units, i.e.
    // `range` bytes. At 10240 that nests 465 divs deep.
    const qsizetype n = qMax<qsizetype>(1, state.range(0) / 2 / 11);
    const QString text = QStringLiteral("<div>").repeated(n) + QStringLiteral("</div>").repeated(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseITags(text, QStringLiteral("div")));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_DeleteTag(benchmark::State& state)
{
    const QString text = sized(QStringLiteral("<img src=x>a"), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(DeleteTag(text, QStringLiteral("img"), true));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_ReplaceHTMLCodes(benchmark::State& state)
{
    const QString text = sized(QStringLiteral("&#65;b"), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplaceHTMLCodes(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_StripHTML(benchmark::State& state)
{
    const QString text = sized(QStringLiteral("<b>a</b>"), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(StripHTML(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_MyConvertUnicode(benchmark::State& state)
{
    const QString text = sized(QStringLiteral("a\\u\r\n"), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MyConvertUnicode(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_InnerElementDeep(benchmark::State& state)
{
    // Same depth as the ParseITags case, inside one outer wrapper div that carries the class
    // cutThrough looks for.
    const qsizetype n = qMax<qsizetype>(1, state.range(0) / 2 / 11);
    const MarkerText page(QStringLiteral("<div class=\"sku--wrap--\">") +
                          QStringLiteral("<div>").repeated(n) + QStringLiteral("</div>").repeated(n) +
                          QStringLiteral("</div>"));
    for (auto _ : state) {
        // page is const, so each iteration cuts a fresh copy. Every pass then starts from the same
        // text.
        MarkerText w = page;
        w.cutThrough(u"sku--wrap--");
        benchmark::DoNotOptimize(w.innerElement(u"div", u" <div"));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// Each size benchmark runs from 10 KB up to 10 MB in factors of ten. All of them report bytes per
// second, so a flat rate across sizes shows a single pass over the input.
#define PELORIN_SIZES ->Unit(benchmark::kMillisecond)->RangeMultiplier(10)->Range(10 << 10, 10 << 20)
BENCHMARK(BM_ParseITagsDeep) PELORIN_SIZES;
BENCHMARK(BM_InnerElementDeep) PELORIN_SIZES;
BENCHMARK(BM_DeleteTag) PELORIN_SIZES;
BENCHMARK(BM_ReplaceHTMLCodes) PELORIN_SIZES;
BENCHMARK(BM_StripHTML) PELORIN_SIZES;
BENCHMARK(BM_MyConvertUnicode) PELORIN_SIZES;
#undef PELORIN_SIZES
} // namespace

int main(int argc, char** argv)
{
    // Filled before any parsing: both the checks below and the benchmarks call into code given
    // these tables.
    FillDefaultTables();
    const QString page = readFixture("full.html");
    g_review = readFixture("reviews/normal.json");
    g_page = megabytePage(page);
    g_turkishPage = turkishPage(g_page);
    g_markerless = markerlessPage(5 * kTargetBytes);

    // The padding must not change what the page says.
    const ProductFieldList small = ParseProductPage(page, g_review, QStringLiteral("100"));
    // The fields of the padded page must match those of the small fixture line for line. Otherwise
    // the padding has broken a marker and the run stops with status 1 before any timing.
    const ProductFieldList large = ParseProductPage(g_page, g_review, QStringLiteral("100"));
    if (small.lines() != large.lines()) {
        std::fprintf(stderr, "the padded page parses differently\n");
        return 1;
    }
    // The same guard for the Turkish page, compared with the padded page it was built from.
    if (ParseProductPage(g_turkishPage, g_review, QStringLiteral("100")).lines() != large.lines()) {
        std::fprintf(stderr, "the Turkish page parses differently\n");
        return 1;
    }
    // Both figures are for the padded page only. They show how far its UTF-8 size and its UTF-16
    // length differ.
    std::printf("page: %lld bytes UTF-8, %lld UTF-16 units\n", static_cast<long long>(g_page.toUtf8().size()),
                static_cast<long long>(g_page.size()));

    benchmark::Initialize(&argc, argv);
    // Any argument the benchmark library does not recognise ends the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
