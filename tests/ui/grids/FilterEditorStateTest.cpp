// The filter editor keeps its grid and its columns itself: a second editor starts with none of the
// first one's state. A filter file it loads leaves it showing the rows the grid took.
#include "ui/grids/FilterFrm.h"

#include "base/settings/AutosaveRecovery.h"
#include "base/settings/DefaultTables.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/gui/GridView.h"

#include "support/DialogRecorder.h"
#include "support/GridFileClaims.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace {

// Each test gets a grid named DataGrid with a header row and one data row whose Title is "Item 1",
// plus one filter entry on Title with the condition *"Item"*. FillDefaultTables runs before any
// grid is set up, and FreeDefaultTables undoes it after each test, so no test sees the tables of
// the one before.
class FilterEditorState : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        data.setName(QStringLiteral("DataGrid"));
        // The name is set first because the layout is looked up by it. Called before setName,
        // GridLayoutItems would be asked for an empty name.
        DoSetGrid(data, GridLayoutItems(data.name()));
        // Data rows start at 1, which is why shownTitles reads from row 1 on; this is the row
        // fillItems later writes over.
        InsertToGrid(data, QStringLiteral("Item 1"), QStringLiteral("Title"), 1);
        TFilterData entry;
        entry.Column = GetColIndex(data, QStringLiteral("Title"));
        entry.Condition = QStringLiteral("*\"Item\"*");
        // This is the one entry the first test expects the editor to read back as a row on Title.
        data.addFilter(entry);
    }
    void TearDown() override { FreeDefaultTables(); }

    // Reads the editor's rows back as FilterRow values, so tests compare what the editor shows and
    // not how its cells are laid out.
    static QList<FilterRow> rowsOf(const TFilterForm& form)
    {
        return FilterEditorRows(*form.FilterGrid->grid());
    }

    // Eight products in place of the one row, without a filter.
    static constexpr int kItemCount = 8;
    // Builds a fixed table to trace filters against. Its Price and Orders cells include values
    // that are not plain numbers ("not-given", "1,250", "not-extracted") and a title holding
    // "a=b".
    void fillItems()
    {
        struct Item {
            const char* title;
            const char* price;
            const char* orders;
        } const items[kItemCount] = {
            {"Red lamp", "US $0.99", "5"},
            {"Desk lamp", "US $12.50", "20"},
            {"Phone case", "US $3.00", "21"},
            {"Phone holder", "US $2.00", "300"},
            {"Charger", "not-given", "7"},
            {"Cable", "US $150.00", "1,250"},
            {"Lamp shade", "US $9.99", "not-extracted"},
            {"Case a=b", "US $4.00", "8"},
        };
        // Without this the fixture's *"Item"* entry would hide every product, since none of the
        // new titles holds "Item". With it cleared, all eight rows are shown.
        data.clearFilter();
        for (int i = 0; i < kItemCount; ++i) {
            // The first item reuses row 1, overwriting "Item 1" with "Red lamp". Each later item
            // takes a new row, giving eight data rows in all.
            const int row = i == 0 ? 1 : data.addRow();
            data.setCell(1, row, QStringLiteral("link"));
            InsertToGrid(data, QString::fromUtf8(items[i].title), QStringLiteral("Title"), row);
            InsertToGrid(data, QString::fromUtf8(items[i].price), QStringLiteral("Price"), row);
            InsertToGrid(data, QString::fromUtf8(items[i].orders), QStringLiteral("Orders"), row);
        }
    }
    // The grid's row count covers only the rows the filter leaves in: after a filter that keeps
    // two rows, rowCount is 3. So this list is the titles currently shown, in grid order.
    QStringList shownTitles() const
    {
        QStringList titles;
        for (int r = 1; r < data.rowCount(); ++r)
            titles << data.cell(GetColIndex(data, QStringLiteral("Title")), r);
        return titles;
    }

    // The grid under edit, built anew for each test.
    GridModel data;
};

