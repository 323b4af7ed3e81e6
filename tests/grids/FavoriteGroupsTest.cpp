// The favorite groups without a window: names, group files, the open group, sending, moving and
// copying favorites and project loads.
#include "grids/FavoriteGroups.h"
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/SaveFile.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder as FavsDir, with groups.plgf inside it, and three grids:
// data holds rows to send, favs holds the open group's rows, and groups is the group table. In
// that table column 0 holds the "fname:<path>|" record, column 1 the name and column 2 the Total,
// as the checks below read them.
class FavoriteGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        // The trailing slash matters: every expected path below is built by appending a bare file
        // name to FavsDir.
        places.FavsDir = dir.path() + QLatin1Char('/');
        places.GroupsFile = places.FavsDir + QStringLiteral("groups.plgf");
        // Clearing here and again in TearDown keeps a stop requested by one test from reaching the
        // next.
        testRunControl().clearStop();
        // data and favs get different names, DataGrid and FavsGrid, before RebuildGridEmpty gives
        // each its empty layout.
        for (GridModel* g : {&data, &favs})
            g->setName(g == &data ? QStringLiteral("DataGrid") : QStringLiteral("FavsGrid"));
        RebuildGridEmpty(data);
        RebuildGridEmpty(favs);
        // An empty group table has two rows: the header and one blank row that the first AddGroup
        // fills. Two added groups therefore make three rows, and deleting the last group brings
        // the table back to two.
        SetGroupsGrid(groups);
    }
    void TearDown() override
    {
        testRunControl().clearStop();
        // Undoes FillDefaultTables from SetUp, so every test starts from freshly filled tables.
        FreeDefaultTables();
    }

    // Adds groups by name; returns nothing, fails the test on an error.
    void addGroups(const QStringList& names)
    {
        // ASSERT_EQ inside a helper returns only from the helper. A failed add stops the loop, but
        // the calling test carries on. An empty string from AddGroup means success.
        for (const QString& n : names)
            ASSERT_EQ(AddGroup(places, groups, n), QString());
    }

    // n favorites in favs with Product IDs "P<first>".., then the open group written.
    void fillOpenGroup(int row, int n, int first = 1)
    {
        // Opening the row first makes it the open group, so SaveFavorites writes the appended rows
        // to that group's file and updates its Total. A second call with another row switches the
        // open group.
        ASSERT_EQ(OpenGroup(places, favs, groups, row), QString());
        QList<FavoriteRow> rows;
        for (int i = 0; i < n; ++i)
            rows << favoriteRow(first + i);
        AppendFavorites(favs, rows);
        ASSERT_EQ(SaveFavorites(places, favs, groups), QString());
    }

    FavoriteRow favoriteRow(int id) const
    {
        // One empty cell per favs column, so the row matches the grid's layout before the named
        // columns are filled.
        FavoriteRow row;
        for (int c = 0; c < favs.columnCount(); ++c)
            row << QString();
        // Column 0 holds the tagged record, which carries the id twice. With id 3 the row gets
        // Title "Lamp 3" and Product ID "P3".
        row[0] = QStringLiteral("<Z>pLink:https://x/%1|pId:%1|</Z>").arg(id);
        row[GetColIndex(favs, QStringLiteral("Search Phrase"))] = QStringLiteral("lamp");
        row[GetColIndex(favs, QStringLiteral("Title"))] = QStringLiteral("Lamp %1").arg(id);
        row[GetColIndex(favs, QStringLiteral("Product ID"))] = QStringLiteral("P%1").arg(id);
        return row;
    }

    // The Product IDs of a group file, in order.
    QStringList idsInFile(const QString& file) const
    {
        // A separate grid laid out as FavsGrid, so reading a file never touches favs or the open
        // group.
        GridModel g(1, 0);
        g.setName(QStringLiteral("FavsGrid"));
        DoSetGrid(g, GridLayoutItems(QStringLiteral("FavsGrid")));
        // A missing file yields the single marker "<no file>" rather than an empty list. A test
        // that expects an existing but empty file therefore fails distinctly when the file was
        // never written.
        if (!QFile::exists(file))
            return {QStringLiteral("<no file>")};
        EXPECT_EQ(GridTextFile::loadFromFile(g, file), QString());
        QStringList ids;
        const int col = GetColIndex(g, QStringLiteral("Product ID"));
        // Row 0 is the header. Rows with an empty Product ID, such as the blank row of an empty
        // grid, are skipped.
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cell(col, r).isEmpty())
                ids << g.cell(col, r);
        return ids;
    }

    // Reads the same column from a grid in memory, so a grid and its file can be compared id for
    // id and in the same order.
    QStringList idsIn(const GridModel& g) const
    {
        QStringList ids;
        const int col = GetColIndex(g, QStringLiteral("Product ID"));
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cell(col, r).isEmpty())
                ids << g.cell(col, r);
        return ids;
    }

    // The groups file as read back: name and Total per row.
    QStringList groupsOnDisk() const
    {
        // Reads the groups file into a fresh table, so the checks see what was written rather than
        // the groups grid in memory. A group "A" holding two favorites shows as "A=2".
        GridModel g(1, 0);
        SetGroupsGrid(g);
        EXPECT_EQ(GridTextFile::loadFromFile(g, places.GroupsFile), QString());
        QStringList out;
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cell(1, r).isEmpty())
                out << g.cell(1, r) + QLatin1Char('=') + g.cell(2, r);
        return out;
    }

    // Only ticks: rows not listed keep their state. Row numbers count the header as row 0, so the
    // first favorite is row 1.
    void tick(GridModel& g, const QList<int>& rows)
    {
        for (int r : rows)
            g.setCheckBoxState(r, true);
    }

    // Destroyed with the fixture, which removes the folder and every group file written into it.
    QTemporaryDir dir;
    FavoritePlaces places;
    // Each grid starts with one column and no rows; SetUp gives each one its layout.
    GridModel data{1, 0};
    GridModel favs{1, 0};
    GridModel groups{1, 0};
};

