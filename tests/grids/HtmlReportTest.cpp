// HTML reports of the product grids.
#include "grids/HtmlReport.h"

#include "base/settings/DefaultTables.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Both pages show how the placeholders are matched. The lower-case %%colsorting%% is still
// replaced, and the space before %%DATATABLE%% disappears with the placeholder, so the table
// starts straight after "<div id=\"demo\">\n".
const QString kTemplate = QStringLiteral("<title>%%PAGETITLE%%</title>\n"
                                         "DataTable({ %%colsorting%%\nx });\n"
                                         "<div id=\"demo\">\n %%DATATABLE%%\n</div>\n");

// A three-column grid: the record, Title and Product ID.
void smallGrid(GridModel& g, int rows)
{
    // setCell takes the column first, then the row. Row 0 holds the titles, so `rows` data rows
    // need rows + 1. Column 0 is the record column, and its title stays empty.
    g.setColumnCount(3);
    g.setRowCount(rows + 1);
    g.setCell(1, 0, QStringLiteral("Title"));
    g.setCell(2, 0, QStringLiteral("Product ID"));
}

// The preview page comes from MyBuildHTMLData. Its cells pair with HtmlReportLayout::Preview in
// the file tests below.
TEST(HtmlReport, PreviewPageHasActionsImagesAndEscapedCells)
{
    GridModel g;
    smallGrid(g, 2);
    // A record cell is "<Z>" plus pieces each ended by "|", then "</Z>". Here pAllImages holds two
    // addresses, but only the first is followed by ",", so only 1.jpg gets a box. The pImage
    // picture 0.jpg is not shown for this row.
    g.setCell(0, 1,
              QStringLiteral(
                  "<Z>pImage://img/0.jpg|pLink:l|pId:1|pAllImages:https://img/1.jpg,https://img/2.jpg|</Z>"));
    // Plain cell text is escaped: < > & and " become entities in the expected row.
    g.setCell(1, 1, QStringLiteral("Lamp <script>alert(1)</script> & \"co\""));
    // A link cell keeps its anchor. The page adds target="_blank" and writes the & in the address
    // as &amp;.
    g.setCell(2, 1, QStringLiteral("<a href=\"https://shop/item/1.html?a=1&b=2\">1</a>"));
    g.setCell(0, 2, QStringLiteral("<Z>pImage://img/3.jpg|pLink:l|pId:2|</Z>"));
    // The expected cell holds only the anchor's text "2", so a javascript: address is never
    // written out as a link.
    g.setCell(2, 2, QStringLiteral("<a href=\"javascript:alert(1)\">2</a>"));

    // The table's own lines are joined by CR LF, while the template around it keeps its LF. Header
    // rows open and close with "<tr> " and "</tr> ", each with a trailing space. Between the
    // Remove cell and the Images cell there is no line end.
    const QString crlf = QStringLiteral("\r\n");
    const QString expectedTable =
        QStringLiteral(
            "<table width=\"100%\" id=\"example\" border=\"0\" cellspacing=\"1\" cellpadding=\"5\">") +
        crlf + QStringLiteral("<thead>") + crlf + QStringLiteral("<tr> ") + crlf +
        QStringLiteral("<td>Actions</td>") + crlf + QStringLiteral("<td>Images</td>") + crlf +
        QStringLiteral("<td><div style=\"width: 400px\">Title</div></td>") + crlf +
        QStringLiteral("<td>Product ID</td>") + crlf + QStringLiteral("</tr> ") + crlf +
        QStringLiteral("</thead>") + crlf + QStringLiteral("<tbody>") + crlf +
        // Row 1: one box per piece ended by ",": the second image is dropped.
        QStringLiteral("<tr>") + crlf +
        QStringLiteral("<td><a class=\"remove_row\" href=\"javascript:void()\">Remove</a></td>") +
        QStringLiteral("<td><div class=\"img-wrapper\">") + crlf +
        QStringLiteral(
            "<div class=\"img-container\"><img class=\"img-pic\" src=\"https://img/1.jpg\" /></div>") +
        crlf + QStringLiteral("</div></td>") + crlf +
        QStringLiteral("<td>Lamp &lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;co&quot;</td>") + crlf +
        QStringLiteral("<td><a target=\"_blank\" href=\"https://shop/item/1.html?a=1&amp;b=2\">1</a></td>") +
        crlf + QStringLiteral("</tr>") + crlf +
        // Row 2: the scheme-relative picture completed with https:, a javascript: link left as text.
        QStringLiteral("<tr>") + crlf +
        QStringLiteral("<td><a class=\"remove_row\" href=\"javascript:void()\">Remove</a></td>") +
        QStringLiteral("<td><div class=\"img-wrapper\">") + crlf +
        QStringLiteral(
            "<div class=\"img-container\"><img class=\"img-pic\" src=\"https://img/3.jpg\" /></div>") +
        crlf + QStringLiteral("</div></td>") + crlf + QStringLiteral("<td></td>") + crlf +
        QStringLiteral("<td>2</td>") + crlf + QStringLiteral("</tr>") + crlf + QStringLiteral("</tbody>") +
        crlf + QStringLiteral("</table>");
    // %%PAGETITLE%% becomes "Report", and %%colsorting%% becomes nothing in the preview layout.
    const QString expected =
        QStringLiteral("<title>Report</title>\nDataTable({ \nx });\n<div id=\"demo\">\n") + expectedTable +
        QStringLiteral("\n</div>\n");
    EXPECT_EQ(MyBuildHTMLData(g, kTemplate), expected);
}

