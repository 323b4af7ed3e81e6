/*
 * Tests for GridTextFile, which writes a GridModel in a line-based text layout and loads such
 * bytes or files back into a grid. The writer's output is a two-byte mark followed by UTF-16 text.
 * Its first line is "columns,rows", then one "cw column,width" line per column, then one
 * "column,row,text" line per non-empty cell in row order, each ended by LF. Builder helpers fill
 * grids whose written bytes are compared with fixtures and then loaded back in each encoding.
 * Other tests feed the reader hand-written lines, damaged, cut and oversized inputs, and files
 * large enough to be read in pieces, often both from a file and from the same bytes; an empty
 * returned string means success.
 */
#include "platform/core/GridTextFile.h"

#include "platform/core/GridModel.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <iterator>
#include <random>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {
// Builds a fixture path from the directory the build defines, its grid subfolder and the given
// name.
QString fixturePath(const char* name)
{
    return QStringLiteral(PELORIN_FIXTURES_DIR "/grid/") + QLatin1String(name);
}

// Gives an empty array when the file cannot be opened, so a missing fixture shows up as empty; the
// byte comparisons guard against that with ASSERT_FALSE(expected.isEmpty()).
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Plants files for the loader or saver to meet. The ASSERT inside returns only from this helper,
// as gtest assertions do in void functions, so the calling test goes on after the failure is
// recorded.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The empty Best Sellers grid: 28 columns, the title row and one blank row.
void blankDataGrid(GridModel& grid)
{
    grid.setColumnCount(28);
    // Two rows: the title row and one blank row below it.
    grid.setRowCount(2);
    for (int c = 0; c < 28; ++c) {
        grid.setColumnWidth(c, c == 0    ? 25
                               : c == 1  ? 200
                               : c == 2  ? 120
                               : c == 20 ? 80
                               : c == 27 ? 250
                                         : 100);
        // Cell 0,0 stays empty; columns 1 to 27 get "Title 1" to "Title 27", so the fixture pins
        // what the writer does with a title row and no data.
        grid.setCell(c, 0, c == 0 ? QString() : QStringLiteral("Title %1").arg(c));
    }
    grid.setCellBitmap(0, 0, QStringLiteral("checkbox"));
}

// A column-0 text made of tagged key:value pairs separated by pipes; the load test expects it back
// unchanged at cell 0,1.
const QString kPayload =
    QStringLiteral("<Z>pImage:https://img.test/1.jpg|pLink:https://www.aliexpress.test/item/"
                   "1005.html|pId:1005|pAllImages:|</Z>");
const QString kAnchor = QStringLiteral("<a href=\"https://www.aliexpress.test/item/1005.html\">1005</a>");

// Row 1 holds the payload, an anchor and three spaces; row 2 holds CR LF, tab plus CR LF, and a
// bare LF; row 3 a literal backspace; row 4 nothing; row 5 commas; row 6 an embedded NUL with a
// trailing CR, and non-ASCII text including a surrogate pair.
void escapedCells(GridModel& grid)
{
    grid.setColumnCount(4);
    grid.setRowCount(7);
    // Column 1's 123.5 is written as "123.5" but read back as 123, and column 3's zero width must
    // survive both ways.
    const double widths[] = {25, 123.5, 100, 0};
    for (int c = 0; c < 4; ++c)
        grid.setColumnWidth(c, widths[c]);
    grid.setCell(1, 0, QStringLiteral("Title"));
    grid.setCell(2, 0, QStringLiteral("Price"));
    grid.setCell(0, 1, kPayload);
    grid.addCheckBox(1, true);
    grid.setCellColor(1, 1, Qt::red);
    grid.setCell(1, 1, kAnchor);
    // Three spaces count as a non-empty cell, so this cell is written.
    grid.setCell(2, 1, QStringLiteral("   "));
    grid.setCell(1, 2, QStringLiteral("A\r\nB"));
    grid.setCell(2, 2, QStringLiteral("tab\there\r\nCR"));
    grid.setCell(3, 2, QStringLiteral("bare\nLF"));
    // Escaping turns LF into U+0008, the character this cell already holds literally, so on
    // reading it comes back as a LF.
    grid.setCell(1, 3, QStringLiteral("has\bbackspace"));
    grid.setCell(3, 5, QStringLiteral("a,b,c"));
    // The explicit length of 6 keeps the embedded NUL: "nul", NUL, "x", CR. Its escaped form holds
    // no U+0008, so the reader leaves it escaped and it loads as "nul", U+0001, "x", tab.
    grid.setCell(1, 6, QString::fromUtf16(u"nul\0x\r", 6));
    grid.setCell(2, 6, QStringLiteral("Café ✓ 😀"));
}

// Stored: Lamp, Mug (no price), Desk, Pen, Cup (empty price); the filter hides Mug and Cup and
// the rest is sorted by price, highest first.
void filteredSorted(GridModel& grid)
{
    grid.setColumnCount(3);
    grid.setRowCount(1);
    const double widths[] = {25, 150, 90};
    for (int c = 0; c < 3; ++c)
        grid.setColumnWidth(c, widths[c]);
    const char* rows[][2] = {
        {"Lamp", "12.50"}, {"Mug", "not-given"}, {"Desk", "120"}, {"Pen", "3"}, {"Cup", ""}};
    int id = 1;
    for (const auto& r : rows) {
        // addRow's returned index places the row's three cells, giving five data rows below the
        // title row.
        const int row = grid.addRow();
        // Column 0 carries ids 1 to 5 in stored order, so the fixture shows which stored rows were
        // written and in what order.
        grid.setCell(0, row, QStringLiteral("<Z>pId:%1|</Z>").arg(id++));
        grid.setCell(1, row, QString::fromUtf8(r[0]));
        grid.setCell(2, row, QString::fromUtf8(r[1]));
    }
    TFilterData exclusion;
    exclusion.Column = 2;
    exclusion.Condition = QStringLiteral("!not-given");
    grid.setFilter({exclusion});
    grid.applyFilter();
    // Numbers get class 1 with their value, other texts class 0 with their text: "12.50" gives {1,
    // 12.5}, "not-given" gives {0, 0, "not-given"}. Descending on column 2 then puts Desk 120
    // before Lamp 12.5 and Pen 3.
    grid.setSortKeyFunction([](int, QStringView text) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? GridSortKey{1, v, {}} : GridSortKey{0, 0, text.toString()};
    });
    grid.setSortIndexes({SortIndex{2, sdDescending}});
    grid.sortByIndexes();
}

// Skips the two-byte mark, reads the rest as native char16_t units (the fixtures are UTF-16 LE)
// and re-encodes the text; halving the byte count drops an odd trailing byte. With bom set, the
// encoder writes the target encoding's own mark.
QByteArray recode(const QByteArray& utf16File, QStringEncoder::Encoding encoding, bool bom)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16File.constData() + 2),
                                            (utf16File.size() - 2) / 2);
    QStringEncoder encoder(encoding, bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(text);
}
} // namespace