TEST_F(FilterEditorState, ASecondEditorShowsNoneOfTheFirstEditorsGrid)
{
    TFilterForm first;
    first.TheGrid = &data;
    // Loading reads the grid's filter entry into editor rows and fills TextCols, which is why both
    // are non-empty afterwards.
    first.LoadFiltersToGrid();
    ASSERT_FALSE(rowsOf(first).isEmpty());
    EXPECT_EQ(rowsOf(first).first().column, QStringLiteral("Title"));
    EXPECT_FALSE(first.TextCols.isEmpty());
    EXPECT_TRUE(first.CanInsertData);

    // Built after the first editor was filled. Each check below would see the first editor's grid,
    // columns or insert flag if that state were shared.
    TFilterForm second;
    EXPECT_EQ(second.TheGrid, nullptr);
    EXPECT_TRUE(second.OnlyCenterOnce);
    second.LoadFiltersToGrid();
    // With no grid, loading still leaves one blank row, not zero rows.
    EXPECT_EQ(rowsOf(second), QList<FilterRow>{FilterRow{}})
        << "the first editor's grid leaked into the second";
    EXPECT_FALSE(second.CanInsertData);
    // With TheGrid null, clearing has no grid to act on, so DataGrid keeps its one entry.
    second.ClearAllFilters();
    EXPECT_EQ(data.filterCount(), 1) << "clearing an editor without a grid touches no grid";
}

// A filter file whose count claims rows it does not hold: the editor shows the rows it names,
// no blank row for the rest, and says the file was incomplete.
TEST_F(FilterEditorState, AFileClaimingMoreRowsOpensWithItsRowsAndAWarning)
{
    const FilterRow item{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("Item")};
    // The file is built as an editor grid holding a single row, saved, and read back whole so
    // claimCases can make variants of its bytes.
    GridModel file(1, 0);
    ResetFilterEditorGrid(file);
    AppendFilterEditorRow(file, item);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bsdf"));
    ASSERT_EQ(GridTextFile::saveToFile(file, path), QString());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray whole = saved.readAll();
    saved.close();

    TFilterForm form;
    form.TheGrid = &data;
    // Each case carries altered bytes, a name for the trace, how many rows the file really names
    // (rows) and whether a warning is due (incomplete). The same form is reused across cases.
    for (const gridfileclaims::ClaimCase& c : gridfileclaims::claimCases(whole, 1)) {
        SCOPED_TRACE(c.name.toStdString());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        // Reloading from DataGrid before each open resets the editor, so a case never starts from
        // the rows the previous file left.
        form.LoadFiltersToGrid();
        DialogRecorder::current().clear();
        // Queues the answers: the open dialog returns path, and a message box, if one appears, is
        // answered with OK. The recorder is cleared first, so lastText comes only from this case.
        DialogRecorder::current().path(path).ok();
        ASSERT_TRUE(form.FilterOpenBtnClick());
        // A header plus exactly one row: a short count adds no blank rows for the rows the file
        // claims but lacks.
        EXPECT_EQ(form.FilterGrid->grid()->rowCount(), 2);
        // The empty editor's one blank row when the file names none.
        EXPECT_EQ(rowsOf(form), QList<FilterRow>{c.rows > 0 ? item : FilterRow{}});
        // Compared with the flag either way, so a warning that appears for a complete file fails
        // the test as well.
        EXPECT_EQ(DialogRecorder::current().lastText() ==
                      IncompleteLoadMessage(QStringLiteral("filter file"), path),
                  c.incomplete);
    }
}

TEST_F(FilterEditorState, AFileLoadedShowsTheRowsTheGridTook)
{
    // The grid now holds Item 1/7, Item 2/12 and Other 3/20, so each of the file's rows would
    // change what is shown.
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
    // Four rows: one kept on Title, one with no column, one pairing a number column with a text
    // compare type, and one kept on Orders. The two middle rows are the ones the warning below
    // names.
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
    // Applies the opened rows: Title contains Item keeps Item 1 and Item 2, and Orders > 5 keeps
    // both (7 and 12). Other 3 is dropped by its title, leaving the header plus two rows.
    form.OkBtnClick();
    EXPECT_EQ(DialogRecorder::current().lastText(),
              QStringLiteral("These filter rows name no column or compare type of this grid, or hold a "
                             "value the editor refuses, and were skipped: (Contains Item), Orders (Does "
                             "not contain 7)"));
    ASSERT_EQ(data.rowCount(), 3);
    EXPECT_EQ(data.cell(GetColIndex(data, QStringLiteral("Title")), 1), QStringLiteral("Item 1"));
    EXPECT_EQ(data.cell(GetColIndex(data, QStringLiteral("Title")), 2), QStringLiteral("Item 2"));

    // Reopened, the editor shows only the two rows the grid took, not the four the file held.
    form.LoadFiltersToGrid();
    EXPECT_EQ(rowsOf(form), (QList<FilterRow>{item, orders})) << "the editor reopens on the rows applied";

    // Loaded again over the rows it gave, the file means what it meant: the row without a column
    // takes none from the row that stood in its place.
    const QString warning = DialogRecorder::current().lastText();
    DialogRecorder::current().path(path).ok();
    ASSERT_TRUE(form.FilterOpenBtnClick());
    form.OkBtnClick();
    // The same file gives the same warning over the applied rows. The row with no column is
    // skipped again rather than picking up Title from row 1.
    EXPECT_EQ(DialogRecorder::current().lastText(), warning);
    form.LoadFiltersToGrid();
    EXPECT_EQ(rowsOf(form), (QList<FilterRow>{item, orders}));
}

