/*
 * Tests GridView, which shows a GridModel through GridTableModel, draws its boxes, pictures and
 * colours, and turns mouse and editor events into the grid's signals. Each test fills a grid, most
 * through fillProducts, and shows the view at a fixed size. It then checks the model the view
 * exposes, the pixels it paints, the texts a TextRecorder catches while rendering, or the signals
 * that clicks produce. The adapter is also run under QAbstractItemModelTester while the grid
 * changes its rows, columns, filter and sort order.
 */
#include "platform/gui/GridView.h"

#include "platform/core/GridModel.h"
#include "platform/gui/GridDelegate.h"
#include "platform/gui/GridHeaderView.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Colours are compared exactly with sampled pixels, so a match means that row or filter colour was
// painted there.
const QColor kRed(246, 150, 150);
const QColor kGreen(193, 238, 117);
// The hidden-text test requires that nothing between <Z> and </Z> is ever drawn, only kept in the
// cell.
const QString kPayload =
    QStringLiteral("<Z>pImage:https://img.test/a.jpg|pLink:https://shop.test/item/1005.html|"
                   "pId:1005|pAllImages:|</Z>");

// Column 0 box and payload, 1 Title, 2 Product ID (an anchor), 3 Price.
void fillProducts(GridModel& grid, int rows)
{
    grid.setColumnCount(4);
    // Row 0 holds the column titles, and addRow appends data after it, so the first product is row
    // 1.
    grid.setRowCount(1);
    const double widths[] = {25, 220, 120, 90};
    const char* titles[] = {"", "Title", "Product ID", "Price"};
    for (int c = 0; c < 4; ++c) {
        grid.setColumnWidth(c, widths[c]);
        grid.setCell(c, 0, QString::fromUtf8(titles[c]));
    }
    // The check box picture sits in column 0's title and a right-aligned filter picture in Price's
    // title; the title-click test relies on both.
    grid.setCellBitmap(0, 0, QStringLiteral("checkbox"));
    grid.setCellBitmap(3, 0, QStringLiteral("filter"), GridBitmapAlign::Right);
    for (int i = 1; i <= rows; ++i) {
        const int r = grid.addRow();
        grid.setCell(0, r, kPayload);
        grid.setCell(1, r, QStringLiteral("Lamp %1").arg(i));
        // The Product ID cell is an anchor whose shown text is 1000+i, so row 1 shows 1001.
        grid.setCell(2, r, QStringLiteral("<a href=\"https://shop.test/item/%1.html\">%1</a>").arg(1000 + i));
        // Prices rise with the row (10, 20, 30, ...), which the descending sort in the adapter
        // test reverses.
        grid.setCell(3, r, QString::number(i * 10));
        grid.addCheckBox(r);
    }
}

void showView(GridView& view)
{
    // The fixed size gives the pixel and click tests the same layout on each run. Waiting for
    // exposure ensures grab and the mouse clicks meet a painted window.
    view.resize(520, 260);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
}

QColor pixelRightOf(GridView& view, int col, int row)
{
    // Grabs the whole viewport and samples at mid height 4 pixels in from the cell's right edge,
    // where a short cell text leaves the background showing.
    const QImage image = view.viewport()->grab().toImage();
    const QRect rect = view.cellRect(col, row);
    return image.pixelColor(rect.right() - 4, rect.center().y());
}

// Records every text the view draws.
class TextRecorder : public QPaintDevice {
public:
    // The device exists only to hand its engine to a painter; the size passed in is the view's
    // own, so render lays out as on screen.
    explicit TextRecorder(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }

protected:
    // Answers the metrics a painter asks for: the given size, 96 dpi, 32-bit depth and a pixel
    // ratio of 1, so text is laid out in unscaled pixels. Any other metric answers 1000.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1000;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // With every feature claimed, the painter needs no emulation, so each text item reaches
        // drawTextItem.
        Engine() : QPaintEngine(AllFeatures) {}
        // Every drawing call other than text is accepted and ignored.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }
        QStringList texts;
    };
    QSize m_size;
    // It is mutable because paintEngine is const, yet it must return an engine whose text list
    // grows while painting.
    mutable Engine m_engine;
};
} // namespace