// Byte-sensitive: compares written bytes with the fixtures.
TEST(GridTextFile, WritesTheExactLayout)
{
    // Each case pairs a fixture with the builder that must reproduce it.
    const struct {
        const char* fixture;
        void (*build)(GridModel&);
    } cases[] = {
        {"blank-28-columns.grid", blankDataGrid},
        {"cells-escaped-and-commas.grid", escapedCells},
        {"filtered-sorted.grid", filteredSorted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        GridModel grid;
        c.build(grid);
        const QByteArray expected = readAll(fixturePath(c.fixture));
        ASSERT_FALSE(expected.isEmpty());
        // toBytes must match the fixture byte for byte, mark and line ends included.
        EXPECT_EQ(GridTextFile::toBytes(grid), expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.plpf"));
        // A longer old file: if the save kept any of its tail, the read-back below would differ
        // from the fixture.
        writeAll(path, "an older, longer file that the save replaces entirely");
        // saveToFile reports success with an empty string, as the loaders do.
        EXPECT_EQ(GridTextFile::saveToFile(grid, path), QString());
        EXPECT_EQ(readAll(path), expected);
    }
}

TEST(GridTextFile, ReadsBackWhatItWroteInEveryEncoding)
{
    GridModel original;
    escapedCells(original);
    // The reader drops rows that hold no cell, so with blank row 4 deleted the six rows of
    // original line up with the six rows loaded; loaded row 4 is then stored row 5.
    original.deleteRows(4); // blank: not written
    // The UTF-16 LE fixture with its mark; the other three encodings are built from its text, so
    // every case carries the same lines.
    const QByteArray utf16 = readAll(fixturePath("cells-escaped-and-commas.grid"));
    const struct {
        const char* name;
        QByteArray bytes;
    } encodings[] = {
        {"UTF-16 LE", utf16},
        {"UTF-16 BE", recode(utf16, QStringEncoder::Utf16BE, true)},
        {"UTF-8 with BOM", recode(utf16, QStringEncoder::Utf8, true)},
        {"UTF-8 without BOM", recode(utf16, QStringEncoder::Utf8, false)},
    };
    for (const auto& e : encodings) {
        SCOPED_TRACE(e.name);
        GridModel grid;
        // The file does not name row 0, so these preset titles stay, and they match original's
        // title row in the comparison below.
        grid.setColumnCount(4);
        grid.setRowCount(2);
        grid.setCell(1, 0, QStringLiteral("Title"));
        grid.setCell(2, 0, QStringLiteral("Price"));
        ASSERT_EQ(GridTextFile::loadFromBytes(grid, e.bytes, QStringLiteral("f")), QString());
        EXPECT_EQ(grid.columnCount(), 4);
        // The title row plus the five stored data rows that hold a cell.
        EXPECT_EQ(grid.rowCount(), 6);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 4; ++c) {
                SCOPED_TRACE(testing::Message() << c << "," << r);
                QString expected = original.cell(c, r);
                if (c == 2 && r == 2)
                    expected = QStringLiteral("tab\rhere\r\nCR"); // its tab comes back as a CR
                if (c == 1 && r == 3)
                    expected = QStringLiteral("has\nbackspace"); // U+0008 without CR is not escaped
                if (c == 1 && r == 5)
                    expected = QStringLiteral("nul\x01x\t"); // without a LF nothing is unescaped
                EXPECT_EQ(grid.cell(c, r), expected);
            }
        }
        EXPECT_EQ(grid.columnWidth(0), 25);
        EXPECT_EQ(grid.columnWidth(1), 123); // fractions are dropped on reading
        EXPECT_EQ(grid.columnWidth(3), 0);
    }
}

// The title row keeps what the file does not name; the data rows are the file's alone.
TEST(GridTextFile, LoadingKeepsTheTitlesTheFileDoesNotName)
{
    // Five columns and fifty rows of old text: the load must shrink the grid to the file's 4 by 6
    // and clear every old data cell, including those the file does not name.
    GridModel grid;
    grid.setColumnCount(5);
    grid.setRowCount(50);
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 5; ++c)
            grid.setCell(c, r, QStringLiteral("old %1,%2").arg(c).arg(r));
    }
    ASSERT_EQ(GridTextFile::loadFromFile(grid, fixturePath("cells-escaped-and-commas.grid")), QString());
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("old 1,0")); // titles stay
    // This cell held "old 3,1" and the file names no such cell, so it must now be empty.
    EXPECT_EQ(grid.cell(3, 1), QString());
    // Loaded row 4 is stored row 5, whose column 0 is empty.
    EXPECT_EQ(grid.cell(0, 4), QString());
    EXPECT_EQ(grid.cell(3, 4), QStringLiteral("a,b,c"));
    EXPECT_EQ(grid.cell(0, 1), kPayload);
}

TEST(GridTextFile, ReaderFollowsItsLineRules)
{
    struct Cell {
        int col, row;
        const char* text;
    };
    // Each file is read into a 4 by 5 grid full of "old". The counts "3,3" ask for three rows, yet
    // "plain" loads two: the title row is kept and only rows holding a cell are renumbered below
    // it, while a grid with no such row gets the title and one blank row. In "outside the grid
    // skipped" the negative indexes, column 3 of three and row 3 of a count of three are all
    // dropped.
    const struct {
        const char* name;
        const char* file; // UTF-8 without BOM, for reading ease
        int cols, rows;
        std::vector<Cell> cells;
        std::vector<std::pair<int, double>> widths;
    } cases[] = {
        {"plain", "3,3\n1,1,x\n", 3, 2, {{1, 1, "x"}, {2, 1, ""}, {1, 0, "old"}}, {}},
        {"CR LF and CR line ends", "3,3\r\n1,1,x\r\n2,2,y\r", 3, 3, {{1, 1, "x"}, {2, 2, "y"}}, {}},
        {"outside the grid skipped",
         "3,3\n-1,1,x\n1,-1,y\n3,1,z\n1,3,w\n",
         3,
         2,
         {{0, 1, ""}, {1, 0, "old"}, {2, 1, ""}},
         {}},
        {"blanks and sign before numbers", "3,3\n 2 ,+1,a\n", 3, 2, {{2, 1, "a"}}, {}},
        {"ten-digit numbers are no small ones",
         "3,3\n9999999999,1,x\n4294967297,1,y\n1,4294967298,z\n0000000002,0000000002,w\n",
         3,
         2,
         {{1, 1, ""}, {2, 1, "w"}},
         {}},
        {"no comma: column 0, row 0", "3,3\nabc\n", 3, 2, {{0, 0, "abc"}}, {}},
        {"one comma: row 0, rest is text", "3,3\n1,2\n", 3, 2, {{1, 0, "2"}, {1, 1, ""}}, {}},
        {"an empty line empties cell 0,0", "3,3\n\n", 3, 2, {{0, 0, ""}}, {}},
        {"width lines", "3,3\ncw 1,77.9\ncw 5,10\ncw x,10\ncw 2,-4\n", 3, 2, {}, {{1, 77}, {0, 10}, {2, 0}}},
        {"empty first line keeps the column count", "\n1,1,x\n", 4, 2, {{1, 1, "x"}}, {}},
        {"text after the counts", "3x,2y\n", 3, 2, {{1, 1, ""}}, {}},
        {"rows in the order of their indexes, those without a cell dropped",
         "3,9\n1,7,c\n1,2,a\n2,4,\n1,5,b\n2,7,C\n1,5,\n1,3,\n",
         3,
         3,
         {{1, 1, "a"}, {1, 2, "c"}, {2, 2, "C"}},
         {}},
    };
    // In the ten-digit case 9999999999 saturates and lies outside the grid, 4294967297 and
    // 4294967298 are not taken as 1 and 2, and 0000000002 is 2, so only w lands, in renumbered row
    // 1. Width lines take leading integers: "cw 1,77.9" gives 77, "cw x,10" names column 0, "cw
    // 5,10" names no column, and "cw 2,-4" gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        // A line without a second comma goes to row 0 with the rest as text, so "1,2" writes "2"
        // into title cell 1,0; a line with no comma at all, even an empty one, writes cell 0,0.
        grid.setColumnCount(4);
        grid.setRowCount(5);
        for (int r = 0; r < 5; ++r) {
            for (int col = 0; col < 4; ++col)
                grid.setCell(col, r, QStringLiteral("old"));
        }
        // In the last case rows 7 and 2 get text, row 4's only line is empty, row 5's b is emptied
        // by a later "1,5," and row 3 stays empty. The grid thus holds the title, stored row 2 as
        // row 1 and stored row 7 as row 2: three rows.
        ASSERT_EQ(GridTextFile::loadFromBytes(grid, c.file, QStringLiteral("f")), QString());
        EXPECT_EQ(grid.columnCount(), c.cols);
        EXPECT_EQ(grid.rowCount(), c.rows);
        for (const Cell& cell : c.cells)
            EXPECT_EQ(grid.cell(cell.col, cell.row), QString::fromUtf8(cell.text))
                << cell.col << "," << cell.row;
        for (const auto& [col, width] : c.widths)
            EXPECT_EQ(grid.columnWidth(col), width) << col;
    }
}