// The best-sellers page comes from BuildHTMLData. It has no Actions column and no remove links.
// Its picture is pImage wrapped in a link to pLink, even though this record also has a pAllImages
// piece.
TEST(HtmlReport, BestSellersExportLinksPicturesAndSortsNaturally)
{
    GridModel g;
    smallGrid(g, 1);
    g.setCell(0, 1,
              QStringLiteral(
                  "<Z>pImage:https://img/1.jpg|pLink:https://shop/item/1.html|pId:1|pAllImages:x,|</Z>"));
    g.setCell(1, 1, QStringLiteral("Lamp"));
    const QString page = BuildHTMLData(g, kTemplate);
    // For this grid the natural-sort list is [1,2], the places of Title and Product ID after the
    // Images column. The grid at the end of this test, which has only the record column, gives an
    // empty list.
    EXPECT_TRUE(
        page.contains(QStringLiteral("DataTable({ columnDefs: [{ type: 'natural', targets: [1,2] }],\n")));
    // The header has Images as its first cell and no Actions cell. The Title header is not widened
    // here, unlike in the preview.
    EXPECT_TRUE(page.contains(
        QStringLiteral("<tr> \r\n<td>Images</td>\r\n<td>Title</td>\r\n<td>Product ID</td>\r\n")));
    EXPECT_TRUE(page.contains(
        QStringLiteral("<td><a href=\"https://shop/item/1.html\" target=\"_blank\" border=\"0\">"
                       "<img src=\"https://img/1.jpg\" width=\"180\" height=\"214\" /></a></td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("remove_row")));

    // The grid has only the record column and one empty data row, so the page has no data column
    // to sort.
    GridModel one;
    one.setColumnCount(1);
    one.setRowCount(2);
    EXPECT_TRUE(BuildHTMLData(one, kTemplate).contains(QStringLiteral("targets: [] }],")));
}

TEST(HtmlReport, PageFileIsUtf8WithBomAndLineFeeds)
{
    EXPECT_EQ(HtmlFileBytes(QStringLiteral("a\r\nb\rc\nd\u00e9")), QByteArray("\xEF\xBB\xBF"
                                                                              "a\nb\nc\nd\xC3\xA9\n"));
}

// The page as WriteHtmlReport() streams it.
QByteArray streamed(const GridModel& g, const QString& reportTemplate, HtmlReportLayout layout)
{
    // WriteHtmlReport writes straight to a device from a snapshot of the grid rather than building
    // the page as one string. The tests below compare its bytes with those of HtmlFileBytes on the
    // built page.
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteHtmlReport(device, g.snapshot(false), reportTemplate, layout));
    return device.data();
}

// A missing fixture reads as an empty array, so the comparison fails instead of the test stopping.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(PELORIN_FIXTURES_DIR "/reports/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Cells that hold the template's placeholders (any case), every escaped character, links in odd
// case, text beyond Latin-1 and a broken surrogate; a template with the table twice and CR, LF and
// CR LF line ends. Both pages must come out byte for byte as the files hold them.
TEST(HtmlReport, PagesOfAwkwardCellsMatchTheirFilesByteForByte)
{
    GridModel g;
    g.setColumnCount(5);
    g.setRowCount(4);
    g.setCell(1, 0, QStringLiteral("Title"));
    g.setCell(2, 0, QStringLiteral("Store"));
    g.setCell(3, 0, QStringLiteral("Keywords"));
    g.setCell(4, 0, QStringLiteral("Size <cm> & 'in'"));
    g.setCell(0, 1,
              QStringLiteral("<Z>pImage:HTTPS://img/a.jpg|pLink:https://shop/1.html|pId:1|"
                             "pAllImages: https://img/1.jpg ,ftp://img/2.jpg,http://img/\"3\".jpg,x|</Z>"));
    // Placeholder text that comes from a cell rather than the template is pinned by the fixture.
    // Text inside a cell is not a place for the template's substitution.
    g.setCell(1, 1, QStringLiteral("%%PAGETITLE%% and %%colsorting%% in a cell"));
    g.setCell(2, 1, QStringLiteral("<A HREF=\"HTTP://shop/store/1?a=1&b=2\">Caf\u00e9 \u20ac 'Store'</A>"));
    // The lone high surrogate follows the page writer's rule and is written as "?". The mixed line
    // ends inside a cell are pinned by the fixture too.
    g.setCell(3, 1, QStringLiteral("line\r\nbreak\rand\nmore \U0001F600 \xd800 end"));
    g.setCell(4, 1, QStringLiteral("  12x8x4 cm  "));
    g.setCell(0, 2, QStringLiteral("<Z>pImage://img/b.jpg|pLink:javascript:x|</Z>"));
    g.setCell(1, 2, QStringLiteral("%%DATATABLE%% %%"));
    g.setCell(2, 2, QStringLiteral("<a href=\"javascript:alert(1)\">x</a>"));
    g.setCell(3, 2, QStringLiteral("a=b href"));
    // The cell in column 0 has no <Z> record, which the fixture also covers.
    g.setCell(0, 3, QStringLiteral("no record"));
    // The placeholders appear in mixed case, and the table placeholder occurs twice. CR, LF and CR
    // LF all appear as line ends.
    const QString twoTables = QStringLiteral("<title>%%PageTitle%%</title>\r\n{ %%COLSORTING%% }\r"
                                             "<div> %%DATATABLE%%</div>\n<p> %%datatable%%\r\n</p>");
    const struct {
        const char* file;
        QString page;
        HtmlReportLayout layout;
    } cases[] = {
        {"preview-awkward-cells.html", MyBuildHTMLData(g, twoTables), HtmlReportLayout::Preview},
        {"bestsellers-awkward-cells.html", BuildHTMLData(g, twoTables), HtmlReportLayout::BestSellers},
    };
    // Each page is checked in two ways: built as a string and converted, and streamed. Both must
    // equal the one file, so the two ways cannot drift apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(HtmlFileBytes(c.page), fixture(c.file));
        EXPECT_EQ(streamed(g, twoTables, c.layout), fixture(c.file));
    }
}

// The shipped template around a small grid: text to escape (& < > and both quotes), text beyond
// ASCII, empty cells, Product ID and Store links, pictures, and a row a filter hides.
TEST(HtmlReport, ShippedTemplatePagesMatchTheirFilesByteForByte)
{
    GridModel g;
    g.setColumnCount(7);
    g.setRowCount(5);
    const char16_t* titles[] = {u"", u"Title", u"Product ID", u"Store", u"Price", u"Keywords", u"Size"};
    for (int c = 1; c < 7; ++c)
        g.setCell(c, 0, QString::fromUtf16(titles[c]));
    g.setCell(0, 1,
              QStringLiteral("<Z>pImage://img/1.jpg|pLink:https://shop/item/1.html|pId:1|"
                             "pAllImages:https://img/1a.jpg,https://img/1b.jpg,|</Z>"));
    g.setCell(1, 1, QStringLiteral("Lamp & shade <20cm> \"warm\" 'white' \u00e9t\u00e9 \u706f \U0001F4A1"));
    g.setCell(2, 1, QStringLiteral("<a href=\"https://shop/item/1.html\">1</a>"));
    g.setCell(3, 1, QStringLiteral("<a href=\"https://shop/store/9?x=1&y=2\">Lumi\u00e8re & Co</a>"));
    g.setCell(4, 1, QStringLiteral("US $12.50"));
    g.setCell(6, 1, QStringLiteral("20 x 10 cm"));
    g.setCell(0, 2, QStringLiteral("<Z>pImage:https://img/2.jpg|pLink:https://shop/item/2.html|pId:2|</Z>"));
    // The filter "*lamp*" on column 1 keeps "Lamp & shade", "lamp" and "Lamp without record or
    // cells" and hides only this row. Four rows, the titles plus three, can only stay if the match
    // ignores case.
    g.setCell(1, 2, QStringLiteral("Chair, hidden by the filter"));
    g.setCell(0, 3, QStringLiteral("<Z>pImage://img/3.jpg|pLink:https://shop/item/3.html|pId:3|</Z>"));
    g.setCell(1, 3, QStringLiteral("lamp"));
    g.setCell(2, 3, QStringLiteral("<a href=\"https://shop/item/3.html\">3</a>"));
    g.setCell(5, 3, QStringLiteral("desk lamp;reading"));
    g.setCell(1, 4, QStringLiteral("Lamp without record or cells"));
    TFilterData lamps;
    lamps.Column = 1;
    lamps.Condition = QStringLiteral("*lamp*");
    g.addFilter(lamps);
    g.applyFilter();
    // This stops the test before the files are compared against a grid the filter did not cut as
    // intended.
    ASSERT_EQ(g.rowCount(), 4);

    // The shipped template spells %%COLSORTING%% in upper case, unlike kTemplate.
    const QString shipped = ReportTemplate();
    const struct {
        const char* file;
        QString page;
        HtmlReportLayout layout;
    } cases[] = {
        {"preview-shipped-template.html", MyBuildHTMLData(g, shipped), HtmlReportLayout::Preview},
        {"bestsellers-shipped-template.html", BuildHTMLData(g, shipped), HtmlReportLayout::BestSellers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(HtmlFileBytes(c.page), fixture(c.file));
        EXPECT_EQ(streamed(g, shipped, c.layout), fixture(c.file));
    }
}

// A width is added only for a title that matches exactly. A different case, a trailing space or a
// shorter word gets the plain cell.
TEST(HtmlReport, PreviewWidensTitleKeywordsAndSizeByExactTitle)
{
    const struct {
        const char* title;
        const char* cell;
    } cases[] = {
        {"Title", "<td><div style=\"width: 400px\">Title</div></td>"},
        {"Keywords", "<td><div style=\"width: 300px\">Keywords</div></td>"},
        {"Size", "<td><div style=\"width: 290px\">Size</div></td>"},
        {"title", "<td>title</td>"},
        {"Keywords ", "<td>Keywords </td>"},
        {"Keyword", "<td>Keyword</td>"},
        {"Store", "<td>Store</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        GridModel g;
        g.setColumnCount(2);
        g.setRowCount(2);
        g.setCell(1, 0, QString::fromLatin1(c.title));
        // The search runs from the Images header to the end of the header row, so it catches the
        // title's cell and nothing else.
        EXPECT_TRUE(MyBuildHTMLData(g, kTemplate)
                        .contains(QStringLiteral("<td>Images</td>\r\n") + QString::fromLatin1(c.cell) +
                                  QStringLiteral("\r\n</tr> ")));
    }
}

// The tests that compare pages with files depend on these markers staying in the template.
TEST(HtmlReport, ShippedTemplateHoldsItsPlaceholders)
{
    const QString t = ReportTemplate();
    EXPECT_TRUE(
        t.startsWith(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"")));
    EXPECT_TRUE(t.contains(QStringLiteral("<title>%%PAGETITLE%%</title>")));
    EXPECT_TRUE(t.contains(QStringLiteral("\n %%DATATABLE%%\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("%%COLSORTING%%")));
    EXPECT_TRUE(t.contains(QStringLiteral("pageLength: 100")));
}

} // namespace
