// Project files of the result tabs: bytes, loading several files, progress, abort and errors.
#include "grids/ProjectFiles.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "base/text/TextHelpers.h"
#include "grids/FileCommands.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/SaveFile.h"

#include "support/DialogRecorder.h"
#include "support/OtherThread.h"
#include "support/TestRunControl.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the bytes of a UTF-16 file for comparison: the little-endian byte order mark FF FE, then
// each code unit low byte first, so "A" (0x41) becomes FF FE 41 00.
QByteArray utf16(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// Reads a saved file back: skips the two mark bytes and takes (size - 2) / 2 units in the
// machine's char16_t order, so an odd trailing byte is dropped by the integer division.
QString textOf(const QByteArray& bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

// Each test gets three named grids with their layouts applied (bs for DataGrid, ks for KSGrid, kg
// for KGGrid), a temporary folder for files and a scratch grid handed to every load.
class ProjectFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are filled before any layout is applied below and freed in TearDown, so every
        // test starts from the same defaults.
        FillDefaultTables();
        // The run control is shared by all tests; clearing it here and in TearDown keeps a stop
        // requested by one test, such as the abort test, from cutting short the next load.
        testRunControl().clearStop();
        for (GridModel* g : {&bs, &ks, &kg}) {
            g->setName(g == &bs   ? QStringLiteral("DataGrid")
                       : g == &ks ? QStringLiteral("KSGrid")
                                  : QStringLiteral("KGGrid"));
            // The name is set first because the layout is looked up by that name.
            DoSetGrid(*g, GridLayoutItems(g->name()));
        }
    }
    void TearDown() override
    {
        testRunControl().clearStop();
        FreeDefaultTables();
    }

    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // SaveFile::write returns an empty string on success; the path is returned even on
        // failure, so the test goes on and the failed expectation shows the message.
        EXPECT_EQ(SaveFile::write(path, bytes), QString());
        return path;
    }

    // A Best Sellers grid of n data rows: Title "title r", Product ID "id r", the rest empty.
    void fillBestSellers(int n)
    {
        // Row 0 is the title row, so n data rows need n + 1 rows.
        bs.setRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            bs.setCell(0, r, QStringLiteral("<Z>pLink:https://x/%1.html|</Z>").arg(r));
            bs.setCell(1, r, QStringLiteral("title %1").arg(r));
            bs.setCell(2, r, QStringLiteral("id %1").arg(r));
        }
    }

    // Loads files with the rules for the grid's name; status texts are kept only when a list is
    // given, and every file the loader reports done is added to loadedFiles for later checks.
    ProjectLoadResult load(GridModel& grid, const QStringList& files, QStringList* statuses = nullptr)
    {
        RunReporter reporter;
        reporter.status = [statuses](const QString& text) {
            if (statuses)
                *statuses << text;
        };
        return LoadProjectFiles(grid, temp, ProjectRulesFor(grid.name()), files, reporter, testRunControl(),
                                [this](const QString& file) { loadedFiles << file; });
    }

    QTemporaryDir dir;
    GridModel bs, ks, kg;
    // Passed to LoadProjectFiles as its second grid; no test reads it.
    GridModel temp{1, 1};
    QStringList loadedFiles; // each file the load reported done
};