TEST(GridTextFile, DamagedFilesGiveTheirError)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.plpf"));
    writeAll(empty, QByteArray());
    const QString bomOnly = dir.filePath(QStringLiteral("bom-only.plpf"));
    writeAll(bomOnly, "\xFF\xFE");
    const QString zeroRows = dir.filePath(QStringLiteral("zero-rows.plpf"));
    writeAll(zeroRows, "5,0\n0,1,x\n");
    // Two fixtures whose first line is not a number or gives zero counts empty the grid to 0 by 0,
    // and "5,0" leaves five columns and no rows. Empty and mark-only files leave the 3 by 2 grid
    // and its cell untouched; a missing file gives some other non-empty message.
    const struct {
        const char* name;
        QString path;
        bool noDataText; // "File contains no data or corrupt file " + path
        int cols, rows;  // afterwards; 3 x 2 = unchanged
    } cases[] = {
        {"first line not a number", fixturePath("damaged-first-line-not-a-number.grid"), true, 0, 0},
        {"zero counts", fixturePath("damaged-zero-counts.grid"), true, 0, 0},
        {"zero rows", zeroRows, true, 5, 0},
        {"empty file", empty, true, 3, 2},
        {"byte-order mark only", bomOnly, true, 3, 2},
        {"missing file", dir.filePath(QStringLiteral("missing.plpf")), false, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        grid.setColumnCount(3);
        grid.setRowCount(2);
        grid.setCell(1, 1, QStringLiteral("kept"));
        const QString error = GridTextFile::loadFromFile(grid, c.path);
        if (c.noDataText)
            EXPECT_EQ(error, QStringLiteral("File contains no data or corrupt file ") + c.path);
        else
            EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(grid.columnCount(), c.cols);
        EXPECT_EQ(grid.rowCount(), c.rows);
        // Only the grids left untouched still hold the cell set before loading.
        if (c.cols == 3) {
            EXPECT_EQ(grid.cell(1, 1), QStringLiteral("kept"));
        }
    }
}

TEST(GridTextFile, CountsBeyondAnyGridAreRefused)
{
    // Tiny files whose first line asks for huge grids: refused before anything is allocated.
    const char* files[] = {"1,30000000", "999999999,999999999", "2147483647,2", "3,2000000000\n1,1,x\n",
                           "20000,2\ncw 0,10\n"};
    // Each file must give the no-data message with the passed file name, leaving the 3 by 2 grid
    // and its cell as they were; in the last file the column count alone is refused.
    for (const char* file : files) {
        SCOPED_TRACE(file);
        GridModel grid;
        grid.setColumnCount(3);
        grid.setRowCount(2);
        grid.setCell(1, 1, QStringLiteral("kept"));
        bool incomplete = true;
        EXPECT_EQ(GridTextFile::loadFromBytes(grid, file, QStringLiteral("f.plgf"), &incomplete),
                  QStringLiteral("File contains no data or corrupt file f.plgf"));
        EXPECT_EQ(grid.columnCount(), 3);
        EXPECT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.cell(1, 1), QStringLiteral("kept"));
    }
}