// A filter file's rows, applied as "Load filter file" applies them, show the rows that the editor
// shows again when it is reopened on the grid and "Done" is pressed.
TEST_F(FilterEditorState, FileRowsShowTheSameRowsWhenReopened)
{
    // All eight products are shown with no filter, so each case must leave fewer than eight.
    fillItems();
    auto row = [](const char* column, const char* compare, const char* value) {
        return FilterRow{QString::fromUtf8(column), QString::fromUtf8(compare), QString::fromUtf8(value)};
    };
    // Each case holds the rows written to the file and the exact list of skipped rows the warning
    // must name. For example, "not a number" skips Price (Greater than $10) and keeps Title
    // contains lamp, which shows Red lamp, Desk lamp and Lamp shade.
    struct Case {
        const char* label;
        QList<FilterRow> rows;
        // A count of 2 counts as a number on Orders (Greater or equal to 5).
        const char* skipped; // "" when none
    } const cases[] = {
        {"not a number",
         {row("Price", "Greater than", "$10"), row("Title", "Contains", "lamp")},
         "Price (Greater than $10)"},
        {"a negative number", {row("Price", "Greater than", "-3")}, ""},
        {"an exponent", {row("Orders", "Greater than", "2e1")}, ""},
        {"a condition character in a text value",
         {row("Title", "Contains", "a=b"), row("Orders", "Greater than", "4")},
         ""},
        {"rows skipped before",
         {row("", "Contains", "lamp"), row("Orders", "Does not contain", "7"),
          row("Title", "Not equal to", "lamp"), row("Colour", "Contains", "x"),
          row("Price", "Less than", "5")},
         "(Contains lamp), Orders (Does not contain 7), Title (Not equal to lamp), Colour (Contains x)"},
        {"text compare types",
         {row("Title", "Contains", "lamp"), row("Title", "Does not contain", "desk")},
         ""},
        {"number compare types",
         {row("Orders", "Greater or equal to", "5"), row("Orders", "Less or equal to", "2.1e1"),
          row("Orders", "Not equal to", "8"), row("Price", "Less than", "1.2E1"),
          row("Price", "Greater than", "-0.5")},
         ""},
        {"equal to", {row("Orders", "Equal to", " 20 ")}, ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bsdf"));
    TFilterForm form;
    form.TheGrid = &data;
    // One form serves every case, so each case also checks that an open replaces the rows of the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GridModel file(1, 0);
        ResetFilterEditorGrid(file);
        for (const FilterRow& r : c.rows)
            AppendFilterEditorRow(file, r);
        ASSERT_EQ(GridTextFile::saveToFile(file, path), QString());

        DialogRecorder::current().clear();
        // Loaded over the rows of the case before.
        form.LoadFiltersToGrid();
        DialogRecorder::current().path(path);
        // OK is queued only when a skip box is due. A box that appears in any other case gets no
        // queued answer.
        if (*c.skipped)
            DialogRecorder::current().ok();
        ASSERT_TRUE(form.FilterOpenBtnClick());
        form.OkBtnClick();
        const QStringList applied = shownTitles();
        EXPECT_LT(applied.size(), kItemCount) << "the file filters the grid";
        if (*c.skipped) {
            EXPECT_EQ(DialogRecorder::current().lastText().toStdString(),
                      "These filter rows name no column or compare type of this grid, or hold a value the "
                      "editor refuses, and were skipped: " +
                          std::string(c.skipped));
        }
        // The number of boxes so far is kept, so the reopen below can show that it adds none.
        const qsizetype boxes = DialogRecorder::current().shown().size();

        // Reopened on the applied grid and closed with Done, the rows must give the same titles
        // and raise no skip box. Every row the grid took is one the editor can apply again.
        form.LoadFiltersToGrid();
        form.OkBtnClick();
        EXPECT_EQ(shownTitles(), applied);
        EXPECT_EQ(DialogRecorder::current().shown().size(), boxes) << "every row reopened applies";
    }
}

// A number typed into the editor is kept as the grid applies it, and reopens so.
TEST_F(FilterEditorState, TypedNumbersReopenAsTheyWereApplied)
{
    fillItems();
    TFilterForm form;
    form.TheGrid = &data;
    form.LoadFiltersToGrid();
    form.show();
    // Row 1 of the editor holds column, compare type and value in cells 0, 1 and 2. Each case
    // rewrites the first two and types the value into a real cell editor.
    GridModel& editor = *form.FilterGrid->grid();
    // Each case holds what is typed, what the cell keeps and the titles Orders > value shows.
    // "2e1" is 20, so Phone case (21), Phone holder (300) and Cable (1,250 read as 1250) remain. "
    // -3 " is kept trimmed and lets through every row but Lamp shade, whose Orders is not a
    // number. "+.75E2" is 75, leaving Phone holder and Cable.
    struct Case {
        const char* typed;
        const char* kept;
        QStringList titles;
    } const cases[] = {
        {"2e1",
         "2e1",
         {QStringLiteral("Phone case"), QStringLiteral("Phone holder"), QStringLiteral("Cable")}},
        {" -3 ",
         "-3",
         {QStringLiteral("Red lamp"), QStringLiteral("Desk lamp"), QStringLiteral("Phone case"),
          QStringLiteral("Phone holder"), QStringLiteral("Charger"), QStringLiteral("Cable"),
          QStringLiteral("Case a=b")}},
        {"+.75E2", "+.75E2", {QStringLiteral("Phone holder"), QStringLiteral("Cable")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        editor.setCell(0, 1, QStringLiteral("Orders"));
        editor.setCell(1, 1, QStringLiteral("Greater than"));
        // Opens the line editor on the value cell; it is looked up by its object name just below.
        ASSERT_TRUE(form.FilterGrid->editCell(2, 1));
        auto* line = form.FilterGrid->findChild<QLineEdit*>(QStringLiteral("GridCellEditor"));
        ASSERT_NE(line, nullptr);
        line->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents(); // the edit is committed by a queued call
        // Runs pending deleteLater deletions, so the editor of this case is gone before the next
        // case looks one up by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const FilterRow typed{QStringLiteral("Orders"), QStringLiteral("Greater than"),
                              QString::fromUtf8(c.kept)};
        // The kept text is what is written; only the spaces around " -3 " are removed, and the
        // exponent forms stay as typed.
        ASSERT_EQ(rowsOf(form), QList<FilterRow>{typed});

        form.ApplyBtnClick();
        EXPECT_EQ(shownTitles(), c.titles);
        // Reopening and applying again must give the same titles, so the kept text means the same
        // number to the grid both times.
        form.LoadFiltersToGrid();
        EXPECT_EQ(rowsOf(form), QList<FilterRow>{typed});
        form.ApplyBtnClick();
        EXPECT_EQ(shownTitles(), c.titles);
    }
}

// Done on the rows read back from an instant search gives the grid that search back, whatever
// characters it holds; a row the editor cannot keep is named.
TEST_F(FilterEditorState, DoneGivesBackWhatTheGridApplied)
{
    fillItems();
    // Rows 2 and 3 get titles holding "R&D" and "not-given", so those searches have a row to find
    // beside the "a=b" already in the table.
    InsertToGrid(data, QStringLiteral("R&D lamp"), QStringLiteral("Title"), 2);
    InsertToGrid(data, QStringLiteral("not-given"), QStringLiteral("Title"), 3);
    TFilterForm form;
    form.TheGrid = &data;
    // Each search is read back as one Title Contains row with the text exactly as searched. Done,
    // once and then after a reopen, must show the same titles.
    for (const char* typed : {"R&D", "a=b", "Hi!", "not-given"}) {
        SCOPED_TRACE(typed);
        InstantSearch(data, QString::fromUtf8(typed), {QStringLiteral("Title")});
        const QStringList searched = shownTitles();
        form.LoadFiltersToGrid();
        EXPECT_EQ(rowsOf(form), (QList<FilterRow>{{QStringLiteral("Title"), QStringLiteral("Contains"),
                                                   QString::fromUtf8(typed)}}));
        form.OkBtnClick(); // no box: none is expected
        EXPECT_EQ(shownTitles(), searched);
        form.LoadFiltersToGrid();
        form.OkBtnClick();
        EXPECT_EQ(shownTitles(), searched);
    }

    // A tab is a character the editor refuses, so this search gives a row that Done cannot keep.
    InstantSearch(data, QStringLiteral("a\tb"), {QStringLiteral("Title")});
    form.LoadFiltersToGrid();
    // Edited, the rows are applied, and the one the editor refuses is named.
    AppendFilterEditorRow(*form.FilterGrid->grid(),
                          {QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("1")});
    DialogRecorder::current().ok();
    form.OkBtnClick();
    EXPECT_EQ(DialogRecorder::current().lastText(),
              QStringLiteral("These filter rows name no column or compare type of this grid, or hold a value "
                             "the editor refuses, and were skipped: Title (Contains a\u2409b)"));
}

// A value is checked as typed by its column's kind: a control character never, a number only on a
// number column, so a row a file named with another column takes a word.
TEST_F(FilterEditorState, TypedValuesAreCheckedByTheirColumnsKind)
{
    fillItems();
    TFilterForm form;
    form.TheGrid = &data;
    form.LoadFiltersToGrid();
    form.show();
    GridModel& editor = *form.FilterGrid->grid();
    // Each case holds the column and compare type set in row 1, the typed value, and the refusal
    // text expected, or "" when the value is taken. "Colour" is not a column of this grid, so
    // "ten" passes there; the number check applies only to a number column.
    struct Case {
        const char* column;
        const char* compare;
        const char* typed;
        const char* refusal; // "" when taken
    } const cases[] = {
        {"Title", "Contains", "a\tb", "Invalid Character"},
        {"Title", "Contains", "a=b", "Invalid Character"},
        {"Orders", "Greater than", "5\x01", "Invalid Character"},
        {"Orders", "Greater than", "ten", "Invalid number, please enter numbers only"},
        {"Colour", "Greater than", "ten", ""},
        {"Title", "Contains", "Straße", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogRecorder::current().clear();
        editor.setCell(0, 1, QString::fromUtf8(c.column));
        editor.setCell(1, 1, QString::fromUtf8(c.compare));
        // The value cell is emptied first, so a refused value leaves it empty and not holding the
        // previous case's value.
        editor.setCell(2, 1, QString());
        ASSERT_TRUE(form.FilterGrid->editCell(2, 1));
        auto* line = form.FilterGrid->findChild<QLineEdit*>(QStringLiteral("GridCellEditor"));
        ASSERT_NE(line, nullptr);
        // OK is queued only when a refusal box is due.
        if (*c.refusal)
            DialogRecorder::current().ok();
        line->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents(); // the edit is committed by a queued call
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(DialogRecorder::current().lastText(), QString::fromUtf8(c.refusal));
        // A refused value is not written to the cell; a taken one, such as "Straße", is kept as
        // typed.
        EXPECT_EQ(editor.cell(2, 1), *c.refusal ? QString() : QString::fromUtf8(c.typed));
    }
}

// Save asks before it replaces the file its extension names, as every other save does.
TEST_F(FilterEditorState, SaveAsksBeforeReplacingTheFileOfTheForcedName)
{
    QTemporaryDir dir;
    // An existing file under the name the save will force, with contents that let the test see
    // whether it was replaced.
    const QString existing = dir.filePath(QStringLiteral("my.bsdf"));
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    TFilterForm form;
    form.TheGrid = &data;
    form.LoadFiltersToGrid();
    // The fixture's entry gives the editor a row, so Save has something to write and goes on to
    // the replace question.
    ASSERT_FALSE(FilterEditorIsEmpty(*form.FilterGrid->grid()));
    auto contents = [&existing] {
        QFile f(existing);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // The dialog returns my.filters; the save replaces that extension with .bsdf and so lands on
    // the existing file. The recorder answers No to the question.
    DialogRecorder::current().path(dir.filePath(QStringLiteral("my.filters"))).no();
    form.FilterSaveBtnClick();
    // Two dialogs are recorded: the file dialog and then the replace question, which must be owned
    // by the form.
    ASSERT_EQ(DialogRecorder::current().shown().size(), 2);
    EXPECT_EQ(DialogRecorder::current().lastText(),
              QStringLiteral("The file ") + QDir::toNativeSeparators(existing) +
                  QStringLiteral(" already exists. Do you want to replace it?"));
    EXPECT_EQ(DialogRecorder::current().shown().last().owner, &form);
    EXPECT_EQ(contents(), QByteArray("kept"));

    // Answered Yes, the file is overwritten with the editor grid's bytes in the same text format
    // GridTextFile writes.
    DialogRecorder::current().path(dir.filePath(QStringLiteral("my.filters"))).yes();
    form.FilterSaveBtnClick();
    EXPECT_EQ(contents(), GridTextFile::toBytes(*form.FilterGrid->grid()));
}

// Removing rows leaves one empty row at least: "Add" goes on working, "Save" finds nothing to save,
// and a row that adds nothing is never reported as skipped.
TEST_F(FilterEditorState, RemovingEveryRowKeepsOneEmptyRowAndNamesNothing)
{
    fillItems();
    TFilterForm form;
    form.TheGrid = &data;
    GridModel& editor = *form.FilterGrid->grid();
    const FilterRow lamp{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("lamp")};
    const FilterRow orders{QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("6")};

    // The only row, removed: no box (none is expected).
    form.LoadFiltersToGrid();
    AppendFilterEditorRow(editor, lamp);
    form.ApplyBtnClick();
    // Title contains lamp matches regardless of case: Red lamp, Desk lamp and Lamp shade.
    ASSERT_EQ(shownTitles().size(), 3);
    editor.selectRow(1);
    // Removing the only filter row removes the grid's filter too, and all eight rows show again.
    form.RemoveSelectedFilterMIClick();
    EXPECT_EQ(data.filterCount(), 0);
    EXPECT_EQ(shownTitles().size(), kItemCount);

    // Rows with a column and no compare type, applied.
    AppendFilterEditorRow(editor, {QStringLiteral("Title"), QString(), QString()});
    AppendFilterEditorRow(editor, {QStringLiteral("Orders"), QString(), QString()});
    form.ApplyBtnClick();
    EXPECT_EQ(rowsOf(form), QList<FilterRow>{FilterRow{}});

    // Every row selected and removed.
    AppendFilterEditorRow(editor, lamp);
    AppendFilterEditorRow(editor, orders);
    form.ApplyBtnClick();
    // A header plus the two rows; the first append filled the blank row instead of adding after
    // it.
    ASSERT_EQ(editor.rowCount(), 3);
    editor.selectRows(1, 2);
    ASSERT_TRUE(editor.isRowSelected(1) && editor.isRowSelected(2));
    form.RemoveSelectedFilterMIClick();
    EXPECT_EQ(rowsOf(form), QList<FilterRow>{FilterRow{}}) << "one empty row stays";
    EXPECT_EQ(data.filterCount(), 0);
    // The status label counts filter rows and does not count the blank row kept in their place.
    EXPECT_EQ(form.StatusLabel1->text(), QStringLiteral("Total Items: 0"));

    DialogRecorder::current().ok();
    // A single blank row counts as nothing to save.
    form.FilterSaveBtnClick();
    EXPECT_EQ(DialogRecorder::current().lastText(),
              QStringLiteral("There are no filters to save, you must enter filters before saving."));

    editor.setCell(0, 1, lamp.column);
    editor.setCell(1, 1, lamp.compare);
    editor.setCell(2, 1, lamp.value);
    // The flag is set by hand because the cells were written directly, not through the cell
    // editor.
    form.CanInsertData = true; // as the edit of the value sets it
    form.AddBtnClick();
    // The blank row at 1 is filled in place, and Add appends a second row after it.
    EXPECT_EQ(editor.rowCount(), 3) << "Add appends after the row kept";
}

// A filter that hides every row leaves the grid's rows in place: Add still takes a row.
TEST_F(FilterEditorState, AddTakesARowWhenTheFilterHidesEveryRow)
{
    fillItems();
    TFilterForm form;
    form.TheGrid = &data;
    GridModel& editor = *form.FilterGrid->grid();
    form.LoadFiltersToGrid();
    AppendFilterEditorRow(editor,
                          {QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("zzz")});
    // "zzz" is in no title, so every data row is hidden; the rows are still there.
    form.ApplyBtnClick();
    ASSERT_TRUE(shownTitles().isEmpty());
    const int rows = editor.rowCount();
    // The last editor row is filled, whatever the apply left there, so Add has a complete row to
    // take.
    editor.setCell(0, rows - 1, QStringLiteral("Title"));
    editor.setCell(1, rows - 1, QStringLiteral("Contains"));
    editor.setCell(2, rows - 1, QStringLiteral("zzz"));
    form.CanInsertData = true; // as the edit of the value sets it
    form.AddBtnClick();
    EXPECT_EQ(editor.rowCount(), rows + 1);
}

// A file read into the editor shows its columns whole and its rows counted, whatever widths and
// rows it names; a file of no row leaves one row to fill.
TEST_F(FilterEditorState, ALoadedFileShowsItsColumnsWholeAndCountsItsRows)
{
    QTemporaryDir dir;
    GridModel file(1, 0);
    ResetFilterEditorGrid(file);
    // Two rows, the first with no column. The status count below still includes it, since the
    // count is of rows read and not of rows that apply.
    AppendFilterEditorRow(file, {QString(), QStringLiteral("Does not contain"), QStringLiteral("Item")});
    AppendFilterEditorRow(file,
                          {QStringLiteral("Title"), QStringLiteral("Does not contain"), QStringLiteral("x")});
    // Every width is saved at 80, below the widths the editor then shows (150, 120, 100), so a
    // narrow width in the file is raised to the editor's own.
    for (int c = 0; c < 3; ++c)
        file.setColumnWidth(c, 80);
    const QString narrow = dir.filePath(QStringLiteral("narrow.bsdf"));
    ASSERT_EQ(GridTextFile::saveToFile(file, narrow), QString());
    const QString wide = dir.filePath(QStringLiteral("wide.bsdf"));
    // Only the compare column is widened, to 260, which is above the editor's 120 and is kept as
    // saved.
    file.setColumnWidth(1, 260);
    ASSERT_EQ(GridTextFile::saveToFile(file, wide), QString());
    const QString none = dir.filePath(QStringLiteral("none.bsdf"));
    QFile noRow(none);
    ASSERT_TRUE(noRow.open(QIODevice::WriteOnly));
    // A hand-written file that gives column widths but no row, to check that the editor still
    // offers one row to fill.
    noRow.write("3,1\ncw 0,150\ncw 1,120\ncw 2,100\n");
    noRow.close();

    TFilterForm form;
    form.TheGrid = &data;
    form.LoadFiltersToGrid();
    GridModel& editor = *form.FilterGrid->grid();
    DialogRecorder::current().path(narrow);
    ASSERT_TRUE(form.FilterOpenBtnClick());
    EXPECT_EQ(editor.columnWidth(0), 150);
    EXPECT_EQ(editor.columnWidth(1), 120);
    EXPECT_EQ(editor.columnWidth(2), 100);
    EXPECT_EQ(form.StatusLabel1->text(), QStringLiteral("Total Items: 2")) << "its first row names no column";

    DialogRecorder::current().path(wide);
    ASSERT_TRUE(form.FilterOpenBtnClick());
    EXPECT_EQ(editor.columnWidth(1), 260) << "a wider column stays as the file has it";

    DialogRecorder::current().path(none);
    ASSERT_TRUE(form.FilterOpenBtnClick());
    EXPECT_EQ(rowsOf(form), QList<FilterRow>{FilterRow{}});
    EXPECT_EQ(form.StatusLabel1->text(), QStringLiteral("Total Items: 0"));
}

// Pointed at another grid and reloaded (as the mark-up command does), the editor names that grid.
TEST_F(FilterEditorState, TheTitleFollowsTheGridItEdits)
{
    // KSGrid is set up through the same layout call as DataGrid. The favourites grid below gets no
    // layout, only a name.
    GridModel ks;
    ks.setName(QStringLiteral("KSGrid"));
    DoSetGrid(ks, GridLayoutItems(ks.name()));
    TFilterForm form;
    form.TheGrid = &data;
    form.LoadFiltersToGrid();
    EXPECT_EQ(form.TitleLabel->text(), QStringLiteral("Best Sellers"));
    // SetFilterGrid runs before the editor is moved to the other grid, the same order as in the
    // file test above.
    form.SetFilterGrid();
    form.TheGrid = &ks;
    form.LoadFiltersToGrid();
    EXPECT_EQ(form.TitleLabel->text(), QStringLiteral("Product Search"));
    GridModel favs;
    favs.setName(QStringLiteral("FavsGrid"));
    form.TheGrid = &favs;
    form.LoadFiltersToGrid();
    // The title comes from the grid's name each time the editor loads, and an unknown name leaves
    // it empty.
    EXPECT_EQ(form.TitleLabel->text(), QString()) << "as Show filters names the favourites grid";
}

// Whatever the grid applies, the editor reads it back and Done without an edit applies it again
// unchanged: the entries and the rows shown stay. Generated filters: instant searches over a few
// columns, quick filters and editor rows, alone and one after another.
TEST_F(FilterEditorState, DoneWithoutAnEditLeavesEveryAppliedFilterAsItIs)
{
    fillItems();
    const QStringList searchWords = {QStringLiteral("lamp"), QStringLiteral("case"), QStringLiteral("a"),
                                     QStringLiteral("phone c"), QStringLiteral("zz")};
    // Columns the instant search is asked to cover. A random subset, possibly empty, is chosen in
    // each step.
    const QStringList searchTitles = {QStringLiteral("Title"), QStringLiteral("Store"),
                                      QStringLiteral("Category"), QStringLiteral("Product ID")};
    const std::pair<const char*, const char*> quickPicks[] = {
        {"Price", "Less < 20"}, {"Price", "Less < 5"}, {"Orders", "Greater > 5"}, {"Orders", "Greater > 20"}};
    const QList<FilterRow> editorRows = {
        {QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("lamp")},
        {QStringLiteral("Title"), QStringLiteral("Does not contain"), QStringLiteral("case")},
        {QStringLiteral("Store"), QStringLiteral("Contains"), QStringLiteral("lamp")},
        {QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("7")},
        {QStringLiteral("Price"), QStringLiteral("Less than"), QStringLiteral("10")},
    };
    // Worked out once, since the grid's name does not change across rounds.
    const FilterColumns cols = FilterColumnsOf(data.name());
    // A fixed seed makes every round and every failure repeat exactly. below(n) maps each draw
    // into 0..n-1 by remainder.
    std::mt19937 random(49);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    TFilterForm form;
    // Each round starts from no filter and applies one to three steps: an instant search, a quick
    // filter, or a random subset of editor rows, which may be empty.
    for (int round = 0; round < 300; ++round) {
        ClearAllFilters(data);
        QStringList done;
        const int steps = 1 + below(3);
        for (int step = 0; step < steps; ++step) {
            switch (below(3)) {
            case 0: {
                QStringList titles;
                for (const QString& title : searchTitles)
                    if (below(2) == 0)
                        titles << title;
                const QString word = searchWords.at(below(int(searchWords.size())));
                InstantSearch(data, word, titles);
                done << QStringLiteral("search %1 in %2").arg(word, titles.join(u','));
                break;
            }
            case 1: {
                const auto& [title, item] = quickPicks[below(int(std::size(quickPicks)))];
                AddQuickFilter(data, GetColIndex(data, QString::fromUtf8(title)), QString::fromUtf8(item));
                done << QStringLiteral("pick %1 %2").arg(QString::fromUtf8(title), QString::fromUtf8(item));
                break;
            }
            default: {
                QList<FilterRow> rows;
                for (const FilterRow& row : editorRows)
                    if (below(3) == 0)
                        rows << row;
                ApplyFilterRows(data, rows, cols);
                done << QStringLiteral("editor rows %1").arg(rows.size());
                break;
            }
            }
        }
        // The trace lists the steps of this round, so a failure shows the exact filter that broke.
        SCOPED_TRACE(done.join(QStringLiteral("; ")).toStdString());
        const QList<TFilterData> entries = data.filter();
        const QStringList shown = shownTitles();
        // One form is reused for all 300 rounds, so each round also checks that loading replaces
        // the rows of the round before.
        form.TheGrid = &data;
        form.LoadFiltersToGrid();
        form.OkBtnClick();
        // Done with no edit must leave the grid's entries equal to what was applied, not only the
        // rows shown.
        EXPECT_EQ(data.filter(), entries);
        EXPECT_EQ(shownTitles(), shown);
        // Stops at the first failing round so one fault does not repeat across up to 300 rounds.
        if (HasFailure())
            return;
    }
}

} // namespace