// The names are checked against a table that already holds "Desk Lamps". Blanks around a name are
// trimmed before any rule applies, and spaces inside a name are allowed. A non-ASCII letter gets
// the same message as punctuation, and the duplicate check ignores case.
TEST_F(FavoriteGroups, NameRules)
{
    addGroups({QStringLiteral("Desk Lamps")});
    struct Case {
        const char* typed;
        const char* warning; // "" = accepted
    } const cases[] = {
        {"  Garden-Tools 2 ", ""},
        {"   ", "Enter a group name"},
        {"Lamps!", "The group name can only contain letters, numbers, and the dash \"-\" symbol."},
        {"Lamps_big", "The group name can only contain letters, numbers, and the dash \"-\" symbol."},
        {"L\u00e4mpchen", "The group name can only contain letters, numbers, and the dash \"-\" symbol."},
        {"desk LAMPS", "That group name already exists. Please enter a different group name."},
        {" Desk Lamps ", "That group name already exists. Please enter a different group name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // An empty warning means the name is accepted.
        EXPECT_EQ(GroupNameProblem(groups, QString::fromUtf8(c.typed)), QString::fromUtf8(c.warning));
    }
}

// The length limit is tried at 1, at the limit, one past it and far past it. Each accepted name
// must still give a group file that can be written and read back.
TEST_F(FavoriteGroups, LongNamesAreRefusedBeforeTheirFileNameBreaks)
{
    for (const int length : {1, MaxGroupNameLength, MaxGroupNameLength + 1, 300}) {
        SCOPED_TRACE(length);
        // The two leading blanks are trimmed off before the length is counted, so
        // MaxGroupNameLength letters plus two blanks is still accepted.
        const QString name(length, QLatin1Char('n'));
        const bool accepted = length <= MaxGroupNameLength;
        EXPECT_EQ(GroupNameProblem(groups, QStringLiteral("  ") + name).isEmpty(), accepted);
        if (!accepted)
            continue;
        // An accepted name makes a group that favorites can be sent to.
        int row = 0;
        // AddGroup reports the new group's row through the pointer, which is used to send to the
        // group without opening it.
        ASSERT_EQ(AddGroup(places, groups, name, &row), QString());
        // AppendToGroup writes the group's file even though the group is not open.
        ASSERT_EQ(AppendToGroup(places, groups, row, {favoriteRow(length)}), QString());
        EXPECT_EQ(idsInFile(GroupFileName(places, name)), QStringList{QStringLiteral("P%1").arg(length)});
    }
    // Without leading blanks, a name one past the limit gets the length message, which names 100
    // characters.
    EXPECT_EQ(GroupNameProblem(groups, QString(MaxGroupNameLength + 1, QLatin1Char('n'))),
              QStringLiteral("The group name can be at most 100 characters long."));
}

// Adding a group writes only the groups file. The name is stored trimmed, and column 0 records the
// path the group will use, with the blank in the name turned into an underscore. No group file
// exists until favorites are saved to it.
TEST_F(FavoriteGroups, AddKeepsTheNameTrimmedAndMakesNoFile)
{
    // Opening row 1 of a table that has no group yet returns no warning.
    ASSERT_EQ(OpenGroup(places, favs, groups, 1), QString()); // nothing to open yet
    addGroups({QStringLiteral("  Desk Lamps "), QStringLiteral("Garden")});
    EXPECT_EQ(groups.rowCount(), 3);
    EXPECT_EQ(groups.cell(1, 1), QStringLiteral("Desk Lamps"));
    // The record is "fname:" + path + "|", so "Desk Lamps" maps to Desk_Lamps.plpf in FavsDir.
    EXPECT_EQ(groups.cell(0, 1),
              QStringLiteral("fname:") + places.FavsDir + QStringLiteral("Desk_Lamps.plpf|"));
    EXPECT_EQ(groups.cell(2, 2), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(places.FavsDir + QStringLiteral("Desk_Lamps.plpf")));
    // Adding a group does not open it.
    EXPECT_TRUE(places.SelectedGroupData.isEmpty());
    EXPECT_EQ(groupsOnDisk(), (QStringList{QStringLiteral("Desk Lamps=0"), QStringLiteral("Garden=0")}));
}

// Switching to a group whose file does not exist yet gives an empty favs grid without a warning.
// The next save creates that group's file and leaves the first group's three favorites where they
// were.
TEST_F(FavoriteGroups, OpeningAGroupWithoutFileShowsAnEmptyGridAndLaterSavesGoThere)
{
    addGroups({QStringLiteral("Desk Lamps"), QStringLiteral("Garden")});
    fillOpenGroup(1, 3);
    ASSERT_EQ(OpenGroup(places, favs, groups, 2), QString());
    EXPECT_EQ(FavoriteCount(favs), 0);
    EXPECT_EQ(OpenGroupName(places), QStringLiteral("Garden"));
    AppendFavorites(favs, {favoriteRow(9)});
    ASSERT_EQ(SaveFavorites(places, favs, groups), QString());
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("Garden.plpf")), QStringList{QStringLiteral("P9")});
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("Desk_Lamps.plpf")).size(), 3);
}

