/*
 * Tests the grid service functions against named GridModel instances held by the fixture. The
 * areas covered are autosave loading, rebuilding the groups grid, clearing filters, saving the
 * open favorites group and reading values out of group data records. The fixture installs a
 * ResultGridHost whose callbacks find grids by name and append each window action to a log, so
 * tests can compare the exact sequence of hides, emptied edits, editor resets and label clears.
 * SetUp builds the result grids from their layouts and then empties the log, so a test sees only
 * the actions its own calls cause.
 */
#include "grids/GridServices.h"
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridSetup.h"
#include "grids/ResultGridHost.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "support/OtherThread.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Joins the build-supplied fixture folder with the services subfolder at compile time, then
// appends the file name.
QString fixture(const char* name)
{
    return QStringLiteral(PELORIN_FIXTURES_DIR "/services/") + QLatin1String(name);
}

class GridServices : public ::testing::Test {
protected:
    // Default tables are filled before any grid is built, and TearDown frees them last, after the
    // host is removed.
    void SetUp() override
    {
        FillDefaultTables();
        // Names are set first because the host finds grids by name and SetGrid picks layouts by
        // name.
        for (const char* name : {"KGGrid", "DataGrid", "KSGrid", "FavsGrid", "GroupsGrid"})
            grids[QString::fromLatin1(name)].setName(QString::fromLatin1(name));
        ResultGridHost host;
        // Unknown names give nullptr. std::map never moves its elements, so the returned pointers
        // stay valid while other grids are added.
        host.findGrid = [this](const QString& name) { return grids.contains(name) ? &grids[name] : nullptr; };
        // Each callback writes a short tagged entry such as "hide KSSearchLayout", which the
        // ClearFilters tests compare in order.
        host.hideControl = [this](const QString& name) { log << QStringLiteral("hide ") + name; };
        host.emptyEdit = [this](const QString& name) { log << QStringLiteral("empty ") + name; };
        host.clearStatusLabels = [this] { log << QStringLiteral("labels"); };
        host.resetFilterEditor = [this](const GridModel& g) { log << QStringLiteral("editor ") + g.name(); };
        // The host is global and its lambdas capture this, so TearDown must reset it before the
        // fixture is destroyed.
        setResultGridHost(host);
        // Builds every result grid except GroupsGrid, which tests build themselves with
        // SetGroupsGrid. The log is cleared so that setup's own hide and label calls are not
        // counted.
        SetGrid(QStringLiteral("all"));
        log.clear();
    }
    void TearDown() override
    {
        setResultGridHost({});
        FreeDefaultTables();
    }

    // operator[] would insert an empty, unnamed model for an unknown name, so tests use only the
    // names created in SetUp.
    GridModel& grid(const char* name) { return grids[QString::fromLatin1(name)]; }

    std::map<QString, GridModel> grids;
    QStringList log;
    // Removed with everything in it when the fixture ends, so each test starts with an empty
    // folder.
    QTemporaryDir dir;
    // Holds the groups file path and the open group record that SaveFavorites reads.
    FavoritePlaces places;
};

// ---- Autosave files --------------------------------------------------------------------------

TEST_F(GridServices, AutosaveLoadsRowsWithUntickedBoxesUnderTheTitles)
{
    GridModel& kg = grid("KGGrid");
    // An empty string is the loader's success result throughout these tests.
    EXPECT_EQ(LoadAutoSaveData(kg, fixture("keyword-autosave-two-rows.grid")), QString());
    // Three rows: the title row plus the fixture's two data rows.
    ASSERT_EQ(kg.rowCount(), 3);
    // cell takes the column first and the row second, so this is column 5 of the title row.
    EXPECT_EQ(kg.cell(5, 0), QStringLiteral("Keyword")) << "the titles stay";
    EXPECT_EQ(kg.cellBitmap(1, 0), QStringLiteral("filter"));
    EXPECT_EQ(kg.cell(2, 1), QStringLiteral("5,000"));
    EXPECT_EQ(kg.cell(5, 2), QStringLiteral("desk lamp"));
    // Row 0 holds the titles, so only rows from 1 on are data rows that must get an unticked box.
    for (int r = 1; r < kg.rowCount(); ++r) {
        EXPECT_TRUE(kg.hasCheckBox(r)) << r;
        EXPECT_FALSE(kg.checkBoxState(r)) << r;
    }
}