// The written form is a header "columns,rows", one "cw column,width" line per column, the title
// cells of row 0 as "column,0,text", then one "column,row,text" line per non-empty cell; empty
// cells such as (2,1) get no line.
TEST_F(ProjectFiles, TitleLinesStandRightAfterTheWidthLinesUnescaped)
{
    GridModel g;
    g.setColumnCount(3);
    g.setRowCount(2);
    g.setCell(1, 0, QStringLiteral("Ti,tle"));
    g.setCell(2, 0, QStringLiteral("Price"));
    g.setColumnWidth(0, 25);
    g.setColumnWidth(1, 150);
    g.setColumnWidth(2, 80);
    g.setCell(0, 1, QStringLiteral("<Z>pLink:a|</Z>"));
    g.setCell(1, 1, QStringLiteral("a\r\nb"));
    // The literal is split after \x08 because a hex escape would otherwise swallow the following
    // "b"; the cell's CR LF is written as a tab and a 0x08 character, while the comma in "Ti,tle"
    // is kept as it is.
    const QString expected = QStringLiteral("3,2\ncw 0,25\ncw 1,150\ncw 2,80\n1,0,Ti,tle\n2,0,Price\n"
                                            "0,1,<Z>pLink:a|</Z>\n1,1,a\t\x08"
                                            "b\n");
    // Title lines come right after the width lines, and the autosave form below is the same text
    // without them.
    EXPECT_EQ(ProjectFileBytes(g), utf16(expected));
    // The autosave file of the same grid: no title lines.
    EXPECT_EQ(GridTextFile::toBytes(g),
              utf16(QString(expected).remove(QStringLiteral("1,0,Ti,tle\n2,0,Price\n"))));
}

TEST_F(ProjectFiles, BestSellersProjectHoldsCountsWidthsTitlesAndCellsAndLoadsBack)
{
    fillBestSellers(3);
    const QString path = write("three.plbs", ProjectFileBytes(bs));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = textOf(f.readAll()).split(QLatin1Char('\n'));
    // 1 + 28 width lines + 27 title lines + 9 cell lines, and the final line feed.
    ASSERT_EQ(lines.size(), 1 + 28 + 27 + 9 + 1);
    // The Best Sellers layout has 28 columns; the 4 rows are the title row and the three data
    // rows.
    EXPECT_EQ(lines.at(0), QStringLiteral("28,4"));
    // Index 28 is the last width line; indexes 1 to 28 hold columns 0 to 27.
    EXPECT_EQ(lines.at(28), QStringLiteral("cw 27,250"));
    // Titles start at index 29 with column 1, since column 0 has no title line; the 27th title,
    // for column 27, sits at index 55.
    EXPECT_EQ(lines.at(29), QStringLiteral("1,0,Title"));
    EXPECT_EQ(lines.at(55), QStringLiteral("27,0,Keywords"));
    EXPECT_EQ(lines.at(56), QStringLiteral("0,1,<Z>pLink:https://x/1.html|</Z>"));

    // A fresh grid with the same layout as the saved one, so the file's columns match it one to
    // one.
    GridModel target;
    target.setName(QStringLiteral("DataGrid"));
    DoSetGrid(target, GridLayoutItems(target.name()));
    const ProjectLoadResult result = load(target, {path});
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.filesLoaded, 1);
    // The fresh layout's blank row 1 takes the first loaded row, so three rows give four, not
    // five.
    ASSERT_EQ(target.rowCount(), 4);
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(target.cell(1, r), bs.cell(1, r));
        EXPECT_EQ(target.cell(0, r), bs.cell(0, r));
        EXPECT_EQ(target.cell(5, r), notExtractedText) << "empty cells arrive as not-extracted";
        // Each loaded row gets a checkbox, left unticked.
        EXPECT_TRUE(target.hasCheckBox(r));
        EXPECT_FALSE(target.checkBoxState(r));
    }
    EXPECT_EQ(target.cell(1, 0), QStringLiteral("Title")) << "titles come from the layout";
    EXPECT_EQ(loadedFiles, QStringList{path}) << "the window keeps the file's folder as the working folder";
}