// RenameGroup renames the file on disk. When the renamed group is the open one, the open group's
// name and file follow it. The Total keeps its count, as "Lamps=2" shows.
TEST_F(FavoriteGroups, RenameMovesTheFileAndTheOpenGroupAlong)
{
    addGroups({QStringLiteral("Desk Lamps"), QStringLiteral("Garden")});
    fillOpenGroup(1, 2);
    ASSERT_EQ(RenameGroup(places, groups, 1, QStringLiteral("Lamps")), QString());
    EXPECT_FALSE(QFile::exists(places.FavsDir + QStringLiteral("Desk_Lamps.plpf")));
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("Lamps.plpf")).size(), 2);
    EXPECT_EQ(OpenGroupName(places), QStringLiteral("Lamps"));
    EXPECT_EQ(OpenGroupFile(places), places.FavsDir + QStringLiteral("Lamps.plpf"));
    EXPECT_EQ(groupsOnDisk(), (QStringList{QStringLiteral("Lamps=2"), QStringLiteral("Garden=0")}));

    // A later save of the open group goes to the new file and never brings the old one back.
    AppendFavorites(favs, {favoriteRow(7)});
    ASSERT_EQ(SaveFavorites(places, favs, groups), QString());
    EXPECT_FALSE(QFile::exists(places.FavsDir + QStringLiteral("Desk_Lamps.plpf")));
    // The save updates row 1's Total: 2 before, plus 1 appended, gives 3.
    EXPECT_EQ(groups.cell(2, 1), QStringLiteral("3"));

    // Renaming another group leaves the open group alone.
    ASSERT_EQ(RenameGroup(places, groups, 2, QStringLiteral("Yard")), QString());
    // Renaming row 2 touches only that row; the open group is unchanged.
    EXPECT_EQ(OpenGroupName(places), QStringLiteral("Lamps"));
}

// When the new file name is already taken, RenameGroup returns a message and nothing changes: the
// table name, the open group, and the old file with its two favorites all stay as they were.
TEST_F(FavoriteGroups, FailedRenameIsReportedAndKeepsTheOldName)
{
    addGroups({QStringLiteral("Desk Lamps")});
    fillOpenGroup(1, 2);
    // A stray file in the way of the new name.
    QFile stray(places.FavsDir + QStringLiteral("Lamps.plpf"));
    // An empty file is enough to block the new name Lamps.plpf.
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    EXPECT_FALSE(RenameGroup(places, groups, 1, QStringLiteral("Lamps")).isEmpty());
    EXPECT_EQ(groups.cell(1, 1), QStringLiteral("Desk Lamps"));
    EXPECT_EQ(OpenGroupName(places), QStringLiteral("Desk Lamps"));
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("Desk_Lamps.plpf")).size(), 2);
}