TEST(GridView, AdapterPassesTheItemModelTester)
{
    GridModel grid;
    GridTableModel model(&grid);
    QStringList failures;
    // A message handler is a plain function pointer and cannot capture, so the lambda reaches the
    // list through this static pointer, which is set before the handler is installed.
    static QStringList* sink = nullptr;
    sink = &failures;
    const auto collect = [](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (m.contains(QStringLiteral("FAIL")))
            *sink << m;
    };
    // The previous handler is kept and put back once the tester's scope has closed.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        // Warning mode makes the tester report problems as log messages, which the handler
        // collects when they contain FAIL, instead of aborting.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        // The grid is filled after the tester is attached, so each insertion of rows and columns
        // is checked as it is signalled.
        fillProducts(grid, 6);
        grid.setCell(1, 2, QStringLiteral("changed"));
        grid.setCheckBoxState(3, true);
        TFilterData e;
        e.Column = 1;
        e.Condition = QStringLiteral("!*3");
        grid.addFilter(e);
        grid.applyFilter();
        grid.sort(3, sdDescending);
        // The tester checks that the signals sent for the deletion, the cell change and the column
        // insert made between beginUpdate and endUpdate stay consistent with the model.
        grid.beginUpdate();
        grid.deleteRows(1, 2);
        grid.setCell(2, 1, QStringLiteral("x"));
        grid.insertColumn(2);
        grid.endUpdate();
        grid.removeFilter();
        model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
        // Dropping every column last checks the shrink down to an empty model while the tester is
        // still watching.
        grid.setColumnCount(0);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST(GridView, TickedRowIsColouredAndAFilteredColumnGreen)
{
    GridView view;
    GridModel& grid = *view.grid();
    fillProducts(grid, 3);
    view.setFilteredColumnColor(kGreen);
    // What the result grids bind to the box click: colour the data cells of a ticked row.
    QList<QPair<int, int>> clicks;
    QObject::connect(&view, &GridView::cellCheckBoxClick, &view, [&](int col, int row) {
        clicks.append({col, row});
        // The signal gives the displayed row, but the colour is set on the real row; the two
        // differ once a filter or sort reorders rows.
        const int real = grid.displToRealRow(row);
        for (int c = 1; c < grid.columnCount(); ++c)
            grid.setRealCellColor(c, real, grid.realCheckBoxState(real) ? kRed : QColor());
    });
    showView(view);

    // The box is toggled before the signal, because the handler already sees row 2 ticked and
    // paints it red, while rows 1 and 3 stay uncoloured.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.checkBoxRect(2).center());
    EXPECT_EQ(clicks, (QList<QPair<int, int>>{{0, 2}}));
    EXPECT_TRUE(grid.checkBoxState(2));
    EXPECT_FALSE(grid.isCellSelected(0, 2)); // a box click selects nothing
    EXPECT_EQ(pixelRightOf(view, 1, 2), kRed);
    EXPECT_NE(pixelRightOf(view, 1, 1), kRed);
    EXPECT_NE(pixelRightOf(view, 1, 3), kRed);

    // A condition on column 3 marks it as filtered, so its cells take the filtered colour in every
    // row while the other columns keep the row colour.
    TFilterData e;
    e.Column = 3;
    e.Condition = QStringLiteral("*");
    grid.addFilter(e);
    EXPECT_EQ(pixelRightOf(view, 3, 2), kGreen); // green wins over the row's red
    EXPECT_EQ(pixelRightOf(view, 3, 1), kGreen);
    EXPECT_EQ(pixelRightOf(view, 1, 2), kRed);

    // A second click unticks the row, and the handler clears its colour.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.checkBoxRect(2).center());
    EXPECT_FALSE(grid.checkBoxState(2));
    EXPECT_NE(pixelRightOf(view, 1, 2), kRed);
}

TEST(GridView, HiddenTextIsNeverDrawnAndAnchorsShowTheirText)
{
    GridView view;
    GridModel& grid = *view.grid();
    fillProducts(grid, 2);
    // The hidden part before the visible text, here a file name, must stay out of both the shown
    // text and the drawing.
    grid.setCell(1, 2, QStringLiteral("<Z>fname:/home/u/group.plgf|</Z>Visible part"));
    // Model rows leave out the title row: model row 0 is grid row 1 and model row 1 is grid row 2,
    // while columns match the grid's.
    const GridTableModel& model = *view.tableModel();
    // Column 0 of a row with a box shows no text, although the cell holds the payload.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString());
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("1001"));
    // The anchor shows only its text, 1001, and marks itself through IsLinkRole.
    EXPECT_TRUE(model.data(model.index(0, 2), GridTableModel::IsLinkRole).toBool());
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Visible part"));
    // EditRole gives the raw cell with its hidden part, so an edit keeps the payload.
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole).toString(), grid.cell(1, 2));
    // Without a box, column 0 shows its text, still without the hidden part.
    grid.removeCheckBox(1);
    grid.setCell(0, 1, QStringLiteral("<Z>x</Z>shown"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("shown"));
    grid.setCell(0, 1, kPayload);
    grid.addCheckBox(1);

    // Rendering to the recorder catches every text drawn. The titles, the anchor text and the
    // visible part must appear; payload keys, the <Z> marker and anchor markup must not.
    showView(view);
    TextRecorder recorder(view.size());
    view.render(&recorder);
    const QString drawn = recorder.texts().join(u'|');
    EXPECT_TRUE(drawn.contains(QStringLiteral("Title"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("1001")));
    EXPECT_TRUE(drawn.contains(QStringLiteral("Visible part")));
    for (const char* hidden : {"pImage", "fname", "<Z>", "href", "<a"})
        EXPECT_FALSE(drawn.contains(QLatin1String(hidden))) << hidden << " in " << drawn.toStdString();
}

TEST(GridView, TitleClicksTellThePictureFromTheCell)
{
    GridView view;
    fillProducts(*view.grid(), 2);
    showView(view);
    QSignalSpy fixed(&view, &GridView::fixedCellClick);
    QSignalSpy bitmap(&view, &GridView::cellBitmapClick);
    QWidget* titles = view.titleRow()->viewport();

    // bitmapRect(3) is the filter picture in Price's title; right alignment puts it past the
    // middle of the title cell.
    const QRect filter = view.bitmapRect(3);
    ASSERT_FALSE(filter.isEmpty());
    EXPECT_GT(filter.left(), view.cellRect(3, 0).center().x()); // aligned right
    // A click on the picture emits cellBitmapClick with the column and title row 0, and no
    // fixedCellClick.
    QTest::mouseClick(titles, Qt::LeftButton, {}, filter.center());
    ASSERT_EQ(bitmap.count(), 1);
    EXPECT_EQ(bitmap.at(0), (QList<QVariant>{3, 0}));
    EXPECT_EQ(fixed.count(), 0);

    // The point 12,8 from the title's top left lies inside the cell but left of the right-aligned
    // picture, so it counts as a click on the title cell.
    QTest::mouseClick(titles, Qt::LeftButton, {}, view.cellRect(3, 0).topLeft() + QPoint(12, 8));
    ASSERT_EQ(fixed.count(), 1);
    EXPECT_EQ(fixed.at(0), (QList<QVariant>{3, 0}));

    QTest::mouseClick(titles, Qt::LeftButton, {}, view.bitmapRect(0).center());
    EXPECT_EQ(bitmap.at(1), (QList<QVariant>{0, 0}));
    EXPECT_TRUE(view.bitmapRect(1).isEmpty());       // a text column has no picture at rest
    EXPECT_TRUE(view.grid()->selection().isEmpty()); // title clicks select nothing
}

TEST(GridView, ClicksSelectionAndWidthsFollowTheModel)
{
    GridView view;
    GridModel& grid = *view.grid();
    fillProducts(grid, 5);
    showView(view);
    QStringList events;
    QObject::connect(&view, &GridView::selectCell, &view, [&](int c, int r) {
        // Records the selection's row span as it stands when selectCell fires; a span of 1 means
        // the clicked row alone is already selected.
        events << QStringLiteral("select %1,%2 spans %3")
                      .arg(c)
                      .arg(r)
                      .arg(grid.selectionRange().bottom - grid.selectionRange().top + 1);
    });
    QObject::connect(&view, &GridView::cellClick, &view,
                     [&](int c, int r) { events << QStringLiteral("click %1,%2").arg(c).arg(r); });
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(2, 3).center());
    // One mouse click emits select before click.
    EXPECT_EQ(events, (QStringList{QStringLiteral("select 2,3 spans 1"), QStringLiteral("click 2,3")}));
    EXPECT_TRUE(grid.isCellSelected(2, 3));
    // Ctrl adds cell (1,5) and keeps (2,3); row 4 between them stays unselected, so Ctrl adds
    // single cells, not a range.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, view.cellRect(1, 5).center());
    EXPECT_TRUE(grid.isCellSelected(2, 3));
    EXPECT_TRUE(grid.isCellSelected(1, 5));
    EXPECT_FALSE(grid.isRowSelected(4));

    // A selection made in code shows in the view, whole rows for list grids.
    view.setSelectionKind(GridView::SelectionKind::MultiRow);
    // Grid rows 2 and 3 show in the selection model as rows 1 and 2, because model rows leave out
    // the title row.
    grid.selectRows(2, 3);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(view.selectionModel()->isRowSelected(2, {}));
    EXPECT_FALSE(view.selectionModel()->isRowSelected(0, {}));

    // A width of 0 hides the header section, but the grid keeps the column with its width of 0.
    grid.setColumnWidth(1, 0);
    EXPECT_TRUE(view.titleRow()->isSectionHidden(1));
    EXPECT_EQ(grid.columnWidth(1), 0); // still a column, saved and copied
    grid.setColumnWidth(1, 80);
    EXPECT_EQ(view.titleRow()->sectionSize(1), 80);
    // Resizing a header section writes the width back to the grid, so widths flow both ways.
    view.titleRow()->resizeSection(2, 140);
    EXPECT_EQ(grid.columnWidth(2), 140);

    // autoSizeColumns makes column 0 at least as wide as a box plus its title picture, and shrinks
    // Title to its short contents. The header then matches the grid width rounded to whole pixels.
    view.autoSizeColumns();
    EXPECT_GE(grid.columnWidth(0), view.checkBoxRect(1).width() + view.bitmapRect(0).width());
    EXPECT_LT(grid.columnWidth(1), 120); // "Lamp 5" is short
    EXPECT_EQ(view.titleRow()->sectionSize(1), qRound(grid.columnWidth(1)));

    grid.setEnabled(false);
    // Disabling the grid disables the view.
    EXPECT_FALSE(view.isEnabled());
}