TEST(GridTextFile, ACutOffFileLoadsAsFarAsItGoes)
{
    // Rows 1 to 6 hold "item r" and "r.50"; the title row stays empty.
    GridModel saved;
    saved.setColumnCount(3);
    saved.setRowCount(7);
    for (int r = 1; r < 7; ++r) {
        saved.setCell(1, r, QStringLiteral("item %1").arg(r));
        saved.setCell(2, r, QStringLiteral("%1.50").arg(r));
    }
    const QByteArray whole = GridTextFile::toBytes(saved);
    const QByteArray lineOfRow4 = QStringLiteral("1,4,item 4\n").toUtf8();
    // Searches whole for the text's native UTF-16 bytes, the form the writer emits.
    auto utf16At = [&](const QString& text) {
        const QByteArray needle(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return whole.indexOf(needle);
    };
    const qsizetype row4 = utf16At(QString::fromUtf8(lineOfRow4));
    ASSERT_GT(row4, 0);
    const struct {
        const char* name;
        QByteArray bytes;
        bool incomplete;
        int rows;
        const char* lastCell; // column 1 of the last row
    } cases[] = {
        {"whole file", whole, false, 7, "item 6"},
        // Cut at a line end: the count names rows the file no longer holds.
        {"cut at a line end", whole.left(row4), true, 4, "item 3"},
        {"cut right after line 1", whole.left(whole.indexOf(QByteArray("\n\0", 2)) + 2), true, 2, ""},
        {"cut inside a cell line", whole.left(row4 + 12), true, 5, "it"},
        {"cut inside the width lines", whole.left(20), true, 2, ""},
        {"an empty grid: title and one blank row", "3,2\ncw 0,25\n", false, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        // Starts at the opposite of the expected value, so the check proves the loader set it.
        bool incomplete = !c.incomplete;
        ASSERT_EQ(GridTextFile::loadFromBytes(grid, c.bytes, QStringLiteral("f"), &incomplete), QString());
        EXPECT_EQ(incomplete, c.incomplete);
        ASSERT_EQ(grid.rowCount(), c.rows);
        // Column 1 of the last loaded row shows how far the load got.
        EXPECT_EQ(grid.cell(1, c.rows - 1), QString::fromUtf8(c.lastCell));
    }
}

// A count beyond the rows the lines name, by one row up to the largest count taken: the grid
// gets the named rows alone (no row, and no memory, for the others) and the file is incomplete.
TEST(GridTextFile, ACountBeyondTheNamedRowsLoadsOnlyTheNamedRows)
{
    GridModel saved;
    saved.setColumnCount(3);
    saved.setRowCount(4);
    for (int r = 1; r < 4; ++r)
        saved.setCell(1, r, QStringLiteral("item %1").arg(r));
    // Reads toBytes after its mark up to the NUL that QByteArray keeps after its data, then drops
    // the counts line, leaving three width lines and three cell lines, each with its LF.
    const QString lines =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(GridTextFile::toBytes(saved).constData() + 2))
            .section(u'\n', 1);
    const struct {
        const char* name;
        QString body; // the lines after line 1
        int named;    // data rows
    } bodies[] = {
        {"nothing after line 1", QString(), 0},
        {"the widths alone", lines.section(u'\n', 0, 2) + u'\n', 0},
        {"three rows", lines, 3},
        {"a row named far down alone", QStringLiteral("1,%1,far\n").arg(GridTextFile::MaxRows - 1), 1},
    };
    const int claims[] = {4, 5, 100, 65536, GridTextFile::MaxRows};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claims.plpf"));
    for (const auto& body : bodies) {
        for (const int claim : claims) {
            // shape is the row count expected: the title plus the named rows, or the title and one
            // blank row when none is named. Claims not above it would make the file complete and
            // are skipped; the far row is tried only with MaxRows, the one claim whose count
            // reaches its index.
            const int shape = body.named > 0 ? 1 + body.named : 2;
            const bool farRow = body.named == 1;
            if (claim <= shape && !farRow)
                continue;
            if (farRow && claim != GridTextFile::MaxRows)
                continue;
            SCOPED_TRACE(testing::Message() << body.name << ", " << claim);
            // A native-order UTF-16 mark and counts line naming 3 columns and claim rows, then the
            // chosen body.
            const QString text = QStringLiteral("\uFEFF3,%1\n").arg(claim) + body.body;
            const QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            writeAll(path, bytes);
            for (const bool fromFile : {false, true}) {
                SCOPED_TRACE(fromFile ? "from the file" : "from the bytes");
                GridModel grid;
                bool incomplete = false;
                ASSERT_EQ(fromFile ? GridTextFile::loadFromFile(grid, path, &incomplete)
                                   : GridTextFile::loadFromBytes(grid, bytes, path, &incomplete),
                          QString());
                EXPECT_TRUE(incomplete);
                // For the far row shape is 2: the title and that row, renumbered to row 1.
                ASSERT_EQ(grid.realRowCount(), shape);
                for (int r = 1; r < shape; ++r) {
                    const QString want = farRow           ? QStringLiteral("far")
                                         : body.named > 0 ? QStringLiteral("item %1").arg(r)
                                                          : QString();
                    EXPECT_EQ(grid.cell(1, r), want) << r;
                }
            }
        }
    }
}

// Every prefix of a small file, in each encoding and line end a file can come in, as a user
// could pick it after a crash or a cut copy: it loads as far as it goes or is refused, and the
// cells of its whole lines come back whole.
TEST(GridTextFile, EveryCutOfASmallFileLoadsAsFarAsItGoes)
{
    GridModel saved(0, 0); // its titles saved too, as a project's are
    saved.setColumnCount(3);
    saved.setRowCount(5);
    saved.setCell(1, 0, QStringLiteral("Title"));
    saved.setCell(2, 0, QStringLiteral("Price"));
    saved.setCell(0, 1, QStringLiteral("<Z>pId:1|</Z>"));
    saved.setCell(1, 1, QStringLiteral("Lamp"));
    saved.setCell(2, 1, QStringLiteral("12.50"));
    saved.setCell(1, 2, QStringLiteral("Caf\u00e9 \u2713 \U0001F600"));
    saved.setCell(2, 2, QStringLiteral("a,b"));
    saved.setCell(1, 3, QStringLiteral("two\r\nlines"));
    saved.setCell(2, 4, QStringLiteral("3"));
    struct Cell {
        int col;
        int row;
    };
    std::vector<Cell> cells; // in the writer's order
    for (int r = 0; r < saved.rowCount(); ++r) {
        for (int c = 0; c < saved.columnCount(); ++c) {
            if (!saved.cell(c, r).isEmpty())
                cells.push_back({c, r});
        }
    }
    const QByteArray written = GridTextFile::toBytes(saved);
    // The text after the mark split at LF; the writer's final LF leaves an empty last piece,
    // removed below.
    QStringList lines = QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2),
                                           (written.size() - 2) / 2)
                            .split(u'\n');
    ASSERT_TRUE(lines.last().isEmpty());
    lines.removeLast();
    // One counts line, then one width line per column, as the size check confirms.
    const qsizetype firstCellLine = 1 + saved.columnCount();
    ASSERT_EQ(lines.size(), firstCellLine + qsizetype(cells.size()));

    const struct {
        const char* name;
        QStringConverter::Encoding encoding;
        bool bom;
    } encodings[] = {
        {"utf-16 le with its mark", QStringConverter::Utf16LE, true},
        {"utf-16 be with its mark", QStringConverter::Utf16BE, true},
        {"utf-8 with its mark", QStringConverter::Utf8, true},
        {"utf-8", QStringConverter::Utf8, false},
    };
    const struct {
        const char* name;
        QString end;
    } lineEnds[] = {
        {"LF", QStringLiteral("\n")}, {"CR LF", QStringLiteral("\r\n")}, {"CR", QStringLiteral("\r")}};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.plpf"));
    for (const auto& enc : encodings) {
        for (const auto& lineEnd : lineEnds) {
            SCOPED_TRACE(std::string(enc.name) + ", " + lineEnd.name);
            QStringEncoder encoder(enc.encoding);
            // The file is rebuilt line by line in this encoding and with this line end, with a
            // mark only when bom is set.
            QByteArray whole = enc.bom ? encoder.encode(QStringLiteral("\uFEFF")) : QByteArray();
            const qsizetype bomBytes = whole.size();
            std::vector<qsizetype> lineDone; // the byte after the first character of each line's end
            for (const QString& line : lines) {
                whole += encoder.encode(line);
                // Only the first character of the line end is counted, so a cut between CR and LF
                // already counts as a finished line.
                lineDone.push_back(whole.size() + QByteArray(encoder.encode(lineEnd.end.left(1))).size());
                whole += encoder.encode(lineEnd.end);
            }
            // Every byte prefix, from empty to whole, is written to a file and loaded both ways.
            for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
                SCOPED_TRACE(cut);
                const QByteArray bytes = whole.left(cut);
                writeAll(path, bytes);
                QStringDecoder decoder(enc.encoding);
                // Decoding past the mark tells whether the prefix ends on a line-end character; a
                // partial character left at the end is not one.
                const QString seen = decoder.decode(bytes.mid(bomBytes));
                const bool endsAtLineEnd = seen.endsWith(u'\n') || seen.endsWith(u'\r');
                for (const bool fromFile : {true, false}) {
                    SCOPED_TRACE(fromFile ? "from the file" : "from the bytes");
                    GridModel grid;
                    bool incomplete = false;
                    const QString error = fromFile
                                              ? GridTextFile::loadFromFile(grid, path, &incomplete)
                                              : GridTextFile::loadFromBytes(grid, bytes, path, &incomplete);
                    if (cut >= lineDone[0]) {
                        ASSERT_EQ(error, QString());
                        ASSERT_EQ(grid.columnCount(), saved.columnCount());
                    } else if (!error.isEmpty()) {
                        ASSERT_EQ(error, GridTextFile::noDataError(path));
                        continue;
                    }
                    // Complete only when whole: a cut at a line end leaves rows the count names.
                    EXPECT_EQ(incomplete, !endsAtLineEnd || cut < lineDone.back());
                    if (cut == whole.size()) {
                        ASSERT_EQ(grid.rowCount(), saved.rowCount());
                        for (int c = 0; c < saved.columnCount(); ++c)
                            EXPECT_EQ(grid.columnWidth(c), saved.columnWidth(c)) << c;
                    }
                    // The cell of the line the cut runs through, if any.
                    size_t cutLine = cells.size();
                    for (size_t i = 0; i < cells.size() && cutLine == cells.size(); ++i) {
                        // A cell's line is the cut one when the cut lies before its end but at or
                        // after the end of the line before it; for the first cell line that is the
                        // last width line.
                        if (cut < lineDone[size_t(firstCellLine) + i] &&
                            (i == 0 ? cut >= lineDone[size_t(firstCellLine) - 1]
                                    : cut >= lineDone[size_t(firstCellLine) + i - 1]))
                            cutLine = i;
                    }
                    for (size_t i = 0; i < cells.size(); ++i) {
                        const auto [col, row] = cells[i];
                        // Every saved data row holds a cell, so no renumbering happens, and cells
                        // whose line end lies inside the prefix must load whole at their own
                        // index.
                        if (cut >= lineDone[size_t(firstCellLine) + i]) {
                            ASSERT_LT(row, grid.rowCount());
                            EXPECT_EQ(grid.cell(col, row), saved.cell(col, row)) << col << "," << row;
                        }
                    }
                    // No other cell gets a text: the line the cut runs through gives the start of
                    // its own text at most, and no line gives another cell's.
                    for (int row = 0; row < grid.rowCount(); ++row) {
                        for (int col = 0; col < grid.columnCount(); ++col) {
                            size_t i = 0;
                            while (i < cells.size() && (cells[i].col != col || cells[i].row != row))
                                ++i;
                            if (i < cells.size() && cut >= lineDone[size_t(firstCellLine) + i])
                                continue;
                            const QString got = grid.cell(col, row);
                            if (got.isEmpty())
                                continue;
                            const QString want = saved.cell(col, row);
                            EXPECT_TRUE(i == cutLine &&
                                        (want.startsWith(got) || GridTextFile::escape(want).startsWith(got)))
                                << col << "," << row << ": " << got.toStdString();
                        }
                    }
                }
            }
        }
    }
}