// A is filled last (fillOpenGroup(1, 1, 5) after filling B), so A is open with the single favorite
// P5 while B's file holds two.
TEST_F(FavoriteGroups, DeleteClosesOnlyTheOpenGroup)
{
    addGroups({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    fillOpenGroup(2, 2);
    fillOpenGroup(1, 1, 5);
    // Starts true, so the first check shows that DeleteGroup really writes false when the deleted
    // group is not open.
    bool closed = true;

    // Another group: the open one stays open.
    ASSERT_EQ(DeleteGroup(places, groups, 2, &closed), QString());
    // B was not open, so closed is false and A stays open.
    EXPECT_FALSE(closed);
    EXPECT_FALSE(QFile::exists(places.FavsDir + QStringLiteral("B.plpf")));
    EXPECT_EQ(OpenGroupName(places), QStringLiteral("A"));
    EXPECT_EQ(groupsOnDisk(), (QStringList{QStringLiteral("A=1"), QStringLiteral("C=0")}));

    // The open group: closed, and a later save writes nothing back.
    ASSERT_EQ(DeleteGroup(places, groups, 1, &closed), QString());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(places.SelectedGroupData.isEmpty());
    // After closing, SaveFavorites has no open group to write to. It still returns success and
    // does not recreate A.plpf.
    ASSERT_EQ(SaveFavorites(places, favs, groups), QString());
    EXPECT_FALSE(QFile::exists(places.FavsDir + QStringLiteral("A.plpf")));

    // The last group: the table is rebuilt empty and written with no group.
    ASSERT_EQ(DeleteGroup(places, groups, 1, &closed), QString());
    // Deleting the only remaining group (C, now on row 1) leaves the two-row empty table and a
    // groups file with no group in it.
    EXPECT_EQ(groups.rowCount(), 2);
    EXPECT_FALSE(GroupsGridHasGroup(groups));
    EXPECT_TRUE(groupsOnDisk().isEmpty());
}

// With "|" in the folder path, the open group's file must come back whole rather than cut at the
// bar. The save must go to the group's own file, and no stray file may appear beside "a|b" in the
// temporary folder.
TEST_F(FavoriteGroups, ADataFolderWithABarKeepsTheOpenGroupsFileWhole)
{
    // A home folder such as "/home/a|b": the open group's record holds "|" inside its path.
    const QString home = dir.filePath(QStringLiteral("a|b"));
    // Both paths are redirected before any group is added, so every record in this test carries
    // the bar.
    places.FavsDir = home + QStringLiteral("/Favorites/");
    places.GroupsFile = places.FavsDir + QStringLiteral("groups.plgf");
    ASSERT_TRUE(QDir().mkpath(places.FavsDir));
    addGroups({QStringLiteral("Desk Lamps")});
    fillOpenGroup(1, 3);
    const QString own = places.FavsDir + QStringLiteral("Desk_Lamps.plpf");
    EXPECT_EQ(OpenGroupFile(places), own);
    EXPECT_EQ(OpenGroupName(places), QStringLiteral("Desk Lamps"));
    // GroupEntryProblem finds nothing wrong with row 1's record.
    EXPECT_EQ(GroupEntryProblem(places, groups, 1), QString());

    // A deleted favorite leaves the group's own file, and nothing is written beside the folder.
    tick(favs, {2});
    QList<quint64> ids;
    // TickedFavorites fills ids with quint64 identities of the ticked rows, and DeleteRowsById
    // removes the rows with those identities.
    TickedFavorites(favs, &ids);
    DeleteRowsById(favs, ids);
    ASSERT_EQ(SaveFavorites(places, favs, groups), QString());
    EXPECT_EQ(idsInFile(own), (QStringList{QStringLiteral("P1"), QStringLiteral("P3")}));
    // Only "a|b" exists in the temporary folder, so nothing was written to a path cut off at the
    // bar.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("a|b")});
    EXPECT_EQ(groupsOnDisk(), QStringList{QStringLiteral("Desk Lamps=2")});

    // The next opening reads it back without a warning.
    ASSERT_EQ(ReloadGroupsFile(places, groups), QString());
    // The groups file is reloaded from disk first, so this open goes through the record as it was
    // written, not the one in memory.
    EXPECT_EQ(OpenGroup(places, favs, groups, 1), QString());
    EXPECT_EQ(idsIn(favs), (QStringList{QStringLiteral("P1"), QStringLiteral("P3")}));
}

// ClearOpenGroup acts on the open group A, found through places, not on the row selected in the
// table. A's file is removed and its Total set to 0, while B keeps its two favorites.
TEST_F(FavoriteGroups, ClearEmptiesTheOpenGroupNotAnother)
{
    addGroups({QStringLiteral("A"), QStringLiteral("B")});
    fillOpenGroup(2, 2);
    fillOpenGroup(1, 3);
    groups.selectRow(2); // the table's selection is not what Clear acts on
    ASSERT_EQ(ClearOpenGroup(places, favs, groups), QString());
    EXPECT_FALSE(QFile::exists(places.FavsDir + QStringLiteral("A.plpf")));
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("B.plpf")).size(), 2);
    EXPECT_EQ(groupsOnDisk(), (QStringList{QStringLiteral("A=0"), QStringLiteral("B=2")}));
    EXPECT_EQ(FavoriteCount(favs), 0);
    ASSERT_EQ(OpenGroup(places, favs, groups, 1), QString());
    EXPECT_EQ(FavoriteCount(favs), 0);
    // TotalProducts sums the Total column: 0 for A plus 2 for B.
    EXPECT_EQ(TotalProducts(groups), 2);
}

