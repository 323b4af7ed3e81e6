/*
 * Checks that ResetGrid takes keyboard focus off a view showing the grid while keeping its cells,
 * selection and update depth, and emitting no structure change. It also checks that focus held by
 * another widget is not moved, and that a model shown by no view is accepted.
 */
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/gui/GridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// ResetGrid takes the focus off the grid and changes nothing in it.
TEST(GridRefresh, ResetGridDropsTheFocusAndKeepsTheGrid)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The line edit is a second focusable widget, used later to check that ResetGrid leaves focus
    // elsewhere where it is.
    auto* other = new QLineEdit(&window);
    auto* view = new GridView(&window);
    layout->addWidget(other);
    layout->addWidget(view);
    GridModel& grid = *view->grid();
    grid.setColumnCount(3);
    grid.setRowCount(3);
    grid.setCell(1, 1, QStringLiteral("kept"));
    grid.selectCell(1, 2);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    // Focus only counts once the window is active, which is why the wait for activation comes
    // first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 30000));
    // The spy starts after the setup, so the column and row changes above are not counted. Any
    // structure change from ResetGrid then fails the test.
    QSignalSpy structure(&grid, &GridModel::structureChanged);

    ResetGrid(grid);

    EXPECT_FALSE(view->hasFocus());
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("kept"));
    EXPECT_TRUE(grid.isCellSelected(1, 2));
    EXPECT_EQ(grid.updateDepth(), 0);
    EXPECT_EQ(structure.count(), 0);

    // Focus elsewhere stays where it is.
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 30000));
    ResetGrid(grid);
    EXPECT_TRUE(other->hasFocus());

    // A grid shown by no view is fine.
    GridModel alone;
    ResetGrid(alone);
}

} // namespace