TEST_F(ProjectFiles, SeveralFilesAppendInDialogOrderAfterTheRowsThere)
{
    fillBestSellers(2);
    const QString first = write("first.plbs", ProjectFileBytes(bs));
    bs.setCell(1, 1, QStringLiteral("third"));
    bs.setCell(1, 2, QStringLiteral("fourth"));
    const QString second = write("second.plbs", ProjectFileBytes(bs));

    GridModel empty;
    empty.setName(QStringLiteral("DataGrid"));
    DoSetGrid(empty, GridLayoutItems(empty.name()));
    // Files are read in list order; each carries two rows, so the grid ends with the title row and
    // four data rows.
    load(empty, {first, second});
    ASSERT_EQ(empty.rowCount(), 5) << "the blank row 1 is used first";
    EXPECT_EQ(empty.cell(1, 1), QStringLiteral("title 1"));
    EXPECT_EQ(empty.cell(1, 2), QStringLiteral("title 2"));
    EXPECT_EQ(empty.cell(1, 3), QStringLiteral("third"));
    EXPECT_EQ(empty.cell(1, 4), QStringLiteral("fourth"));

    // A load into a grid that already has rows appends after them: the two rows of first land in
    // rows 5 and 6.
    load(empty, {first});
    ASSERT_EQ(empty.rowCount(), 7);
    EXPECT_EQ(empty.cell(1, 5), QStringLiteral("title 1"));
}