// A record pointing into a folder that no longer exists is resolved by file name inside FavsDir.
// The group opens with its two favorites from there, and saving never creates the old path.
TEST_F(FavoriteGroups, GroupFilesOfAMovedDataFolderAreFoundInFavsDir)
{
    addGroups({QStringLiteral("A")});
    fillOpenGroup(1, 2);
    groups.setCell(0, 1, QStringLiteral("fname:/no/such/old/home/favorites/A.plpf|"));
    EXPECT_EQ(GroupFileOfRow(places, groups, 1), places.FavsDir + QStringLiteral("A.plpf"));
    ASSERT_EQ(OpenGroup(places, favs, groups, 1), QString());
    EXPECT_EQ(FavoriteCount(favs), 2);
    ASSERT_EQ(SaveFavorites(places, favs, groups), QString());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/no/such/old/home/favorites/A.plpf")));
}

// A record naming the group's own file name directly inside OldFavsDir is rewritten to FavsDir
// without a warning, and the rewrite reaches the groups file. Every other record also opens the
// group from FavsDir, but with a warning, and the record is left as it was. No file under the old
// folder or elsewhere is ever changed.
TEST_F(FavoriteGroups, EntriesOfTheCarriedOverFolderAreRewrittenOnceAndQuietly)
{
    QTemporaryDir oldHome;
    QTemporaryDir outside;
    const QString oldFavs = oldHome.path() + QStringLiteral("/Pelorin2/favorites/");
    const QString oldOwn = oldFavs + QStringLiteral("My_Lamps.plpf");
    const QString own = places.FavsDir + QStringLiteral("My_Lamps.plpf");
    // Every planted file gets this content, and the loop at the end checks that each one still has
    // it, byte for byte.
    const QByteArray content("the older installation's copy");
    const QString others[] = {oldFavs + QStringLiteral("Garden.plpf"),
                              oldFavs + QStringLiteral("sub/My_Lamps.plpf"),
                              outside.path() + QStringLiteral("/My_Lamps.plpf")};
    // Creates the old own file and the three look-alikes, together with their folders.
    for (const QString& file : QStringList{oldOwn} + QStringList(std::begin(others), std::end(others))) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_EQ(SaveFile::write(file, content), QString());
    }
    addGroups({QStringLiteral("My Lamps")});
    fillOpenGroup(1, 2);
    struct Case {
        const char* label;
        QString entry;
        bool oldFolderKnown;
        bool rewritten;
    } const cases[] = {
        {"its file name in the old folder", oldOwn, true, true},
        {"the same through a parent step", oldFavs + QStringLiteral("../favorites/My_Lamps.plpf"), true,
         true},
        {"another file in the old folder", others[0], true, false},
        {"its file name in a subfolder of the old folder", others[1], true, false},
        {"its file name in another folder", others[2], true, false},
        {"no older installation", oldOwn, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // With OldFavsDir empty, even the exact old path is not rewritten, as the last case shows.
        places.OldFavsDir = c.oldFolderKnown ? oldFavs : QString();
        // Clearing the open group makes each case open row 1 afresh instead of reusing the
        // previous case's open group.
        places.SelectedGroupData.clear();
        const QString entry = QStringLiteral("fname:") + c.entry + QLatin1Char('|');
        groups.setCell(0, 1, entry);
        // The record is saved so that the rewrite can be seen both in the table and in the groups
        // file read back.
        ASSERT_EQ(SaveGroupsFile(places, groups), QString());

        const QString warning = OpenGroup(places, favs, groups, 1);
        // An empty warning and a rewritten record go together. The parent-step case counts as the
        // same file, because "../favorites" leads back into the old folder.
        EXPECT_EQ(warning.isEmpty(), c.rewritten) << warning.toStdString();
        EXPECT_EQ(FavoriteCount(favs), 2);
        // Whatever the record says, the group opens from its own file in FavsDir.
        EXPECT_EQ(OpenGroupFile(places), own);
        const QString expected = c.rewritten ? QStringLiteral("fname:") + own + QLatin1Char('|') : entry;
        EXPECT_EQ(groups.cell(0, 1), expected);
        GridModel onDisk(1, 0);
        ASSERT_EQ(ReloadGroupsFile(places, onDisk), QString());
        EXPECT_EQ(onDisk.cell(0, 1), expected);
        // The Total read back stays 2 after the open.
        EXPECT_EQ(onDisk.cell(2, 1), QStringLiteral("2"));
        // Once rewritten, the next open is quiet as well; other entries keep warning.
        EXPECT_EQ(OpenGroup(places, favs, groups, 1).isEmpty(), c.rewritten);
        for (const QString& file : QStringList{oldOwn} + QStringList(std::begin(others), std::end(others)))
            EXPECT_EQ(readFile(file), content) << file.toStdString();
    }
}

