// The filter editor keeps its grid and its columns itself: a second editor starts with none of the
// first one's state.
#include "ui/grids/FilterFrm.h"

#include "base/settings/DefaultTables.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/gui/GridView.h"

#include <gtest/gtest.h>

namespace {

class FilterEditorState : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        data.setName(QStringLiteral("DataGrid"));
        DoSetGrid(data, GridLayoutItems(data.name()));
        InsertToGrid(data, QStringLiteral("Item 1"), QStringLiteral("Title"), 1);
        TFilterData entry;
        entry.Column = GetColIndex(data, QStringLiteral("Title"));
        entry.Condition = QStringLiteral("*\"Item\"*");
        data.addFilter(entry);
    }
    void TearDown() override { FreeDefaultTables(); }

    static QList<FilterRow> rowsOf(const TFilterForm& form)
    {
        return FilterEditorRows(*form.FilterGrid->grid());
    }

    GridModel data;
};

TEST_F(FilterEditorState, ASecondEditorShowsNoneOfTheFirstEditorsGrid)
{
    TFilterForm first;
    first.TheGrid = &data;
    first.LoadFiltersToGrid();
    ASSERT_FALSE(rowsOf(first).isEmpty());
    EXPECT_EQ(rowsOf(first).first().column, QStringLiteral("Title"));
    EXPECT_FALSE(first.TextCols.isEmpty());
    EXPECT_TRUE(first.CanInsertData);

    TFilterForm second;
    EXPECT_EQ(second.TheGrid, nullptr);
    EXPECT_TRUE(second.OnlyCenterOnce);
    second.LoadFiltersToGrid();
    EXPECT_EQ(rowsOf(second), QList<FilterRow>{FilterRow{}})
        << "the first editor's grid leaked into the second";
    EXPECT_FALSE(second.CanInsertData);
    second.ClearAllFilters();
    EXPECT_EQ(data.filterCount(), 1) << "clearing an editor without a grid touches no grid";
}

} // namespace