TEST_F(GridServices, DamagedAutosaveGivesTheLoadersErrorAndNoBoxes)
{
    struct Case {
        QString path;
        // An empty expected error means any non-empty message passes, which suits a missing file
        // whose wording comes from the platform.
        QString error; // "" = any non-empty text
    } const cases[] = {
        {fixture("damaged-truncated.grid"),
         QStringLiteral("File contains no data or corrupt file ") + fixture("damaged-truncated.grid")},
        {QStringLiteral(PELORIN_FIXTURES_DIR "/grid/damaged-zero-counts.grid"),
         QStringLiteral("File contains no data or corrupt file " PELORIN_FIXTURES_DIR
                        "/grid/damaged-zero-counts.grid")},
        {dir.filePath(QStringLiteral("missing.grid")), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        // The same KSGrid is used for every case. SetGrid rebuilds it first so rows from an
        // earlier case cannot hide a failure.
        GridModel& ks = grid("KSGrid");
        SetGrid(QStringLiteral("KSGrid"));
        const QString error = LoadAutoSaveData(ks, c.path);
        if (c.error.isEmpty())
            EXPECT_FALSE(error.isEmpty());
        else
            EXPECT_EQ(error, c.error);
        // After a failed load, no data row may carry a checkbox.
        for (int r = 1; r < ks.rowCount(); ++r)
            EXPECT_FALSE(ks.hasCheckBox(r)) << r;
    }
}

TEST_F(GridServices, AutosaveReadApartOnAWorkerLeavesWhatALoadStraightIntoTheGridLeaves)
{
    // Files of other widths than the layout: the grid takes the file's columns and widths.
    GridModel narrow;
    // narrow takes DataGrid's columns and then loses one, so the file is narrower than the layout.
    // The odd width of 123 shows whether widths come from the file.
    DoSetGrid(narrow, GridLayoutItems(QStringLiteral("DataGrid")));
    narrow.setColumnCount(narrow.columnCount() - 1);
    narrow.setRowCount(3);
    narrow.setColumnWidth(3, 123);
    narrow.setCell(1, 1, QStringLiteral("lamp"));
    narrow.setCell(2, 2, QStringLiteral("1005"));
    GridModel wide;
    DoSetGrid(wide, GridLayoutItems(QStringLiteral("KSGrid")));
    // Two extra columns make this file wider than the KSGrid layout; the marker in the last column
    // checks that the extra columns survive.
    wide.setColumnCount(wide.columnCount() + 2);
    wide.setRowCount(2);
    wide.setCell(wide.columnCount() - 1, 1, QStringLiteral("last"));
    const QString narrowFile = dir.filePath(QStringLiteral("narrow.plbs"));
    const QString wideFile = dir.filePath(QStringLiteral("wide.plpf"));
    // Both files are written up front so the cases below only load.
    ASSERT_EQ(GridTextFile::saveToFile(narrow, narrowFile), QString());
    ASSERT_EQ(GridTextFile::saveToFile(wide, wideFile), QString());

    const struct {
        const char* grid;
        QString file;
    } cases[] = {{"KGGrid", fixture("keyword-autosave-two-rows.grid")},
                 {"DataGrid", narrowFile},
                 {"KSGrid", wideFile}};
    // What a grid shows of a load: its file bytes, the title row with its pictures, the boxes.
    const auto shown = [](const GridModel& g) {
        // The serialized bytes in hex, each title cell with its picture, and each data row's box
        // state. Equal lists mean the two load routes produced the same visible grid.
        QStringList out{QString::fromLatin1(GridTextFile::toBytes(g).toHex())};
        for (int col = 0; col < g.columnCount(); ++col)
            out << g.cell(col, 0) + QLatin1Char('|') + g.cellBitmap(col, 0);
        for (int r = 1; r < g.rowCount(); ++r)
            out << QStringLiteral("box %1 %2").arg(g.hasCheckBox(r)).arg(g.checkBoxState(r));
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        GridModel& g = grid(c.grid);
        // Reset to the layout so both routes start from the same grid.
        SetGrid(g.name());
        GridModel loaded;
        // The worker writes only into loaded, a separate model prepared from g, and never touches
        // g, which belongs to this thread.
        LoadGridShape(g, loaded);
        // Starts as a non-empty marker, so if the worker lambda never ran, the assertion below
        // fails.
        QString error = QStringLiteral("not run");
        runOnOtherThread([&] { error = LoadAutoSaveData(loaded, c.file); });
        ASSERT_EQ(error, QString());
        QSignalSpy structure(&g, &GridModel::structureChanged);
        // Handing the loaded model over must announce one structure change, not one per column or
        // row.
        TakeLoadedGrid(g, loaded);
        EXPECT_EQ(structure.count(), 1);
        const QStringList apart = shown(g);

        // Second route: the same file loaded directly into g on this thread from a fresh layout
        // must show exactly what the handover showed.
        SetGrid(g.name());
        ASSERT_EQ(LoadAutoSaveData(g, c.file), QString());
        EXPECT_EQ(apart, shown(g));
    }
}

// ---- Groups grid -----------------------------------------------------------------------------

TEST_F(GridServices, GroupsGridIsRebuiltEmpty)
{
    GridModel& groups = grid("GroupsGrid");
    // The grid is filled with extra columns, rows, text, a width and a selection so that every
    // part of the rebuild is visible.
    groups.setColumnCount(5);
    groups.setRowCount(4);
    groups.setCell(1, 2, QStringLiteral("Lamps"));
    groups.setColumnWidth(1, 333);
    groups.selectRows(2, 3);

    SetGroupsGrid(groups);

    // Three columns and two rows: the title row plus one blank row, with a fixed title row and no
    // fixed columns.
    EXPECT_EQ(groups.columnCount(), 3);
    EXPECT_EQ(groups.rowCount(), 2);
    EXPECT_EQ(groups.fixedRows(), 1);
    EXPECT_EQ(groups.fixedCols(), 0);
    EXPECT_TRUE(groups.selection().isEmpty());
    EXPECT_EQ(groups.cell(0, 0), QString());
    EXPECT_EQ(groups.cell(1, 0), QStringLiteral("Group Name"));
    EXPECT_EQ(groups.cell(2, 0), QStringLiteral("Total"));
    // Column 0 has zero width. SaveFavoritesTest stores the fname record there, so it is kept but
    // not shown.
    EXPECT_EQ(groups.columnWidth(0), 0);
    EXPECT_EQ(groups.columnWidth(2), 100);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(groups.cell(c, 1).isEmpty());
}

// ---- Clearing filters ------------------------------------------------------------------------

TEST_F(GridServices, ClearFiltersShowsEveryRowAndTidiesTheGrid)
{
    GridModel& ks = grid("KSGrid");
    ks.setRowCount(5);
    // Row 2's phrase is only spaces, so ClearFilters treats that row as blank.
    const char* phrases[] = {"lamp", "  ", "desk", "lamp"};
    for (int r = 1; r <= 4; ++r) {
        ks.setCell(1, r, QString::fromLatin1(phrases[r - 1]));
        ks.setCell(2, r, QStringLiteral("title %1").arg(r));
        // Only row 3 is ticked, so after row 2 goes away the tick must follow its row to index 2.
        ks.addCheckBox(r, r == 3);
    }
    // A coloured title cell shows whether ClearFilters resets title colours.
    ks.setCellColor(7, 0, myLightGreen);
    TFilterData entry;
    entry.Column = 1;
    entry.Condition = QStringLiteral("lamp");
    ks.addFilter(entry);
    ks.applyFilter();
    // Filtering column 1 for "lamp" leaves the title row and rows 1 and 4.
    ASSERT_EQ(ks.rowCount(), 3);

    ClearFilters(ks);

    EXPECT_FALSE(ks.filterActive());
    EXPECT_EQ(ks.filterCount(), 0);
    // Of the four data rows, the whitespace-only row 2 is dropped. That leaves the title row plus
    // rows "title 1", "title 3" and "title 4", four in all.
    ASSERT_EQ(ks.rowCount(), 4) << "the blank-phrase row goes, the hidden rows are back";
    EXPECT_EQ(ks.cell(2, 2), QStringLiteral("title 3"));
    EXPECT_TRUE(ks.checkBoxState(2));
    // Passes when the colour is either unset or has a zero value.
    EXPECT_FALSE(ks.cellColor(7, 0).isValid() && ks.cellColor(7, 0).value() != 0);
    // A grid that still has data only gets its search edit emptied and its filter editor reset: no
    // bar is hidden and no labels are cleared.
    EXPECT_EQ(log,
              QStringList({QStringLiteral("empty KSInstantSearchEdit"), QStringLiteral("editor KSGrid")}));
}

TEST_F(GridServices, ClearFiltersRebuildsAGridLeftWithoutData)
{
    // Rebuilt, the grid's search box (the favorites' one too) and its editor are cleared with it.
    struct Case {
        const char* grid;
        const char* edit;
        const char* bar;
    } const cases[] = {
        {"KSGrid", "KSInstantSearchEdit", "KSSearchLayout"},
        {"DataGrid", "InstantSearchEdit", "SearchLayout"},
        {"KGGrid", "KGInstantSearchEdit", "KGSearchLayout"},
        {"FavsGrid", "FavsInstantSearchEdit", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        log.clear();
        GridModel& g = grid(c.grid);
        const int columns = g.columnCount();
        // A row holding just a pId key in column 0 and nothing else counts as a grid without data,
        // so ClearFilters falls back to a full rebuild.
        g.setCell(0, 1, QStringLiteral("<Z>pId:1|</Z>"));
        ClearFilters(g);
        EXPECT_EQ(g.rowCount(), 2);
        EXPECT_EQ(g.columnCount(), columns);
        EXPECT_TRUE(g.cell(0, 1).isEmpty());
        QStringList want{QStringLiteral("empty ") + QLatin1String(c.edit),
                         QStringLiteral("editor ") + QLatin1String(c.grid)};
        // FavsGrid has no search bar, so its case expects no hide entry.
        if (c.bar)
            want << QStringLiteral("hide ") + QLatin1String(c.bar);
        // The rebuild's order is: the edit is emptied, the editor is reset, the bar is hidden, and
        // then the labels are cleared.
        want << QStringLiteral("labels");
        EXPECT_EQ(log, want);
    }
}

// ---- Saving the open favorites group --------------------------------------------------------

class SaveFavoritesTest : public GridServices {
protected:
    // Builds a groups table with two rows: "Other" with Total 4, and "Desk Lamps" with Total 3,
    // whose column 0 names groupFile. The open group record points at Desk Lamps. The groups file
    // is not created here, so a test can tell from its existence whether the table was saved.
    void SetUp() override
    {
        GridServices::SetUp();
        groupFile = dir.filePath(QStringLiteral("Desk_Lamps.plpf"));
        places.GroupsFile = dir.filePath(QStringLiteral("groups.plgf"));
        GridModel& groups = grid("GroupsGrid");
        SetGroupsGrid(groups);
        groups.setCell(
            0, 1, QStringLiteral("fname:") + dir.filePath(QStringLiteral("Other.plpf")) + QLatin1Char('|'));
        groups.setCell(1, 1, QStringLiteral("Other"));
        groups.setCell(2, 1, QStringLiteral("4"));
        groups.addRow();
        groups.setCell(0, 2, QStringLiteral("fname:") + groupFile + QLatin1Char('|'));
        groups.setCell(1, 2, QStringLiteral("Desk Lamps"));
        groups.setCell(2, 2, QStringLiteral("3"));
        places.SelectedGroupData =
            QStringLiteral("fname:") + groupFile + QStringLiteral("|groupname:Desk Lamps|");
    }

    // Row 1 already exists as SetGrid's blank row, so only later rows are added. With rows set to
    // 0, the blank row is left as it is.
    void fillFavorites(int rows)
    {
        GridModel& favs = grid("FavsGrid");
        for (int r = 1; r <= rows; ++r) {
            if (r > 1)
                favs.addRow();
            // Each favorite gets a distinct pId key, a phrase, a numbered title and a box.
            favs.setCell(0, r, QStringLiteral("<Z>pId:%1|</Z>").arg(r));
            favs.setCell(1, r, QStringLiteral("lamp"));
            favs.setCell(2, r, QStringLiteral("Lamp %1").arg(r));
            favs.addCheckBox(r);
        }
    }

    QString groupFile;
};

TEST_F(SaveFavoritesTest, ChangedCountIsWrittenToTheGroupsTable)
{
    fillFavorites(2);
    EXPECT_EQ(SaveFavorites(places, grid("FavsGrid"), grid("GroupsGrid")), QString());

    EXPECT_EQ(readFile(groupFile), GridTextFile::toBytes(grid("FavsGrid")));
    // Two favorites against a Total of 3 changes Desk Lamps' Total to "2", while Other's 4 is
    // untouched.
    EXPECT_EQ(grid("GroupsGrid").cell(2, 2), QStringLiteral("2"));
    EXPECT_EQ(grid("GroupsGrid").cell(2, 1), QStringLiteral("4"));
    GridModel reread;
    // The groups table is written to disk as well and reads back with the new Total.
    ASSERT_EQ(GridTextFile::loadFromFile(reread, places.GroupsFile), QString());
    EXPECT_EQ(reread.cell(2, 2), QStringLiteral("2"));
    EXPECT_EQ(reread.cell(1, 2), QStringLiteral("Desk Lamps"));
}

TEST_F(SaveFavoritesTest, AFilteredGroupKeepsEveryRowAndItsCount)
{
    fillFavorites(3);
    GridModel& favs = grid("FavsGrid");
    TFilterData onlyTwo;
    onlyTwo.Column = 2;
    // "*2*" matches only "Lamp 2", leaving the title row plus one data row.
    onlyTwo.Condition = QStringLiteral("*2*");
    favs.addFilter(onlyTwo);
    favs.applyFilter();
    ASSERT_EQ(favs.rowCount(), 2);
    EXPECT_EQ(SaveFavorites(places, favs, grid("GroupsGrid")), QString());
    // The file holds all three favorites, so the count equals the stored Total of 3 and the groups
    // table is not rewritten.
    EXPECT_FALSE(QFile::exists(places.GroupsFile)) << "the count stays 3";
    GridModel reread;
    ASSERT_EQ(GridTextFile::loadFromFile(reread, groupFile), QString());
    // Four rows read back: the title row plus every favorite, including the two the filter hid.
    ASSERT_EQ(reread.rowCount(), 4);
    EXPECT_EQ(reread.cell(2, 3), QStringLiteral("Lamp 3"));
}

TEST_F(SaveFavoritesTest, UnchangedCountWritesTheGroupFileOnly)
{
    // Three favorites match the stored Total of 3, so only the group's own file is written.
    fillFavorites(3);
    EXPECT_EQ(SaveFavorites(places, grid("FavsGrid"), grid("GroupsGrid")), QString());
    EXPECT_TRUE(QFile::exists(groupFile));
    EXPECT_FALSE(QFile::exists(places.GroupsFile));
}

TEST_F(SaveFavoritesTest, NothingIsWrittenWithoutAnOpenGroup)
{
    places.SelectedGroupData.clear();
    fillFavorites(2);
    EXPECT_EQ(SaveFavorites(places, grid("FavsGrid"), grid("GroupsGrid")), QString());
    // The whole temporary folder is checked, so neither a group file nor the groups file may
    // appear.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Deleted favorites must not come back: an emptied open group is written empty, Total "0".
TEST_F(SaveFavoritesTest, EmptiedGroupIsWrittenEmpty)
{
    // Zero favorites leaves just the blank row. It must be written so that deleted rows do not
    // reload from the old file.
    fillFavorites(0);
    EXPECT_EQ(SaveFavorites(places, grid("FavsGrid"), grid("GroupsGrid")), QString());
    GridModel reread;
    ASSERT_EQ(GridTextFile::loadFromFile(reread, groupFile), QString());
    EXPECT_LE(reread.rowCount(), 2);
    EXPECT_TRUE(reread.cell(1, 1).isEmpty());
    EXPECT_EQ(grid("GroupsGrid").cell(2, 2), QStringLiteral("0"));
    // 0 differs from the stored 3, so the groups table is rewritten.
    EXPECT_TRUE(QFile::exists(places.GroupsFile));
}

// Rows a filter hides are favorites too: the file and the Total count them.
TEST_F(SaveFavoritesTest, FilteredGroupIsWrittenWithEveryRow)
{
    fillFavorites(4);
    GridModel& favs = grid("FavsGrid");
    // Only row 3 is titled "Desk", so the exact-match filter leaves one visible data row.
    favs.setCell(2, 3, QStringLiteral("Desk"));
    TFilterData entry;
    entry.Column = 2;
    entry.Condition = QStringLiteral("Desk");
    favs.addFilter(entry);
    favs.applyFilter();
    ASSERT_EQ(favs.rowCount(), 2);

    EXPECT_EQ(SaveFavorites(places, favs, grid("GroupsGrid")), QString());
    GridModel reread;
    ASSERT_EQ(GridTextFile::loadFromFile(reread, groupFile), QString());
    // Five rows: the title row plus all four favorites, even though three were filtered out.
    EXPECT_EQ(reread.rowCount(), 5);
    EXPECT_EQ(grid("GroupsGrid").cell(2, 2), QStringLiteral("4"));
    EXPECT_EQ(favs.rowCount(), 2); // the filter stays applied
}

TEST_F(SaveFavoritesTest, TotalThatIsNotANumberOrAGroupNotListedLeavesTheTableAlone)
{
    fillFavorites(2);
    // A Total that does not parse as a number leaves the table unchanged even though the count of
    // 2 differs.
    grid("GroupsGrid").setCell(2, 2, QStringLiteral("three"));
    EXPECT_EQ(SaveFavorites(places, grid("FavsGrid"), grid("GroupsGrid")), QString());
    EXPECT_TRUE(QFile::exists(groupFile));
    EXPECT_FALSE(QFile::exists(places.GroupsFile));
    EXPECT_EQ(grid("GroupsGrid").cell(2, 2), QStringLiteral("three"));

    // Names compare with case.
    grid("GroupsGrid").setCell(2, 2, QStringLiteral("3"));
    // The lower-case name does not match "Desk Lamps", so no table row is found and the groups
    // file stays absent.
    places.SelectedGroupData =
        QStringLiteral("fname:") + groupFile + QStringLiteral("|groupname:desk lamps|");
    EXPECT_EQ(SaveFavorites(places, grid("FavsGrid"), grid("GroupsGrid")), QString());
    EXPECT_FALSE(QFile::exists(places.GroupsFile));
}

TEST_F(SaveFavoritesTest, FailedSaveIsReportedAndWritesNothingMore)
{
    fillFavorites(2);
    // The folder does not exist, so writing the group file fails.
    const QString unwritable = dir.filePath(QStringLiteral("no-such-folder/Desk_Lamps.plpf"));
    places.SelectedGroupData =
        QStringLiteral("fname:") + unwritable + QStringLiteral("|groupname:Desk Lamps|");
    EXPECT_FALSE(SaveFavorites(places, grid("FavsGrid"), grid("GroupsGrid")).isEmpty());
    EXPECT_FALSE(QFile::exists(places.GroupsFile));
    // After the failure, the table keeps its old Total and is not saved.
    EXPECT_EQ(grid("GroupsGrid").cell(2, 2), QStringLiteral("3"));
}

TEST(GroupData, ValuesAfterTheirKeys)
{
    // Each value runs from its key to the bar that ends it, and a key that is absent gives an
    // empty string.
    const QString data = QStringLiteral("fname:/f/Desk_Lamps.plpf|groupname:Desk Lamps|");
    EXPECT_EQ(GroupDataValue(data, QStringLiteral("fname:")), QStringLiteral("/f/Desk_Lamps.plpf"));
    EXPECT_EQ(GroupDataValue(data, QStringLiteral("groupname:")), QStringLiteral("Desk Lamps"));
    EXPECT_EQ(GroupDataValue(data, QStringLiteral("other:")), QString());
    // Without a closing bar, the value runs to the end of the text.
    EXPECT_EQ(GroupDataValue(QStringLiteral("groupname:Tail"), QStringLiteral("groupname:")),
              QStringLiteral("Tail"));
}

TEST(GroupData, PathsWithBarsComeBackWhole)
{
    const struct {
        const char* path;
    } cases[] = {{"/home/a|b/Pelorin/Favorites/G.plpf"},
                 {"/x|/y|z|/G.plpf"},
                 {"|/lead/G.plpf"},
                 {"/end|"},
                 {"/with:colon|fname:x/G.plpf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        const QString record = QStringLiteral("fname:") + path + QStringLiteral("|groupname:Desk Lamps|");
        EXPECT_EQ(GroupDataValue(record, QStringLiteral("fname:")), path);
        EXPECT_EQ(GroupDataValue(record, QStringLiteral("groupname:")), QStringLiteral("Desk Lamps"));
        // A groups table entry holds the path alone.
        EXPECT_EQ(
            GroupDataValue(QStringLiteral("fname:") + path + QStringLiteral("|"), QStringLiteral("fname:")),
            path);
    }

    // Generated paths and names, each written into a record and read back.
    std::mt19937 random(43);
    // The path characters include both separators, a colon and a non-ASCII letter, to stress where
    // a value ends.
    const QString pathChars = QStringLiteral("ab/|:_ .-\u00e9");
    const QString nameChars = QStringLiteral("AZaz09 -");
    const auto pick = [&random](const QString& from, int n) {
        QString out;
        for (int i = 0; i < n; ++i)
            out += from.at(int(random() % unsigned(from.size())));
        return out;
    };
    for (int i = 0; i < 2000; ++i) {
        // Path length is 0 to 29, so empty paths are tried too.
        const QString path = pick(pathChars, int(random() % 30));
        // Names are 1 to 12 characters and never contain a bar or a colon.
        const QString name = pick(nameChars, 1 + int(random() % 12));
        SCOPED_TRACE(path.toStdString() + " / " + name.toStdString());
        const QString record =
            QStringLiteral("fname:") + path + QStringLiteral("|groupname:") + name + QStringLiteral("|");
        // ASSERT stops at the first failing case, so one fault does not flood the output with 2000
        // reports.
        ASSERT_EQ(GroupDataValue(record, QStringLiteral("fname:")), path);
        ASSERT_EQ(GroupDataValue(record, QStringLiteral("groupname:")), name);
        ASSERT_EQ(
            GroupDataValue(QStringLiteral("fname:") + path + QStringLiteral("|"), QStringLiteral("fname:")),
            path);
    }
}

} // namespace
