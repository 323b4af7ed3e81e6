// Id columns of the result grids in the real main window (offscreen): every build and every load
// shows a whole id, whatever width the files keep.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "support/DialogRecorder.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

bool rowHolds(const GridModel& g, int row, const QString& text)
{
    for (int c = 0; c < g.columnCount(); ++c)
        if (g.cell(c, row).contains(text))
            return true;
    return false;
}

// The main window of one case, opened in a folder of its own.
struct IdWindow {
    IdWindow()
    {
        Settings::resetWarnings();
        EXPECT_TRUE(main.FormCreate());
        EXPECT_TRUE(main.FormShow());
        WorkingDir = dir.path() + QLatin1Char('/');
    }
    ~IdWindow()
    {
        KeywordSearchFile = keywordSearchFile;
        AppFavorites.SelectedGroupData.clear();
        main.FormDestroy();
    }

    // A product grid of one row written as a file keeps the layout's width of its id column,
    // too narrow for a whole id.
    QString narrowFile(const QString& path, bool project, const QString& layout = s("KSGrid"))
    {
        GridModel g(1, 0);
        g.setName(layout);
        DoSetGrid(g, GridLayoutItems(layout));
        g.addCheckBox(1, false);
        InsertToGrid(g, s("1005006123456789012"), s("Product ID"), 1);
        InsertToGrid(g, s("Lamp"), s("Title"), 1);
        EXPECT_LT(g.columnWidth(idColumn(g)), wholeId());
        EXPECT_EQ(project ? SaveProjectFile(g, path) : GridTextFile::saveToFile(g, path), QString());
        return path;
    }

    static int idColumn(const GridModel& g) { return ColExists(g, s("Product ID")); }
    double wholeId() const { return main.KSGrid->fontMetrics().horizontalAdvance(s("1005006123456789012")); }
    // The user's own width, set outside any build or load.
    static void narrowByHand(ResultGrid* view) { view->grid()->setColumnWidth(idColumn(*view->grid()), 40); }

    void openGroupA()
    {
        ASSERT_EQ(AddGroup(AppFavorites, *main.TabItem3->GroupsGrid->grid(), s("A")), QString());
        main.TabItem3->GroupsGridCellClick(1, 1);
    }

    void waitForLoads()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !main.anyTabLoading(); }, 30000));
    }

    QTemporaryDir dir;
    const QString keywordSearchFile = KeywordSearchFile;
    TMainForm main;
};

TEST(IdColumnWidths, EveryBuildAndLoadShowsAWholeId)
{
    const struct {
        const char* name;
        bool loads; // the file's row arrives
        std::function<ResultGrid*(IdWindow&)> act;
    } cases[] = {
        {"favorites group opened", true,
         [](IdWindow& w) {
             w.narrowFile(AppFavorites.FavsDir + s("A.plpf"), false, s("FavsGrid"));
             w.openGroupA();
             return w.main.FavsGrid;
         }},
        {"autosave reloaded at start", true,
         [](IdWindow& w) {
             KeywordSearchFile = w.narrowFile(w.dir.filePath(s("autosave.plpf")), false);
             w.main.TabItem4->KS_AutoSaveCB->setChecked(true);
             w.main.ReloadAutosaves();
             w.waitForLoads();
             return w.main.KSGrid;
         }},
        {"project loaded", true,
         [](IdWindow& w) {
             DialogRecorder::current().paths({w.narrowFile(w.dir.filePath(s("one.plpf")), true)});
             IdWindow::narrowByHand(w.main.KSGrid);
             w.main.TabItem4->Button1Click();
             w.main.KSFilePopup->hide();
             w.main.KS_LoadProjectFileMI->trigger();
             w.waitForLoads();
             return w.main.KSGrid;
         }},
        {"project loaded into the favorites", true,
         [](IdWindow& w) {
             w.openGroupA();
             // A load into the favorites is a run: it waits for the group's rows to be in.
             w.waitForLoads();
             DialogRecorder::current().paths({w.narrowFile(w.dir.filePath(s("one.plpf")), true)});
             IdWindow::narrowByHand(w.main.FavsGrid);
             w.main.KSFilePopupOpener = w.main.TabItem3->FavsFileBtn;
             w.main.KS_LoadProjectFileMI->trigger();
             return w.main.FavsGrid;
         }},
        {"rebuilt empty", false,
         [](IdWindow& w) {
             IdWindow::narrowByHand(w.main.KSGrid);
             w.main.SetGrid(s("KSGrid"));
             return w.main.KSGrid;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IdWindow w;
        const GridModel& g = *c.act(w)->grid();
        ASSERT_GE(IdWindow::idColumn(g), 0);
        EXPECT_EQ(rowHolds(g, g.rowCount() - 1, s("1005006123456789012")), c.loads);
        EXPECT_GE(g.columnWidth(IdWindow::idColumn(g)), w.wholeId());
    }
}

} // namespace