// Each case names a file other than the group's own file in FavsDir, either through the record or
// through the name. Each case gets a warning, and the named file is never changed, deleted or
// moved aside by open, send, clear or delete. A name containing "../" does not open at all; the
// other three cases open from FavsDir/A.plpf.
TEST_F(FavoriteGroups, EntriesNamingAnotherFileNeverTouchIt)
{
    QTemporaryDir outside;
    // The last part of the outside folder's path. Both temporary folders are created under the
    // system temporary folder, so "../" plus this name reaches the outside folder from FavsDir.
    const QString outsideName = QFileInfo(outside.path()).fileName();
    const QString victim = outside.path() + QStringLiteral("/victim.plpf");
    const QString viaParent =
        places.FavsDir + QStringLiteral("../") + outsideName + QStringLiteral("/victim.plpf");
    const QByteArray content("not a group file, and not ours");
    struct Case {
        const char* label;
        QString name;
        QString entry;  // the path the groups table names
        QString target; // the file that must stay as it is
        bool opens;     // the group opens from its own file
    } const cases[] = {
        {"a path outside the folder", QStringLiteral("A"), victim, victim, true},
        {"a path through the parent folder", QStringLiteral("A"), viaParent, victim, true},
        {"another group's file", QStringLiteral("A"), places.FavsDir + QStringLiteral("B.plpf"),
         places.FavsDir + QStringLiteral("B.plpf"), true},
        {"a name that leaves the folder", QStringLiteral("../") + outsideName + QStringLiteral("/victim"),
         viaParent, victim, false},
    };
    // One ticked row in data, with Product ID 7, is what SendToGroups sends in every case.
    data.addCheckBox(1);
    data.setCell(0, 1, QStringLiteral("<Z>pId:7|</Z>"));
    InsertToGrid(data, QStringLiteral("7"), QStringLiteral("Product ID"), 1);
    tick(data, {1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        places.SelectedGroupData.clear();
        // The table is rebuilt and A.plpf removed, so each case starts without any group file left
        // from the case before.
        SetGroupsGrid(groups);
        QFile::remove(places.FavsDir + QStringLiteral("A.plpf"));
        addGroups({QStringLiteral("A"), QStringLiteral("B")});
        // Only row 1's record and name are overwritten after adding, so B's row stays normal.
        groups.setCell(0, 1, QStringLiteral("fname:") + c.entry + QLatin1Char('|'));
        groups.setCell(1, 1, c.name);
        // The target gets known content; in the "another group's file" case the target is B.plpf
        // itself.
        ASSERT_EQ(SaveFile::write(c.target, content), QString());
        // Checked after every action: the target's content is unchanged, the outside folder holds
        // only victim.plpf (hidden files included), and nothing in FavsDir was moved aside as
        // damaged.
        auto untouched = [&] {
            EXPECT_EQ(readFile(c.target), content);
            EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("victim.plpf")});
            EXPECT_TRUE(QDir(places.FavsDir).entryList({QStringLiteral("*damaged*")}).isEmpty());
        };

        const QString warning = OpenGroup(places, favs, groups, 1);
        // Every case warns, whether or not the group then opens.
        EXPECT_TRUE(warning.startsWith(QStringLiteral("The favorite group "))) << warning.toStdString();
        // The open group's name is empty exactly when the group did not open.
        EXPECT_EQ(OpenGroupName(places).isEmpty(), !c.opens);
        untouched();

        SendToGroups(places, data, favs, groups, {1});
        untouched();
        if (c.opens) {
            // Sending to row 1 writes only to A.plpf in FavsDir, carrying the id 7 as it was
            // inserted into data.
            EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("A.plpf")), QStringList{QStringLiteral("7")});
        }

        ClearOpenGroup(places, favs, groups);
        untouched();
        // DeleteGroup removes A's own file but leaves the target alone.
        ASSERT_EQ(DeleteGroup(places, groups, 1), QString());
        untouched();
        EXPECT_FALSE(QFile::exists(places.FavsDir + QStringLiteral("A.plpf")));
    }
}