// Generated grids, blank rows among their rows: the file loads back as the grid's rows that hold
// a cell (the empty grid as its title row and one blank row), complete, and writes again byte for
// byte; a grid without blank rows comes back identical.
TEST(GridTextFile, EveryGridTheWriterWritesLoadsBackIdentical)
{
    // Line breaks as CR LF or LF: a lone CR comes back as a tab, by the layout's escape rule.
    const QString pieces[] = {
        QStringLiteral("a"),          QStringLiteral(","),     QStringLiteral(" "),
        QStringLiteral("\r\n"),       QStringLiteral("\n"),    QStringLiteral("caf\u00e9"),
        QStringLiteral("\U0001F600"), QStringLiteral("1,2,x"), QStringLiteral("cw 0,5")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.plpf"));
    const QString savedPath = dir.filePath(QStringLiteral("saved.plpf"));
    // 200 seeded grids, so any failure repeats with the seed that SCOPED_TRACE shows.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // below(n) gives a value from 0 to n - 1.
        auto below = [&random](int n) { return int(random() % unsigned(n)); };
        GridModel saved;
        saved.setColumnCount(1 + below(6));
        // Every fifth grid is tall and nearly empty; every fourth has no blank row.
        saved.setRowCount(seed % 5 == 0 ? 100 + below(400) : 1 + below(30));
        for (int c = 0; c < saved.columnCount(); ++c)
            saved.setColumnWidth(c, below(3) == 0 ? 0 : 10 + below(300));
        // blankColumn stays empty in every data row; below(columns + 1) can pick one past the last
        // column, which then blanks nothing.
        const int blankColumn = seed % 4 == 0 ? saved.columnCount() // none
                                              : below(saved.columnCount() + 1);
        // Tall grids fill about one cell in 200, so most of their rows stay blank and are dropped
        // on load.
        const int density = seed % 5 == 0 ? 200 : 3;
        for (int r = 1; r < saved.rowCount(); ++r) {
            for (int c = 0; c < saved.columnCount(); ++c) {
                // In every fourth grid the last column is always filled and none is blanked, so
                // every data row holds a cell and the row count survives.
                const bool mustFill = seed % 4 == 0 && c == saved.columnCount() - 1;
                if (c == blankColumn || (!mustFill && below(density) != 0))
                    continue;
                QString text;
                // One to four pieces joined; pieces such as "1,2,x" and "cw 0,5" check that text
                // shaped like a layout line stays cell text.
                for (int n = 1 + below(4); n > 0; --n)
                    text += pieces[below(int(std::size(pieces)))];
                saved.setCell(c, r, text);
            }
        }
        // The title is skipped by the writer, so the loaded title row is still expected empty
        // below.
        if (seed % 3 == 0)
            saved.setCell(below(saved.columnCount()), 0, QStringLiteral("Title")); // never written
        std::vector<int> dataRows; // the rows that hold a cell
        for (int r = 1; r < saved.rowCount(); ++r) {
            for (int c = 0; c < saved.columnCount(); ++c) {
                if (!saved.cell(c, r).isEmpty()) {
                    dataRows.push_back(r);
                    break;
                }
            }
        }
        // With no data row the file loads as the title and one blank row, or the title alone when
        // the grid has one row; otherwise as the title plus one row per data row, so data rows {3,
        // 7} give 3 rows.
        const int rows = dataRows.empty() ? qMin(saved.rowCount(), 2) : 1 + int(dataRows.size());
        const QByteArray bytes = GridTextFile::toBytes(saved);
        ASSERT_EQ(GridTextFile::saveToFile(saved, savedPath), QString());
        EXPECT_EQ(readAll(savedPath), bytes);
        writeAll(path, bytes);
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "from the file" : "from the bytes");
            GridModel loaded;
            bool incomplete = true;
            ASSERT_EQ(fromFile ? GridTextFile::loadFromFile(loaded, path, &incomplete)
                               : GridTextFile::loadFromBytes(loaded, bytes, path, &incomplete),
                      QString());
            EXPECT_FALSE(incomplete);
            ASSERT_EQ(loaded.columnCount(), saved.columnCount());
            ASSERT_EQ(loaded.rowCount(), rows);
            if (seed % 4 == 0 && saved.rowCount() > 1) {
                ASSERT_EQ(loaded.rowCount(), saved.rowCount());
            }
            for (int c = 0; c < saved.columnCount(); ++c) {
                EXPECT_EQ(loaded.columnWidth(c), saved.columnWidth(c)) << c;
                EXPECT_EQ(loaded.cell(c, 0), QString()) << c;
                for (int r = 1; r < rows; ++r) {
                    // Loaded row r comes from stored row dataRows[r - 1]; with no data rows each
                    // loaded row is compared with its own index.
                    const int from = dataRows.empty() ? r : dataRows[size_t(r - 1)];
                    ASSERT_EQ(loaded.cell(c, r), saved.cell(c, from)) << c << "," << r;
                }
            }
            // The loaded grid has no blank rows, so equal bytes show that the writer numbers the
            // rows it writes consecutively and counts only those.
            EXPECT_EQ(GridTextFile::toBytes(loaded), bytes);
        }
    }
}

