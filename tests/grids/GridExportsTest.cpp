// CSV / TXT exports of the result grids.
#include "grids/GridExports.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"

#include <gtest/gtest.h>

namespace {

// Three bytes that every CSV export must start with; readers strip them with mid(3) before
// decoding the rest as UTF-8.
const QByteArray kBom("\xEF\xBB\xBF");

// Wraps each value in double quotes and joins them with commas without escaping, so callers pass
// values whose inner quotes are already doubled, as values[3] below does.
QString quoted(const QStringList& values)
{
    QStringList out;
    for (const QString& v : values)
        out << QLatin1Char('"') + v + QLatin1Char('"');
    return out.join(QLatin1Char(','));
}

// Fills the default tables for each test, so grid layouts can be built by grid name.
class GridExports : public ::testing::Test {
protected:
    void SetUp() override { FillDefaultTables(); }
    void TearDown() override { FreeDefaultTables(); }

    // Names the grid before asking for its layout, since the layout is looked up by that name.
    static void productGrid(GridModel& g, const char* name)
    {
        g.setName(QString::fromLatin1(name));
        DoSetGrid(g, GridLayoutItems(g.name()));
    }
    // Writes by column title through GetColIndex, so tests do not depend on column positions in
    // the layout.
    void put(GridModel& g, int row, const char* title, const QString& value)
    {
        g.setCell(GetColIndex(g, QString::fromLatin1(title)), row, value);
    }
};

// One DataGrid row exported: the record in column 0 gives link, image and image list, each anchor
// gives both its text and its target, and cells are trimmed. The whole byte array is compared, but
// the expected title line is taken from the output itself.
TEST_F(GridExports, BestSellersRowGivesThirtyTwoQuotedValuesFromCellsRecordAndAnchors)
{
    GridModel g;
    g.setName(QStringLiteral("DataGrid"));
    DoSetGrid(g, GridLayoutItems(g.name()));
    // The record holds key:value pairs between |, the image list ending with a comma.
    g.setCell(0, 1,
              QStringLiteral("<Z>pImage:https://img/1.jpg|pLink:https://shop/item/1.html|pId:1|"
                             "pAllImages:https://img/1.jpg,https://img/2.jpg,|</Z>"));
    // The blanks around the title go; the inner quotes are doubled and the CR LF stays inside the
    // quoted value.
    put(g, 1, "Title", QStringLiteral("  Desk \"Pro\" lamp, white\r\nnew  "));
    put(g, 1, "Product ID", QStringLiteral("<a href=\"https://shop/item/1.html\">1</a>"));
    put(g, 1, "Price", QStringLiteral(" 12.50 "));
    put(g, 1, "Store", QStringLiteral("<a href=\"https://shop/store/9\">Lamp Store</a>"));
    put(g, 1, "Keywords", QStringLiteral("lamp,desk"));

    const QByteArray csv = ProductGridCsv(g, false);
    ASSERT_TRUE(csv.startsWith(kBom));
    // Splitting on LF gives four parts: the title line, the row up to the LF inside the title, the
    // rest of the row, and the empty text after the final LF.
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << "two lines, each ended by LF (the title holds a CR LF)";
    // 31 commas mean 32 column titles, matching the 32 values below.
    EXPECT_EQ(lines.at(0).count(QLatin1Char(',')), 31);
    // Indices left unset stay empty and export as two quotes.
    QStringList values(32, QString());
    values[0] = QStringLiteral("https://shop/item/1.html");
    values[1] = QStringLiteral("https://img/1.jpg");
    // The list loses the record's trailing comma.
    values[2] = QStringLiteral("https://img/1.jpg,https://img/2.jpg");
    values[3] = QStringLiteral("Desk \"\"Pro\"\" lamp, white\r\nnew");
    values[4] = QStringLiteral("1");
    values[8] = QStringLiteral("12.50");
    values[18] = QStringLiteral("Lamp Store");
    values[19] = QStringLiteral("https://shop/store/9");
    // Index 24 is the Video Link column: the record holds no pVideoLink, so it exports as
    // notGivenText although nothing was written there.
    values[24] = notGivenText;
    values[31] = QStringLiteral("lamp,desk");
    // Only the row is checked value by value; the title line is checked through its comma count
    // alone.
    const QByteArray expected = kBom + lines.at(0).toUtf8() + '\n' + quoted(values).toUtf8() + '\n';
    EXPECT_EQ(csv, expected);
}

// KSGrid and FavsGrid exports gain a leading Search Phrase column (33 titles, 32 commas) when the
// second argument is true. The phrase is trimmed, a not-extracted Product ID exports empty, and
// pVideoLink from the record appears as its own value.
TEST_F(GridExports, ProductSearchLinesStartWithTheTrimmedPhrase)
{
    for (const char* name : {"KSGrid", "FavsGrid"}) {
        SCOPED_TRACE(name);
        GridModel g;
        productGrid(g, name);
        g.setCell(0, 1,
                  QStringLiteral("<Z>pImage:i|pLink:l|pId:7|pAllImages:a,b|pVideoLink:https://v/1.mp4|</Z>"));
        put(g, 1, "Search Phrase", QStringLiteral("  desk lamp  "));
        put(g, 1, "Product ID", notExtractedText);
        const QString text = QString::fromUtf8(ProductGridCsv(g, true).mid(3));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The title line, one row, and the empty text after the final LF.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines.at(0).startsWith(
            QStringLiteral("Search Phrase,Product Link,Product Image,All Images,Title,")));
        EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("Rating,Reviews,Stock,Keywords")));
        EXPECT_EQ(lines.at(0).count(QLatin1Char(',')), 32);
        EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("\"desk lamp\",\"l\",\"i\",\"a,b\",\"\",\"\",")))
            << qPrintable(lines.at(1)) << " - not-extracted Product ID is empty, no trailing comma to drop";
        EXPECT_TRUE(lines.at(1).contains(QStringLiteral("\"https://v/1.mp4\"")));
    }
}