// Data rows 1, 3 and 4 are ticked and sent to groups A and B, while B is open with the single
// favorite P50. A gets a file with 3 rows, B's file and favs grow to 4, and C stays empty. Each
// sent row gets notGivenText where data has no value, keeps its record in column 0, and arrives
// with an unticked check box.
TEST_F(FavoriteGroups, SendingBestSellersRowsToTwoGroups)
{
    addGroups({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // B becomes the open group, so the send must update favs as well as B's file.
    fillOpenGroup(2, 1, 50);
    for (int i = 1; i <= 4; ++i) {
        // Row 1 already exists in the empty data grid; rows 2 to 4 are added.
        const int r = i == 1 ? 1 : data.addRow();
        data.addCheckBox(r);
        data.setCell(0, r, QStringLiteral("<Z>pId:%1|</Z>").arg(i));
        InsertToGrid(data, QStringLiteral("<a href=\"x\">%1</a>").arg(i), QStringLiteral("Product ID"), r);
        InsertToGrid(data, QStringLiteral("Item %1").arg(i), QStringLiteral("Title"), r);
    }
    tick(data, {1, 3, 4});
    ASSERT_EQ(SendToGroups(places, data, favs, groups, {1, 2}), QString());

    EXPECT_EQ(groupsOnDisk(),
              (QStringList{QStringLiteral("A=3"), QStringLiteral("B=4"), QStringLiteral("C=0")}));
    EXPECT_EQ(OpenGroupName(places), QStringLiteral("B"));
    // Header, P50, then items 1, 3 and 4: five rows in all.
    ASSERT_EQ(favs.rowCount(), 5);
    const int phrase = GetColIndex(favs, QStringLiteral("Search Phrase"));
    const int title = GetColIndex(favs, QStringLiteral("Title"));
    // Data had no Search Phrase, so the first sent row carries notGivenText.
    EXPECT_EQ(favs.cell(phrase, 2), notGivenText);
    EXPECT_EQ(favs.cell(title, 4), QStringLiteral("Item 4"));
    EXPECT_EQ(favs.cell(0, 3), QStringLiteral("<Z>pId:3|</Z>"));
    // Sent rows keep a check box, but they arrive unticked.
    EXPECT_FALSE(favs.checkBoxState(2));
    EXPECT_TRUE(favs.hasCheckBox(2));
}

// Ticked rows 2 and 4 (P2 and P4) move from A to B. Row 5 is changed to P2 as well but is not
// ticked, so it stays in A: rows are taken by position and tick, not by Product ID.
TEST_F(FavoriteGroups, MoveTakesExactlyTheTickedRows)
{
    addGroups({QStringLiteral("A"), QStringLiteral("B")});
    fillOpenGroup(1, 5);
    // An unticked twin of a ticked row stays where it is.
    const int pid = GetColIndex(favs, QStringLiteral("Product ID"));
    favs.setCell(pid, 5, QStringLiteral("P2"));
    tick(favs, {2, 4});
    // true means move; the copy test passes false.
    ASSERT_EQ(MoveOrCopyFavorites(places, favs, groups, {2}, true), QString());

    // P1..P5 with row 5 changed to P2, minus rows 2 and 4, leaves P1, P3, P2.
    const QStringList left = {QStringLiteral("P1"), QStringLiteral("P3"), QStringLiteral("P2")};
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("A.plpf")), left);
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("B.plpf")),
              (QStringList{QStringLiteral("P2"), QStringLiteral("P4")}));
    EXPECT_EQ(groupsOnDisk(), (QStringList{QStringLiteral("A=3"), QStringLiteral("B=2")}));
    EXPECT_EQ(OpenGroupName(places), QStringLiteral("A"));
    EXPECT_EQ(idsIn(favs), left);
}

// Moving all three rows leaves A's file in place with no ids (not the "<no file>" marker) and A's
// Total at 0.
TEST_F(FavoriteGroups, MovingEveryRowLeavesAnEmptyGroupFile)
{
    addGroups({QStringLiteral("A"), QStringLiteral("B")});
    fillOpenGroup(1, 3);
    tick(favs, {1, 2, 3});
    ASSERT_EQ(MoveOrCopyFavorites(places, favs, groups, {2}, true), QString());
    EXPECT_TRUE(idsInFile(places.FavsDir + QStringLiteral("A.plpf")).isEmpty());
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("B.plpf")).size(), 3);
    EXPECT_EQ(groupsOnDisk(), (QStringList{QStringLiteral("A=0"), QStringLiteral("B=3")}));
    EXPECT_EQ(FavoriteCount(favs), 0);
}

// With the Title filter showing only Lamp 1, the grid holds just the header and one row. Moving
// that ticked row must not drop the hidden P2 to P4 from A's file.
TEST_F(FavoriteGroups, MoveUnderAFilterKeepsTheHiddenRows)
{
    addGroups({QStringLiteral("A"), QStringLiteral("B")});
    fillOpenGroup(1, 4);
    TFilterData entry;
    entry.Column = GetColIndex(favs, QStringLiteral("Title"));
    entry.Condition = QStringLiteral("\"Lamp 1\""); // blanks outside quotes do not count
    favs.addFilter(entry);
    favs.applyFilter();
    // Header plus the one matching row.
    ASSERT_EQ(favs.rowCount(), 2);
    tick(favs, {1});
    ASSERT_EQ(MoveOrCopyFavorites(places, favs, groups, {2}, true), QString());
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("A.plpf")),
              (QStringList{QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")}));
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("B.plpf")), QStringList{QStringLiteral("P1")});
}