TEST(GridTextFile, FileAndBytesLoadByTheSameRules)
{
    // The last character of "café" takes two bytes in UTF-8, so dropping one byte cuts it.
    const QByteArray cafe = QStringLiteral("caf\u00e9").toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        bool refused; // "File contains no data or corrupt file "
        int rows;     // afterwards
        QString cell; // column 1 of row 1
        bool incomplete;
    } cases[] = {
        {"twenty rows claimed in a file of eleven bytes", "3,20\n1,1,x\n", false, 2, QStringLiteral("x"),
         true},
        {"a utf-8 file cut inside a character", "3,2\n1,1," + cafe.left(cafe.size() - 1), false, 2,
         QStringLiteral("caf"), true},
        {"a utf-16 file cut inside a character",
         QByteArray("\xFF\xFE"
                    "3\0,\0"
                    "2\0\n\0"
                    "1\0,\0"
                    "1\0,\0"
                    "x\0y",
                    21),
         false, 2, QStringLiteral("x"), true},
        {"a second byte-order mark is text",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "3,2\n1,1,x\n",
         true,
         0,
         {},
         false},
        {"a bad byte mid-line", "3,2\n1,1,a\xFFz\n", false, 2, QStringLiteral("a\uFFFDz"), false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.plpf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(path, c.bytes);
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "from the file" : "from the bytes");
            GridModel grid;
            bool incomplete = !c.incomplete;
            const QString error = fromFile ? GridTextFile::loadFromFile(grid, path, &incomplete)
                                           : GridTextFile::loadFromBytes(grid, c.bytes, path, &incomplete);
            // Both paths must agree on refusal, and when there is none, on rows, flag and cell.
            EXPECT_EQ(error, c.refused ? GridTextFile::noDataError(path) : QString());
            if (!c.refused) {
                EXPECT_EQ(grid.rowCount(), c.rows);
                EXPECT_EQ(incomplete, c.incomplete);
                EXPECT_EQ(grid.cell(1, 1), c.cell);
            }
        }
    }
}

TEST(GridTextFile, CellLinesInAnyOrderGiveTheSameGrid)
{
    // Lines that alternate between rows, and rows given backwards; later lines of a cell win.
    const char* file = "4,4\n1,1,a\n1,2,b\n2,1,c\n2,2,d\n3,3,e\n1,3,f\n3,1,g\n1,1,A\n";
    GridModel grid;
    ASSERT_EQ(GridTextFile::loadFromBytes(grid, file, QStringLiteral("f")), QString());
    // Indexed [row][column]: row 1 ends as A, c, g once "1,1,A" replaces a, row 2 as b, d, and row
    // 3 as f and e, whatever the order of the lines.
    const char* expected[4][4] = {
        {"", "", "", ""}, {"", "A", "c", "g"}, {"", "b", "d", ""}, {"", "f", "", "e"}};
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid.cell(col, r), QString::fromUtf8(expected[r][col])) << col << "," << r;
    }
}

TEST(GridTextFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.plpf"));
    const QByteArray old = readAll(fixturePath("filtered-sorted.grid"));
    writeAll(path, old);
    GridModel grid;
    grid.setColumnCount(2);
    // 1999 rows of 40-character text, written as UTF-16, run far past the 16 KiB limit set below.
    grid.setRowCount(2000);
    for (int r = 1; r < 2000; ++r)
        grid.setCell(1, r, QStringLiteral("a row long enough to pass the size limit"));

    // A file-size limit makes the write fail for every user, root included.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = GridTextFile::saveToFile(grid, path);
    // Limit and handler are restored right after the save, before any assertion can return early,
    // so the test's later writes and other tests run without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), old);
    // Only the old file remains, so the failed save left no partial or extra file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("project.plpf")});

    // A path inside a folder that does not exist must fail too, with a message.
    EXPECT_FALSE(
        GridTextFile::saveToFile(grid, dir.filePath(QStringLiteral("no/such/folder.plpf"))).isEmpty());
}

TEST(GridTextFile, NumbersAndEscapes)
{
    const struct {
        const char* text;
        int value;
    } integers[] = {{"", 0},
                    {"  12abc", 12},
                    {"-7", -7},
                    {"+3", 3},
                    {"abc", 0},
                    {" - 5", 0},
                    {"99999999999", 2147483647},
                    {"\t4", 4}};
    // leadingInteger skips leading blanks and tabs, takes a sign only right before digits, stops
    // at the first non-digit, gives 0 when no digit comes and saturates at 2147483647, so " - 5"
    // gives 0.
    for (const auto& c : integers)
        EXPECT_EQ(GridTextFile::leadingInteger(QString::fromUtf8(c.text)), c.value) << c.text;

    const struct {
        double width;
        const char* text;
    } widths[] = {{25, "25"}, {123.5, "123.5"}, {0, "0"}, {100.25, "100.25"}, {1.0 / 3, "0.333333333333333"}};
    // Integers print without a point and fractions with up to 15 significant digits, so one third
    // prints as "0.333333333333333".
    for (const auto& c : widths)
        EXPECT_EQ(GridTextFile::formatWidth(c.width), QString::fromUtf8(c.text));

    const struct {
        QString text;
        QString escaped;
    } escapes[] = {
        {QStringLiteral("a\r\nb"), QStringLiteral("a\t\bb")},
        {QStringLiteral("x\ty"), QStringLiteral("x\ty")},
        {QStringLiteral("bare\nlf"), QStringLiteral("bare\blf")},
        {QString::fromUtf16(u"\0\r\n", 3), QStringLiteral("\x01\t\b")},
    };
    // Escaping maps CR to tab, LF to U+0008 and NUL to U+0001 and keeps tabs. The tests expect
    // unescape to change nothing in text without U+0008, so "tab\tstays" stays as it is.
    for (const auto& c : escapes) {
        EXPECT_EQ(GridTextFile::escape(c.text), c.escaped);
        EXPECT_EQ(GridTextFile::unescape(c.escaped), c.text);
    }
    EXPECT_EQ(GridTextFile::unescape(QStringLiteral("tab\tstays")), QStringLiteral("tab\tstays"));
}