TEST(GridView, EditableGridOffersItemsAndValidates)
{
    GridView view;
    GridModel& grid = *view.grid();
    grid.setColumnCount(3);
    grid.setRowCount(2);
    view.setEditable(true);
    view.setSelectionKind(GridView::SelectionKind::MultiRow);
    view.setColumnEditor(0, GridCellEditor::DropDownList);
    view.setColumnEditor(1, GridCellEditor::DropDownList);
    // Column 0 always gets the same two items. Column 1's items depend on column 0 of the same row
    // and are asked for when its editor opens.
    view.setItemsHook([&grid](int col, int row) {
        if (col == 0)
            return QStringList{QStringLiteral("Title"), QStringLiteral("Price")};
        return grid.cell(0, row) == QStringLiteral("Price") ? QStringList{QStringLiteral("Greater than")}
                                                            : QStringList{QStringLiteral("Contains")};
    });
    // A cell is read-only while the cell to its left is empty, so a row is filled from left to
    // right; column 0 is never read-only.
    view.setReadOnlyHook([&grid](int col, int row) { return col > 0 && grid.cell(col - 1, row).isEmpty(); });
    // The hook may change the text: a * in column 2 empties the text and refuses it, and the check
    // after typing "1*" expects the cell to be empty.
    view.setValidateHook([](int col, int, QString& text) {
        if (col == 2 && text.contains(u'*')) {
            text.clear();
            return false;
        }
        return true;
    });
    // Closed editors go at the next deferred delete.
    const auto editor = [&view]<typename T>(T*) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.findChild<T*>(QStringLiteral("GridCellEditor"));
    };
    QSignalSpy opened(&view, &GridView::cellEditGetData);
    QSignalSpy closedUp(&view, &GridView::cellComboCloseUp);
    showView(view);

    EXPECT_FALSE(view.editCell(1, 1)); // filled from left to right
    ASSERT_TRUE(view.editCell(0, 1));
    EXPECT_EQ(opened.count(), 1);
    QComboBox* combo = editor(static_cast<QComboBox*>(nullptr));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    // activated is emitted by hand, as a user's pick would emit it, to commit the item; the grid
    // takes Price, and cellComboCloseUp reports column 0, row 1.
    Q_EMIT combo->activated(1);
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("Price"));
    ASSERT_EQ(closedUp.count(), 1);
    EXPECT_EQ(closedUp.at(0), (QList<QVariant>{0, 1}));

    ASSERT_TRUE(view.editCell(1, 1));
    combo = editor(static_cast<QComboBox*>(nullptr));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Greater than")); // items asked for when it opens
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("Greater than"));

    // Types into the line editor and presses Return; processEvents lets the queued commit reach
    // the grid before the checks.
    const auto type = [&editor](const QString& text) {
        QLineEdit* line = editor(static_cast<QLineEdit*>(nullptr));
        ASSERT_NE(line, nullptr);
        line->setText(text);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents(); // the commit is queued
    };
    ASSERT_TRUE(view.editCell(2, 1));
    type(QStringLiteral("1*"));
    EXPECT_EQ(grid.cell(2, 1), QString());
    ASSERT_TRUE(view.editCell(2, 1));
    type(QStringLiteral("42"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("42"));
}

TEST(GridView, PopupMenuKnowsItsGrid)
{
    GridView first;
    GridView second;
    fillProducts(*first.grid(), 1);
    fillProducts(*second.grid(), 1);
    QMenu menu;
    QMenu* sub = menu.addMenu(QStringLiteral("Checkboxes"));
    QAction* item = sub->addAction(QStringLiteral("SELECT checks for ALL rows"));
    first.setPopupMenu(&menu);
    second.setPopupMenu(&menu);
    // Before any menu has opened, no grid is known as the menu's owner.
    EXPECT_EQ(GridView::popupComponent(item), nullptr);
    showView(second);

    // A context-menu event on the second grid's viewport opens the shared menu for that grid.
    // popupComponent then names it both for the menu and for an action in its submenu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, second.cellRect(1, 1).center(),
                            second.viewport()->mapToGlobal(second.cellRect(1, 1).center()));
    QCoreApplication::sendEvent(second.viewport(), &event);
    EXPECT_EQ(GridView::popupComponent(item), &second);
    EXPECT_EQ(GridView::popupComponent(&menu), &second);
    // The menu opened by the event is closed so it does not stay up after the test.
    menu.close();
}
