// The grid files the tabs load (projects, autosaves, favorite groups and the groups table) when
// their count claims more rows than they hold: only the rows the file names come in, and the
// load says the file was incomplete.
#include "base/desktop/RunReporter.h"
#include "base/settings/AutosaveRecovery.h"
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/SaveFile.h"

#include "support/GridFileClaims.h"
#include "support/TestRunControl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using gridfileclaims::ClaimCase;

// A load of one kind of file: the whole file as the program writes it, and the load of a file
// into a fresh grid, giving the texts of column `col` of the data rows it took.
struct TabLoad {
    // Used in the SCOPED_TRACE so that a failure names which load it came from.
    const char* name;
    std::function<QByteArray()> whole;
    // It fills *incomplete from the load's own report. The returned titles are compared against
    // the rows the claim case says survive.
    std::function<QStringList(const QString& file, bool* incomplete)> load;
};

GridModel* laidOut(GridModel& grid, const char* name)
{
    // The name selects the layout that DoSetGrid applies. The pointer is returned so that building
    // and filling a grid can be chained.
    grid.setName(QString::fromLatin1(name));
    DoSetGrid(grid, GridLayoutItems(grid.name()));
    return &grid;
}

// Column col of the data rows; nothing for an empty grid's blank row.
QStringList column(const GridModel& grid, int col)
{
    QStringList out;
    // An empty grid's blank row gives an empty list, so a load that took nothing equals
    // kTitles.mid(0, 0).
    if (HoldsOnlyBlankRow(grid))
        return out;
    for (int r = 1; r < grid.rowCount(); ++r)
        out << grid.cell(col, r);
    return out;
}

const QStringList kTitles = {QStringLiteral("Lamp"), QStringLiteral("Mug"), QStringLiteral("Desk")};

// Product Search rows: a payload, a phrase and a title each.
void fillProducts(GridModel& grid)
{
    for (int i = 0; i < kTitles.size(); ++i) {
        // Row 1 is the laid-out grid's blank row, and later rows come from addRow. Column 2 holds
        // the title that the loads read back.
        const int r = i == 0 ? 1 : grid.addRow();
        grid.setCell(0, r, QStringLiteral("<Z>pId:%1|</Z>").arg(i + 1));
        grid.setCell(1, r, QStringLiteral("phrase"));
        grid.setCell(2, r, kTitles.at(i));
    }
}

class ClaimedRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        // Clears any stop left set, so no earlier test cancels these loads.
        testRunControl().clearStop();
    }
    void TearDown() override { FreeDefaultTables(); }

    QTemporaryDir dir;
};

TEST_F(ClaimedRows, EachLoadTakesOnlyTheNamedRowsAndSaysTheFileWasIncomplete)
{
    const TabLoad loads[] = {
        {"project file into Product Search",
         [] {
             GridModel grid;
             fillProducts(*laidOut(grid, "KSGrid"));
             return ProjectFileBytes(grid);
         },
         [](const QString& file, bool* incomplete) {
             GridModel tab;
             GridModel temp(1, 1);
             laidOut(tab, "KSGrid");
             const ProjectLoadResult result = LoadProjectFiles(tab, temp, ProjectRulesFor(tab.name()), {file},
                                                               RunReporter(), testRunControl());
             EXPECT_EQ(result.error, QString());
             *incomplete = result.incompleteFiles == QStringList{file};
             return column(tab, 2);
         }},
        {"project file into the favorites",
         [] {
             GridModel grid;
             fillProducts(*laidOut(grid, "KSGrid"));
             return ProjectFileBytes(grid);
         },
         [](const QString& file, bool* incomplete) {
             GridModel favs;
             laidOut(favs, "FavsGrid");
             EXPECT_EQ(AppendProjectFileToFavorites(favs, file, {}, {}, incomplete), QString());
             return column(favs, 2);
         }},
        {"autosave file",
         [] {
             GridModel grid;
             fillProducts(*laidOut(grid, "KSGrid"));
             return GridTextFile::allRowsToBytes(grid);
         },
         [](const QString& file, bool* incomplete) {
             GridModel rows;
             GridModel shape;
             LoadGridShape(*laidOut(shape, "KSGrid"), rows);
             const AutosaveReload reload = ReloadAutosaveFile(
                 true, file, [&rows](const QString& f, bool* inc) { return LoadAutoSaveData(rows, f, inc); });
             *incomplete = reload.result == AutosaveReload::Result::Incomplete;
             // A file whose count claims too many rows must read as short, not as damaged.
             EXPECT_NE(reload.result, AutosaveReload::Result::Damaged) << reload.error.toStdString();
             return column(rows, 2);
         }},
        {"favorite groups table",
         [] {
             GridModel groups;
             // The groups table has its own layout. The group names in column 1 are what the load
             // reads back.
             SetGroupsGrid(groups);
             for (int i = 0; i < kTitles.size(); ++i) {
                 const int r = i == 0 ? 1 : groups.addRow();
                 groups.setCell(1, r, kTitles.at(i));
             }
             return GridTextFile::toBytes(groups);
         },
         [](const QString& file, bool* incomplete) {
             GridModel groups;
             SetGroupsGrid(groups);
             const AutosaveReload reload =
                 ReloadAutosaveFile(true, file, [&groups](const QString& f, bool* inc) {
                     return GridTextFile::loadFromFile(groups, f, inc);
                 });
             *incomplete = reload.result == AutosaveReload::Result::Incomplete;
             return column(groups, 1);
         }},
    };
    int n = 0;
    for (const TabLoad& load : loads) {
        // claimCases turns the whole file into variants whose counts claim more rows than are
        // present. Each variant carries the rows that should survive and whether the load must
        // report it incomplete.
        for (const ClaimCase& c : gridfileclaims::claimCases(load.whole(), int(kTitles.size()))) {
            SCOPED_TRACE(std::string(load.name) + ", " + c.name.toStdString());
            const QString file = dir.filePath(QStringLiteral("f%1.plpf").arg(n++));
            ASSERT_EQ(SaveFile::write(file, c.bytes), QString());
            // Starting from the opposite of the expected flag makes a load that never sets it
            // fail.
            bool incomplete = !c.incomplete;
            // For example, a case keeping two rows expects "Lamp" and "Mug".
            EXPECT_EQ(load.load(file, &incomplete), kTitles.mid(0, c.rows));
            EXPECT_EQ(incomplete, c.incomplete);
        }
    }
    // Four loads with five cases each. A smaller total means some cases were never checked.
    EXPECT_EQ(n, 4 * 5);
}

} // namespace