// Files larger than the reader's piece: lines, rows, CR LF pairs and multi-byte characters that
// straddle the pieces load as from one block, in every encoding; a save in pieces writes the
// bytes of one block.
TEST(GridTextFile, LargeFilesLoadPieceByPieceAsFromOneBlock)
{
    // The counts name 60001 rows and are followed by three width lines.
    QString text = QStringLiteral("3,60001\ncw 0,25\ncw 1,100\ncw 2,80\n");
    for (int r = 1; r <= 60000; ++r) {
        text += QStringLiteral("0,%1,<Z>pLink:https://x/%1.html|</Z>\r\n").arg(r);
        text += QStringLiteral("1,%1,caf\u00e9 \u20ac%1 \U0001F600 title\n").arg(r);
        // Every seventh row adds a column 2 cell whose line ends with CR alone; the literal is
        // split so "c" is not read into the \x08 hex escape.
        if (r % 7 == 0)
            text += QStringLiteral("2,%1,a\tb\x08"
                                   "c\r")
                        .arg(r);
    }
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"le", QByteArray("\xFF\xFE", 2) +
                   QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
        {"utf8", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"be", QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringEncoder::Utf16BE)(text)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // Each file is over 4 MiB, so a file load reads more than one piece.
        ASSERT_GT(f.bytes.size(), 4 * 1024 * 1024);
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        GridModel fromFile;
        GridModel fromBlock;
        ASSERT_EQ(GridTextFile::loadFromFile(fromFile, path), QString());
        ASSERT_EQ(GridTextFile::loadFromBytes(fromBlock, f.bytes, path), QString());
        ASSERT_EQ(fromFile.rowCount(), 60001);
        // Written back, the piecewise load and the one-block load give the same bytes, a check on
        // every cell and width at once.
        EXPECT_EQ(GridTextFile::toBytes(fromFile), GridTextFile::toBytes(fromBlock));
        EXPECT_EQ(fromFile.cell(1, 59999), QStringLiteral("caf\u00e9 \u20ac59999 \U0001F600 title"));
        // Row 59997 is a multiple of 7; its stored "a\tb\bc" holds U+0008, so it unescapes to "a",
        // CR, "b", LF, "c".
        EXPECT_EQ(fromFile.cell(2, 59997), QStringLiteral("a\rb\nc"));
        // Saved in pieces too: the same bytes as built in one block.
        const QString saved = dir.filePath(QStringLiteral("saved-") + QLatin1String(f.name));
        ASSERT_EQ(GridTextFile::saveToFile(fromFile, saved), QString());
        QFile back(saved);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), GridTextFile::toBytes(fromFile));
    }
}

TEST(GridTextFile, LinesCutByAPieceEndLoadWhole)
{
    // Around the first 4 MiB piece end: a CR LF cut between its two characters, a character cut
    // in two, and one cell longer than a whole piece.
    constexpr qsizetype kPieceChars = 2 * 1024 * 1024;
    const QString longCell(kPieceChars + 1000, u'w');
    for (int shift = 0; shift < 6; ++shift) {
        SCOPED_TRACE(shift);
        QString text = QStringLiteral("\uFEFF3,4\r\n");
        // Row 1's line ends at the piece end, give or take `shift` characters.
        const qsizetype fill = kPieceChars - text.size() - 10 + shift;
        text += QStringLiteral("1,1,") + QString(fill, u'a') + QStringLiteral("\r\n");
        // Row 2's one cell is longer than a piece, so no piece holds its whole line.
        text += QStringLiteral("2,1,b\r\n1,2,") + longCell + QStringLiteral("\r\n2,3,c\r\n");
        QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.plpf"));
        writeAll(path, bytes);
        GridModel grid;
        bool incomplete = true;
        ASSERT_EQ(GridTextFile::loadFromFile(grid, path, &incomplete), QString());
        EXPECT_FALSE(incomplete);
        EXPECT_EQ(grid.rowCount(), 4);
        EXPECT_EQ(grid.cell(1, 1).size(), fill);
        EXPECT_EQ(grid.cell(2, 1), QStringLiteral("b"));
        EXPECT_EQ(grid.cell(1, 2), longCell);
        EXPECT_EQ(grid.cell(2, 3), QStringLiteral("c"));
        // Row 3's only cell is in column 2, so text leaking across a boundary would show up here.
        EXPECT_EQ(grid.cell(1, 3), QString());
    }
}

namespace {
// The same cells set one by one, for comparing with a loaded grid.
void fillByHand(GridModel& grid, const QList<QStringList>& rows)
{
    // Data fills from row 1 down, one grid row per list entry, leaving the title row empty.
    grid.setColumnCount(4);
    grid.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setCell(c, r + 1, rows[r][c]);
    }
}

// Every cell row by row, title row included, so a comparison also catches differing shapes.
QList<QStringList> cellsOf(const GridModel& grid)
{
    QList<QStringList> out;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.columnCount(); ++c)
            row << grid.cell(c, r);
        out << row;
    }
    return out;
}
} // namespace

TEST(GridTextFile, LoadedRowsBehaveAsRowsSetByHand)
{
    const QList<QStringList> rows = {
        {QStringLiteral("<b>one</b>"), QStringLiteral("1"), {}, QStringLiteral("x")},
        {{}, QStringLiteral("22"), QStringLiteral("two"), {}},
        {QStringLiteral("three"), QStringLiteral("3"), QStringLiteral("<i>3</i>"), QStringLiteral("z")}};
    const struct {
        const char* name;
        std::function<void(GridModel&)> change;
    } changes[] = {
        {"nothing", [](GridModel&) {}},
        {"a cell written", [](GridModel& g) { g.setCell(1, 2, QStringLiteral("longer text")); }},
        {"a row's cells written",
         [](GridModel& g) {
             const GridCellWrite writes[] = {{0, u"a"}, {3, u"d"}};
             g.setRowCells(1, writes);
         }},
        {"a column inserted", [](GridModel& g) { g.insertColumn(1); }},
        {"a column deleted", [](GridModel& g) { g.deleteColumn(0); }},
        {"columns cut", [](GridModel& g) { g.setColumnCount(2); }},
        {"sorted", [](GridModel& g) { g.sort(1, sdDescending); }},
        {"a row deleted", [](GridModel& g) { g.deleteRows(2); }},
        {"cleared and written",
         [](GridModel& g) {
             g.clear();
             g.setCell(2, 1, QStringLiteral("new"));
         }},
        {"filtered on a tag-stripped cell",
         [](GridModel& g) {
             TFilterData e;
             e.Column = 2;
             e.Condition = QStringLiteral("3");
             e.Data = fcStripHTML;
             g.setFilter({e});
             g.applyFilter();
         }},
    };
    // The file is written from the hand-filled grid. Each change is then made both to a fresh
    // hand-filled grid and to a grid loaded from that file, and the two must agree in cells and
    // written bytes.
    GridModel byHand;
    fillByHand(byHand, rows);
    const QByteArray file = GridTextFile::toBytes(byHand);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        GridModel expected;
        fillByHand(expected, rows);
        c.change(expected);
        GridModel loaded;
        ASSERT_EQ(GridTextFile::loadFromBytes(loaded, file, QStringLiteral("f")), QString());
        c.change(loaded);
        EXPECT_EQ(cellsOf(loaded), cellsOf(expected));
        EXPECT_EQ(GridTextFile::toBytes(loaded), GridTextFile::toBytes(expected));
    }
}