// Copying to A, the open group, and to B appends the ticked P1 and P3 after A's existing rows, in
// both the file and the grid. A goes from 3 to 5, and B gets the two copies.
TEST_F(FavoriteGroups, CopyIntoTheOpenGroupDoublesTheRows)
{
    addGroups({QStringLiteral("A"), QStringLiteral("B")});
    fillOpenGroup(1, 3);
    tick(favs, {1, 3});
    ASSERT_EQ(MoveOrCopyFavorites(places, favs, groups, {1, 2}, false), QString());
    const QStringList doubled = {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                 QStringLiteral("P1"), QStringLiteral("P3")};
    EXPECT_EQ(idsInFile(places.FavsDir + QStringLiteral("A.plpf")), doubled);
    EXPECT_EQ(idsIn(favs), doubled);
    EXPECT_EQ(groupsOnDisk(), (QStringList{QStringLiteral("A=5"), QStringLiteral("B=2")}));
}

// A ten-row project grid is appended to favs by column position: the project's third column lands
// in the third column of favs. Columns that favs has and the project lacks get notExtractedText.
TEST_F(FavoriteGroups, ProjectRowsArriveByPositionWithPlaceholders)
{
    GridModel project(1, 0);
    project.setName(QStringLiteral("KSGrid"));
    // Laid out as KSGrid, so the saved file has a different column set from favs.
    DoSetGrid(project, GridLayoutItems(QStringLiteral("KSGrid")));
    for (int i = 1; i <= 10; ++i) {
        const int r = i == 1 ? 1 : project.addRow();
        project.setCell(0, r, QStringLiteral("<Z>pId:%1|</Z>").arg(i));
        project.setCell(1, r, QStringLiteral("phrase"));
        project.setCell(2, r, QStringLiteral("Item %1").arg(i));
    }
    const QString file = dir.filePath(QStringLiteral("p.plpf"));
    ASSERT_EQ(GridTextFile::saveToFile(project, file), QString());

    ASSERT_EQ(AppendProjectFileToFavorites(favs, file), QString());
    // Header plus the ten project rows.
    ASSERT_EQ(favs.rowCount(), 11);
    EXPECT_EQ(favs.cell(2, 3), QStringLiteral("Item 3"));
    EXPECT_EQ(favs.cell(GetColIndex(favs, QStringLiteral("Shipping")), 1), notExtractedText);

    // A stop request keeps what was copied before it and copies nothing more.
    int calls = 0;
    // The progress callback takes two ints, which are ignored here. It requests a stop on its
    // first call, and the second callable reports that stop.
    const auto stopAtOnce = [&](int, int) {
        ++calls;
        testRunControl().requestStop();
    };
    ASSERT_EQ(
        AppendProjectFileToFavorites(favs, file, stopAtOnce, [] { return testRunControl().stopRequested(); }),
        QString());
    // Exactly one more row arrives and the callback runs once; a stopped append still returns an
    // empty string.
    EXPECT_EQ(favs.rowCount(), 11 + 1);
    EXPECT_EQ(calls, 1);

    // A missing project file returns a message.
    EXPECT_FALSE(AppendProjectFileToFavorites(favs, dir.filePath(QStringLiteral("missing.plpf"))).isEmpty());
}

} // namespace

namespace {
// A damaged group file is moved aside, never overwritten by the next save of the open group.
TEST_F(FavoriteGroups, ADamagedGroupFileIsKeptAsideAndTheGroupOpensEmpty)
{
    // The group's file is written with fixed raw bytes that the test expects OpenGroup to refuse
    // as a group file.
    addGroups({QStringLiteral("A")});
    const QString file = places.FavsDir + QStringLiteral("A.plpf");
    ASSERT_EQ(
        SaveFile::write(file, QByteArray("\xFF\xFE"
                                         "2\0001\0004\0007\0004\0008\0003\0006\0004\0007\000,\0002\000\n\000",
                                         28)),
        QString());
    // The exact bytes are kept so they can be compared with the copy set aside.
    const QByteArray damaged = readFile(file);

    // OpenGroup moves the unreadable file to a name beginning "A.plpf.damaged-", so it is no
    // longer at the group's own path for a save to overwrite.
    const QString warning = OpenGroup(places, favs, groups, 1);

    EXPECT_TRUE(warning.startsWith(QStringLiteral("The favorite group file "))) << warning.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    // There is exactly one set-aside copy, and it holds the original bytes.
    const QStringList kept = QDir(places.FavsDir).entryList({QStringLiteral("A.plpf.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFile(places.FavsDir + kept.first()), damaged);
    // Two rows, like the empty grid built in SetUp: the group opens with no favorites.
    EXPECT_EQ(favs.rowCount(), 2);
}
} // namespace