// An empty row still exports one quoted value per title, all empty except Video Link, which is
// notGivenText when the record has no video link. The title list is compared in full for each
// grid, Search Phrase first for the two search grids.
TEST_F(GridExports, ProductTitleLinesNameEveryValueInOrder)
{
    const QString productTitles =
        QStringLiteral("Product Link,Product Image,All Images,Title,Product ID,"
                       "Category,Ship From Country,Ship To Country,Price,Retail Price,"
                       "Discount %,Profit,Cashback,Orders,Est. Sales Month,Est. Revenue Month,"
                       "Top Selling,Top Selling 7 Days,Store Name,Store Link,"
                       "Store Feedback %,Store Followers,Brand Name,Video,Video Link,"
                       "Shipping,Delivery,Variations,Rating,Reviews,Stock,Keywords");
    const struct {
        const char* grid;
        bool withSearchPhrase;
        QString titles;
    } cases[] = {
        {"DataGrid", false, productTitles},
        {"KSGrid", true, QStringLiteral("Search Phrase,") + productTitles},
        {"FavsGrid", true, QStringLiteral("Search Phrase,") + productTitles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        GridModel g;
        productGrid(g, c.grid);
        // A blank row: empty values but the video link, which is not given.
        QStringList values(c.titles.count(QLatin1Char(',')) + 1, QString());
        values[c.titles.split(QLatin1Char(',')).indexOf(QStringLiteral("Video Link"))] = notGivenText;
        EXPECT_EQ(ProductGridCsv(g, c.withSearchPhrase),
                  kBom + c.titles.toUtf8() + '\n' + quoted(values).toUtf8() + '\n');
    }
}

// PayloadExportValue returns the text between "key:" and the next '|' without trimming, and an
// empty text for a key the record lacks. The anchor readers return nothing for a placeholder text
// or for an anchor without href.
TEST_F(GridExports, PayloadReaderGivesTheKeysValueAsFoundOrNothing)
{
    const QString payload = QStringLiteral("<Z>pImage: i |pLink:l|pId:7|</Z>");
    EXPECT_EQ(PayloadExportValue(payload, QStringLiteral("pImage")), QStringLiteral(" i "));
    EXPECT_EQ(PayloadExportValue(payload, QStringLiteral("pLink")), QStringLiteral("l"));
    EXPECT_EQ(PayloadExportValue(payload, QStringLiteral("pAllImages")), QString())
        << "not the first key's value";
    EXPECT_EQ(ExportAnchorText(QStringLiteral("not-extracted")), QString());
    EXPECT_EQ(ExportAnchorTarget(QStringLiteral("<a x>y</a>")), QString());
}

// The keyword export quotes its titles as well as its cells, unlike the product export; " 5,000 "
// is trimmed and keeps its comma inside the quotes, and columns never written export as two
// quotes.
TEST_F(GridExports, KeywordGridQuotesItsTitlesAndTrimmedCells)
{
    GridModel g;
    g.setName(QStringLiteral("KGGrid"));
    DoSetGrid(g, GridLayoutItems(g.name()));
    // The title row plus three data rows.
    g.setRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        put(g, r, "Rank", QString::number(r));
        put(g, r, "Results", QStringLiteral(" 5,000 "));
        put(g, r, "Keyword", QStringLiteral("kw %1").arg(r));
    }
    const QByteArray expected = kBom + "\"Rank\",\"Results\",\"Category\",\"Seed\",\"Keyword\"\n"
                                       "\"1\",\"5,000\",\"\",\"\",\"kw 1\"\n"
                                       "\"2\",\"5,000\",\"\",\"\",\"kw 2\"\n"
                                       "\"3\",\"5,000\",\"\",\"\",\"kw 3\"\n";
    EXPECT_EQ(KeywordGridCsv(g), expected);
}

// A Keyword filter that keeps "keep" hides row 2, and the export follows the shown rows, not every
// stored row.
TEST_F(GridExports, FilteredRowsAreLeftOut)
{
    GridModel g;
    g.setName(QStringLiteral("KGGrid"));
    DoSetGrid(g, GridLayoutItems(g.name()));
    // The title row, then keep and hide.
    g.setRowCount(3);
    put(g, 1, "Keyword", QStringLiteral("keep"));
    put(g, 2, "Keyword", QStringLiteral("hide"));
    TFilterData entry;
    entry.Column = GetColIndex(g, QStringLiteral("Keyword"));
    entry.Condition = QStringLiteral("keep");
    g.addFilter(entry);
    // The entry takes effect once applyFilter runs, before the export is taken.
    g.applyFilter();
    const QString text = QString::fromUtf8(KeywordGridCsv(g));
    EXPECT_TRUE(text.contains(QStringLiteral("keep")));
    EXPECT_FALSE(text.contains(QStringLiteral("hide")));
}

} // namespace
