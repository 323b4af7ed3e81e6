// The filter editor keeps its grid and its columns itself: a second editor starts with none of the
// first one's state. A filter file it loads leaves it showing the rows the grid took.
#include "ui/grids/FilterFrm.h"

#include "base/settings/DefaultTables.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/gui/GridView.h"

#include "support/DialogRecorder.h"
#include "support/QStringPrinter.h"

#include <QTemporaryDir>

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

TEST_F(FilterEditorState, AFileLoadedShowsTheRowsTheGridTook)
{
    InsertToGrid(data, QStringLiteral("7"), QStringLiteral("Orders"), 1);
    for (const auto& [title, orders] : {std::pair{"Item 2", "12"}, std::pair{"Other 3", "20"}}) {
        const int row = data.addRow();
        InsertToGrid(data, QString::fromUtf8(title), QStringLiteral("Title"), row);
        InsertToGrid(data, QString::fromUtf8(orders), QStringLiteral("Orders"), row);
    }
    const FilterRow item{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("Item")};
    const FilterRow orders{QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("5")};
    GridModel file(1, 0);
    ResetFilterEditorGrid(file);
    for (const FilterRow& row :
         {item,
          {QString(), QStringLiteral("Contains"), QStringLiteral("Item")},
          {QStringLiteral("Orders"), QStringLiteral("Does not contain"), QStringLiteral("7")},
          orders})
        AppendFilterEditorRow(file, row);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bsdf"));
    ASSERT_EQ(GridTextFile::saveToFile(file, path), QString());

    TFilterForm form;
    form.TheGrid = &data;
    form.LoadFiltersToGrid();
    form.SetFilterGrid();
    DialogRecorder::current().path(path).ok();
    ASSERT_TRUE(form.FilterOpenBtnClick());
    form.OkBtnClick();
    EXPECT_EQ(DialogRecorder::current().lastText(),
              QStringLiteral("These filter rows name no column or compare type of this grid and were "
                             "skipped: (Contains), Orders (Does not contain)"));
    ASSERT_EQ(data.rowCount(), 3);
    EXPECT_EQ(data.cell(GetColIndex(data, QStringLiteral("Title")), 1), QStringLiteral("Item 1"));
    EXPECT_EQ(data.cell(GetColIndex(data, QStringLiteral("Title")), 2), QStringLiteral("Item 2"));

    form.LoadFiltersToGrid();
    EXPECT_EQ(rowsOf(form), (QList<FilterRow>{item, orders})) << "the editor reopens on the rows applied";
}

} // namespace