TEST_F(ProjectFiles, LoadedRowsFillOnlyTheBlankRowOfAnEmptyGrid)
{
    // Titles (column 2) of the rows there before the load; "" is a row without a title. The
    // file brings "Desk lamp" and "Mug".
    GridModel source;
    source.setName(QStringLiteral("KSGrid"));
    DoSetGrid(source, GridLayoutItems(source.name()));
    // Two data rows, phrase in column 1 and title in column 2, saved as the file each case loads.
    source.setRowCount(3);
    source.setCell(1, 1, QStringLiteral("lamp"));
    source.setCell(2, 1, QStringLiteral("Desk lamp"));
    source.setCell(1, 2, QStringLiteral("mug"));
    source.setCell(2, 2, QStringLiteral("Mug"));
    const QString file = write("two.plpf", ProjectFileBytes(source));

    // Each case sets up rows before the load and lists the titles expected afterwards; the file's
    // rows always land after the rows already there, and only a wholly blank row is reused.
    const struct {
        const char* name;
        std::vector<const char*> phrases; // column 1 of the rows there; nullptr: the blank row
        std::vector<const char*> titles;  // column 2 of every data row after the load
    } cases[] = {
        {"the blank row of an empty grid is used", {nullptr}, {"Desk lamp", "Mug"}},
        {"a row with a phrase but no title stays", {"phrase only"}, {"", "Desk lamp", "Mug"}},
        {"a title-less row sorted first keeps every row",
         {"no title", "with title", "last"},
         {"", "Chair", "Table", "Desk lamp", "Mug"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        grid.setName(QStringLiteral("KSGrid"));
        DoSetGrid(grid, GridLayoutItems(grid.name()));
        // One row per phrase plus the title row; a nullptr phrase leaves its row fully blank.
        grid.setRowCount(int(c.phrases.size()) + 1);
        for (int r = 1; r <= int(c.phrases.size()); ++r) {
            if (!c.phrases[size_t(r - 1)])
                continue;
            grid.setCell(1, r, QString::fromUtf8(c.phrases[size_t(r - 1)]));
            // Only rows from 2 get a title, "Chair" in row 2 and "Table" after it, so row 1 of the
            // third case has a phrase but no title.
            if (r > 1)
                grid.setCell(2, r, r == 2 ? QStringLiteral("Chair") : QStringLiteral("Table"));
        }
        load(grid, {file});
        ASSERT_EQ(grid.rowCount(), int(c.titles.size()) + 1);
        for (int r = 1; r < grid.rowCount(); ++r)
            EXPECT_EQ(grid.cell(2, r), QString::fromUtf8(c.titles[size_t(r - 1)])) << r;
        // In the three-row case row 3 still holds "last" after the load, so the rows already there
        // keep their places.
        if (c.phrases.size() > 1) {
            EXPECT_EQ(grid.cell(1, 3), QStringLiteral("last"));
        }
    }
}

TEST_F(ProjectFiles, KeywordLoaderInsertsResultsAfterRankOnlyInTitledFilesWithoutIt)
{
    // An older keyword project: Rank, Category, Seed, Keyword.
    GridModel old;
    old.setColumnCount(5);
    old.setRowCount(3);
    const char* titles[] = {"", "Rank", "Category", "Seed", "Keyword"};
    for (int c = 0; c < 5; ++c)
        old.setCell(c, 0, QString::fromLatin1(titles[c]));
    for (int r = 1; r <= 2; ++r) {
        old.setCell(1, r, QString::number(r));
        old.setCell(4, r, QStringLiteral("kw %1").arg(r));
    }
    // The file has titles but no column after Rank, so the loader inserts one there: Rank stays in
    // column 1 while Category, Seed and Keyword each move one column right, Keyword from 4 to 5.
    load(kg, {write("old.plkg", ProjectFileBytes(old))});
    ASSERT_EQ(kg.rowCount(), 3);
    EXPECT_EQ(kg.cell(1, 1), QStringLiteral("1"));
    // The inserted column reads not-extracted in each loaded row.
    EXPECT_EQ(kg.cell(2, 1), notExtractedText);
    EXPECT_EQ(kg.cell(5, 2), QStringLiteral("kw 2"));
    EXPECT_EQ(kg.cell(3, 1), QString()) << "keyword cells arrive as they are";

    // The keyword autosave file, loaded as a project: no titles, the current layout, no shift.
    GridModel current;
    current.setName(QStringLiteral("KGGrid"));
    DoSetGrid(current, GridLayoutItems(current.name()));
    current.setCell(1, 1, QStringLiteral("7"));
    // The comma inside "5,000" checks that a comma in a cell survives the round trip.
    current.setCell(2, 1, QStringLiteral("5,000"));
    current.setCell(5, 1, QStringLiteral("desk lamp"));
    GridModel fresh;
    fresh.setName(QStringLiteral("KGGrid"));
    DoSetGrid(fresh, GridLayoutItems(fresh.name()));
    // GridTextFile::toBytes writes no title lines, so the loader takes the columns as they stand
    // in the current layout and inserts nothing; every column of the loaded row must equal the
    // saved one.
    load(fresh, {write("keyword-generator-autosave.plkg", GridTextFile::toBytes(current))});
    // The title row plus the one saved row.
    ASSERT_EQ(fresh.rowCount(), 2);
    EXPECT_EQ(fresh.columnCount(), current.columnCount());
    for (int c = 1; c < current.columnCount(); ++c)
        EXPECT_EQ(fresh.cell(c, 1), current.cell(c, 1)) << c;
}

TEST_F(ProjectFiles, ProgressTextsEveryTenthOfTheRowsHalvesToEven)
{
    struct Case {
        GridModel* grid;
        const char* file;
        QStringList statuses;
    };
    fillBestSellers(4);
    GridModel keywords;
    keywords.setName(QStringLiteral("KGGrid"));
    DoSetGrid(keywords, GridLayoutItems(keywords.name()));
    // Five rows: the title row and four data rows numbered 1 to 4 in column 1.
    keywords.setRowCount(5);
    for (int r = 1; r <= 4; ++r)
        keywords.setCell(1, r, QString::number(r));
    const QString bsFile = write("four.plbs", ProjectFileBytes(bs));
    const QString kgFile = write("four.plkg", ProjectFileBytes(keywords));
    GridModel bsTarget, kgTarget;
    bsTarget.setName(QStringLiteral("DataGrid"));
    kgTarget.setName(QStringLiteral("KGGrid"));
    DoSetGrid(bsTarget, GridLayoutItems(bsTarget.name()));
    DoSetGrid(kgTarget, GridLayoutItems(kgTarget.name()));
    QStringList bsStatuses, kgStatuses;
    load(bsTarget, {bsFile}, &bsStatuses);
    load(kgTarget, {kgFile}, &kgStatuses);
    // The Best Sellers load of five rows reports no progress, while the keyword load reports each
    // of its four data rows against a total of 5, the row count with the title row.
    EXPECT_TRUE(bsStatuses.isEmpty());
    EXPECT_EQ(kgStatuses, (QStringList{QStringLiteral("Loading 1 of 5"), QStringLiteral("Loading 2 of 5"),
                                       QStringLiteral("Loading 3 of 5"), QStringLiteral("Loading 4 of 5")}));

    // ProgressInterval gives the step in rows between progress texts: a tenth of the rows rounded
    // half to even, so 15 gives 1.5 to 2, 25 gives 2.5 to 2, 35 gives 3.5 to 4 and 5 gives 0.5 to
    // 0; with atLeastOne, 5 rows give 1 instead.
    const struct {
        int rows;
        bool atLeastOne;
        int step;
    } steps[] = {{5, false, 0},  {5, true, 1},   {15, false, 2},
                 {25, false, 2}, {35, false, 4}, {100000, false, 10000}};
    for (const auto& s : steps)
        EXPECT_EQ(ProgressInterval(s.rows, s.atLeastOne), s.step) << s.rows;
}

TEST_F(ProjectFiles, AbortStopsCopyingRowsButLaterFilesAreStillRead)
{
    fillBestSellers(20);
    const QString big = write("big.plbs", ProjectFileBytes(bs));
    GridModel target;
    target.setName(QStringLiteral("DataGrid"));
    DoSetGrid(target, GridLayoutItems(target.name()));
    RunReporter reporter;
    // The stop is requested from inside the status for row 4 of the first file; 21 is that file's
    // row count with the title row.
    reporter.status = [](const QString& text) {
        if (text == QLatin1String("Loading 4 of 21"))
            testRunControl().requestStop();
    };
    // Called directly, without the done-file callback, so this custom reporter can be used.
    const ProjectLoadResult result = LoadProjectFiles(target, temp, ProjectRulesFor(target.name()),
                                                      {big, big}, reporter, testRunControl());
    // Both files still count as loaded after the stop, but the second adds no rows.
    EXPECT_EQ(result.filesLoaded, 2);
    EXPECT_EQ(target.rowCount(), 5) << "rows 1 to 4 of the first file";
}

TEST_F(ProjectFiles, RowsReadOnAWorkerArriveInTheTabInOneChange)
{
    fillBestSellers(3);
    const QString file = write("three.plbs", ProjectFileBytes(bs));
    const struct {
        const char* name;
        int rowsBefore; // data rows already in the tab
        int rowsRead;   // rows read before the stop (3: no stop)
        int rowsAfter;
    } cases[] = {{"empty tab: the first row takes the blank row", 0, 3, 4},
                 {"rows kept, the new ones after them", 2, 3, 6},
                 {"a stop drops the rows from there on", 0, 2, 3},
                 {"a stop before the first row", 1, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel target;
        target.setName(QStringLiteral("DataGrid"));
        DoSetGrid(target, GridLayoutItems(target.name()));
        for (int r = 1; r <= c.rowsBefore; ++r)
            target.setCell(1, ChooseResultRow(target), QStringLiteral("kept %1").arg(r));
        // Row 1's id is taken before the append to check that the blank row is filled in place.
        const quint64 firstId = target.rowId(1);

        GridModel rows;
        // Starts non-empty so that a worker that never assigns it fails the check below.
        QString error = QStringLiteral("not run");
        QStringList statuses;
        // The read runs on another thread; the stop callback turns true on call number rowsRead +
        // 1, so rowsRead 2 reads two rows and rowsRead 0 reads none.
        runOnOtherThread([&] {
            int asked = 0;
            error = ReadProjectFileRows(rows, file, ProjectRulesFor(target.name()), RunReporter(),
                                        [&] { return ++asked > c.rowsRead; });
        });
        ASSERT_EQ(error, QString());
        // The append happens on the test's thread, and the test expects at most one structure
        // change however many rows arrive.
        QSignalSpy structure(&target, &GridModel::structureChanged);
        AppendProjectRows(target, rows);
        EXPECT_LE(structure.count(), 1);

        ASSERT_EQ(target.rowCount(), c.rowsAfter);
        EXPECT_EQ(target.rowId(1), firstId) << "the blank row is filled, not replaced";
        for (int r = 1; r <= c.rowsBefore; ++r)
            EXPECT_EQ(target.cell(1, r), QStringLiteral("kept %1").arg(r));
        // Loaded rows start after the kept rows, or at row 1 in an empty tab, while n counts the
        // file's rows from 1.
        for (int r = qMax(1, c.rowsBefore + 1), n = 1; r < target.rowCount(); ++r, ++n) {
            EXPECT_EQ(target.cell(1, r), QStringLiteral("title %1").arg(n)) << r;
            EXPECT_EQ(target.cell(3, r), notExtractedText) << r;
            EXPECT_TRUE(target.hasCheckBox(r)) << r;
            EXPECT_FALSE(target.checkBoxState(r)) << r;
        }
    }
}

TEST_F(ProjectFiles, WrongExtensionAndDamagedFilesStopTheLoadKeepingEarlierRows)
{
    fillBestSellers(1);
    const QString good = write("good.plbs", ProjectFileBytes(bs));
    // The CSV bytes begin with the UTF-8 byte order mark; the result below reports the file
    // rejected for its extension.
    const QString csv = write("rows.csv", QByteArray("\xEF\xBB\xBF"
                                                     "a\n"));
    // A header of 0 columns and 0 rows and nothing else, which the loader reports with
    // GridTextFile::noDataError.
    const QString damaged = write("damaged.plbs", utf16(QStringLiteral("0,0\n")));
    {
        GridModel target;
        target.setName(QStringLiteral("DataGrid"));
        DoSetGrid(target, GridLayoutItems(target.name()));
        // The rejected file ends the list: the first file's row stays, the third file is not read,
        // and filesLoaded counts only the first.
        const ProjectLoadResult result = load(target, {good, csv, good});
        EXPECT_TRUE(result.extensionRejected);
        EXPECT_EQ(result.filesLoaded, 1);
        EXPECT_EQ(target.rowCount(), 2);
        EXPECT_TRUE(DialogRecorder::current().shown().isEmpty()) << "the window warns";
    }
    {
        GridModel target;
        target.setName(QStringLiteral("DataGrid"));
        DoSetGrid(target, GridLayoutItems(target.name()));
        const ProjectLoadResult result = load(target, {good, damaged, good});
        // A damaged file ends the list the same way, with the error built from that file's path.
        EXPECT_EQ(result.error, GridTextFile::noDataError(damaged));
        EXPECT_EQ(result.filesLoaded, 1);
        EXPECT_EQ(target.rowCount(), 2);
        EXPECT_EQ(target.cell(1, 1), QStringLiteral("title 1"));
    }
}

TEST_F(ProjectFiles, DialogFiltersBecomeTheFileDialogsForm)
{
    // DialogFilter turns a filter into the file dialog's form: each description followed by its
    // lower and upper case patterns in brackets, entries joined by ";;".
    EXPECT_EQ(DialogFilter(kBestSellersProjectFilter),
              QStringLiteral("Pelorin Bestseller Project File (*.plbs *.PLBS);;All Files (*.*)"));
    EXPECT_EQ(DialogFilter(kLinkProjectsFilter),
              QStringLiteral("Pelorin Product Search Project File (*.plpf *.PLPF);;"
                             "Pelorin Bestseller Project File (*.plbs *.PLBS)"));
    // SaveFilterFor maps an extension to its save filter constant.
    EXPECT_EQ(SaveFilterFor(QStringLiteral("txt")), kTxtFilter);
    EXPECT_EQ(SaveFilterFor(QStringLiteral("plkg")), kKeywordProjectFilter);
}

} // namespace