TEST(GridTextFile, LoadedTextsOutliveTheirGridInASnapshotAndGoWithTheirRows)
{
    GridModel byHand;
    fillByHand(byHand,
               {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}});
    const QByteArray file = GridTextFile::toBytes(byHand);

    // The snapshot is taken inside a scope, so the loaded grid is gone before the snapshot is read
    // or written.
    GridSnapshot snap;
    {
        GridModel loaded;
        ASSERT_EQ(GridTextFile::loadFromBytes(loaded, file, QStringLiteral("f")), QString());
        snap = loaded.snapshot(true);
    }
    ASSERT_EQ(snap.rowCount(), 3);
    EXPECT_EQ(snap.rows[2].cell(1).toString(), QStringLiteral("d"));
    // toBytes also accepts a snapshot, and it must write the same bytes as the hand-filled grid.
    EXPECT_EQ(GridTextFile::toBytes(snap), file);

    // A load after the memory was given up (it may be reused) reads its own texts.
    snap = {};
    GridModel other;
    fillByHand(other,
               {{QStringLiteral("e"), QStringLiteral("f")}, {QStringLiteral("g"), QStringLiteral("h")}});
    // This load must show the new grid's texts, not the released ones.
    GridModel reloaded;
    ASSERT_EQ(GridTextFile::loadFromBytes(reloaded, GridTextFile::toBytes(other), QStringLiteral("f")),
              QString());
    EXPECT_EQ(cellsOf(reloaded), cellsOf(other));

    // Memory held for loaded texts goes once no row points into it.
    GridModel grid;
    ASSERT_EQ(GridTextFile::loadFromBytes(grid, file, QStringLiteral("f")), QString());
    ASSERT_EQ(GridTextFile::loadFromBytes(grid, file, QStringLiteral("f")), QString());
    // The second load replaces every row, so only its own text memory is left.
    EXPECT_EQ(grid.snapshot(true).textMemory.size(), 1u) << "loaded again over every row";
    grid.setCell(0, 1, QStringLiteral("edited"));
    EXPECT_EQ(grid.snapshot(true).textMemory.size(), 1u) << "row 2 still points into it";
    // Keeping only the title row deletes every loaded row.
    grid.setRowCount(1);
    EXPECT_TRUE(grid.snapshot(true).textMemory.empty()) << "every loaded row deleted";
    EXPECT_EQ(grid.cell(0, 0), QString());
}

namespace {
// The reader's line rules applied one line at a time, for comparing with a load that reads a
// large file in stretches on several threads.
void applyLineByLine(GridModel& grid, QStringView text)
{
    // Only lines closed by LF, CR or CR LF are taken, and CR LF counts as one end.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines << text.sliced(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The first line gives the counts, split at its first comma.
    const QStringView first = lines.takeFirst();
    const qsizetype c0 = first.indexOf(u',');
    grid.setColumnCount(GridTextFile::leadingInteger(first.left(c0)));
    grid.setRowCount(GridTextFile::leadingInteger(first.mid(c0 + 1)));
    for (const QStringView line : lines) {
        const qsizetype comma = line.indexOf(u',');
        // A width line takes its column from the characters between "cw " and the comma, and its
        // width from at most 255 characters after the comma.
        if (line.startsWith(u"cw")) {
            const int col = GridTextFile::leadingInteger(comma > 3 ? line.mid(3, comma - 3) : QStringView());
            grid.setColumnWidth(
                col, GridTextFile::leadingInteger((comma < 0 ? line : line.mid(comma + 1)).left(255)));
            continue;
        }
        // A cell line's column comes before its first comma, its row between the first and second,
        // and its text after the second; with fewer commas the row is 0. Only rows inside the
        // count are set.
        const QStringView rest = comma < 0 ? line : line.mid(comma + 1);
        const qsizetype comma2 = rest.indexOf(u',');
        const int col = GridTextFile::leadingInteger(comma < 0 ? QStringView() : line.left(comma));
        const int row = GridTextFile::leadingInteger(comma2 < 0 ? QStringView() : rest.left(comma2));
        if (row >= 0 && row < grid.rowCount())
            grid.setCell(col, row, GridTextFile::unescape(comma2 < 0 ? rest : rest.mid(comma2 + 1)));
    }
}
} // namespace

// Several pieces, each read in stretches on several threads: rows in and out of order and split
// between stretches, a cell given twice, escapes, every line end, width lines and damaged lines.
TEST(GridTextFile, LargeFilesReadInStretchesGiveTheCellsOfTheirLinesInOrder)
{
    const QString lineEnds[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")};
    // Lines for the edge rules: negative and out-of-range indexes, saturating ten-digit numbers,
    // blanks and a sign, width lines in and out of range, and lines without a row.
    const QString damaged[] = {QStringLiteral("no commas"),
                               QStringLiteral("-1,3,x"),
                               QStringLiteral("2,-3,x"),
                               QStringLiteral("9,3,x"),
                               QStringLiteral("2,900,x"),
                               QStringLiteral(" 2 ,+3,blank and sign"),
                               QStringLiteral("9999999999,3,x"),
                               QStringLiteral("3,9999999999,x"),
                               QStringLiteral("1234567890,1,x"),
                               QStringLiteral("1,00000000003,long row"),
                               QStringLiteral("cw 2,55"),
                               QStringLiteral("cw 12,55"),
                               QStringLiteral(","),
                               QStringLiteral("1,,no row")};
    std::mt19937 random(7);
    auto below = [&random](int n) { return int(random() % unsigned(n)); };
    // Five columns and 800 rows; lines are added until the text passes 6 Mi characters, 12 MiB as
    // UTF-16.
    QString text = QStringLiteral("5,800\n");
    int row = 1;
    while (text.size() < 6 * 1024 * 1024) {
        // Mostly the writer's order; now and then back to an earlier row or a damaged line.
        const int pick = below(100);
        if (pick < 2)
            row = 1 + below(798);
        else if (pick < 70)
            row = row % 799 + (below(3) == 0);
        QString line;
        if (pick >= 97) {
            line = damaged[below(int(std::size(damaged)))];
        } else {
            line = QStringLiteral("%1,%2,").arg(below(5)).arg(row);
            for (int n = below(40); n > 0; --n)
                line += QChar(u'a' + below(26));
            // One line in twenty gets markup and escape characters, U+0008 among them.
            if (below(20) == 0)
                line += QStringLiteral("<b>\t\bline\x01</b>");
        }
        // Nine lines in ten end with LF, the rest with CR LF or CR.
        text += line + lineEnds[below(100) < 90 ? 0 : 1 + below(2)];
    }
    const QByteArray file =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    GridModel expected;
    // The expected grid comes from the line-at-a-time reference over the same text.
    applyLineByLine(expected, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stretches.plpf"));
    writeAll(path, file);
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "from the file" : "from the bytes");
        GridModel loaded;
        ASSERT_EQ(fromFile ? GridTextFile::loadFromFile(loaded, path)
                           : GridTextFile::loadFromBytes(loaded, file, path),
                  QString());
        // From the bytes and from the file alike, cells and the five widths must match the
        // reference.
        EXPECT_EQ(cellsOf(loaded), cellsOf(expected));
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(loaded.columnWidth(c), expected.columnWidth(c)) << c;
    }
}
