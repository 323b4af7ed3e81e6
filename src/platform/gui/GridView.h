#pragma once

#include "platform/core/GridTypes.h"
#include "platform/gui/GridTableModel.h"

#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <functional>

class BitmapContainer;
class GridDelegate;
class GridHeaderView;
class GridModel;

// The grid on screen: a table view over a GridModel. Row 0 (titles) is the frozen title row; the
// data rows scroll below it. Column widths follow the model both ways (width 0 hides a column).
//
// Every event reports (col, row) in grid coordinates: row 0 is the title row, data rows count
// from 1 in shown order. The events stand in for the grid events the windows bind:
//   fixedCellClick    a click on a title cell, away from its picture (sorting)
//   cellBitmapClick   a click on the picture of a title cell (quick filters, the check-box menu)
//   cellCheckBoxClick after a click on a row's box has toggled it
//   selectCell        a cell was pressed and the selection updated (before cellClick)
//   cellClick         press and release on the same cell
// The "Total Items: " labels follow GridModel::changed(), not painting.
class GridView : public QTableView {
    Q_OBJECT

public:
    enum class SelectionKind {
        Cells,    // disjunct cell selection (result grids)
        Row,      // one whole row
        MultiRow, // several whole rows (the filter editor)
    };

    // Shows a grid of its own: one fixed row, no fixed column.
    explicit GridView(QWidget* parent = nullptr);
    // Shows `grid`, which must outlive the view.
    explicit GridView(GridModel* grid, QWidget* parent = nullptr);
    ~GridView() override;

    GridModel* grid() const { return m_grid; }
    GridTableModel* tableModel() const { return m_model; }
    GridHeaderView* titleRow() const { return m_header; }
    GridDelegate* cellDelegate() const { return m_delegate; }

    void setSelectionKind(SelectionKind kind);
    SelectionKind selectionKind() const { return m_selectionKind; }
    // Fill of every cell of a filtered column, title included, over the stored colours.
    void setFilteredColumnColor(const QColor& color);
    void setCellLayoutHook(GridTableModel::CellLayoutHook hook);
    void setBitmapContainer(const BitmapContainer* container);

    // The context menu of the grid's cells and titles. While it is open its popup component is
    // this view: popupComponent() finds it from the menu, a submenu or one of their actions.
    void setPopupMenu(QMenu* menu) { m_popup = menu; }
    QMenu* popupMenu() const { return m_popup; }
    static GridView* popupComponent(const QObject* menuOrAction);

    // Widths from the texts shown (the first 5,000 shown rows are measured).
    void autoSizeColumns();
    // One column's width from its texts, never below minimumWidth.
    void fitColumn(int col, int minimumWidth);
    // In viewport coordinates for data rows, header coordinates for row 0.
    QRect cellRect(int col, int row) const;
    QRect checkBoxRect(int row) const;
    QRect bitmapRect(int col) const;

    // ---- Editable grids (the filter editor, link lists) -------------------------------------
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // LineEdit unless set.
    void setColumnEditor(int col, GridCellEditor kind);
    void setItemsHook(std::function<QStringList(int col, int row)> hook);
    // Asked before an editor opens: true keeps the cell read-only.
    void setReadOnlyHook(std::function<bool(int col, int row)> hook) { m_readOnlyHook = std::move(hook); }
    void setValidateHook(std::function<bool(int col, int row, QString& text)> hook);
    // Opens the cell's editor as a click would; false when the cell is read-only.
    bool editCell(int col, int row);

Q_SIGNALS:
    void fixedCellClick(int col, int row);
    void cellBitmapClick(int col, int row);
    void cellCheckBoxClick(int col, int row);
    void selectCell(int col, int row);
    void cellClick(int col, int row);
    void cellDblClick(int col, int row);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // An inline editor opened; a drop-down choice was made and written.
    void cellEditGetData(int col, int row);
    void cellComboCloseUp(int col, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

public:
    // Repaints the grid inside one update and takes the keyboard focus off it (or off the control
    // inside it that has it). Changes no cell, colour, size, filter or selection.
    void refresh();

private:
    void setUp();
    // The width a column's title and texts need (as autoSizeColumns measures them).
    int contentWidth(int col) const;
    void applyWidths();
    void applyWidth(int col);
    void pushSelectionToGrid();
    void pullSelectionFromGrid();
    void showPopup(const QPoint& globalPos);

    GridModel* m_grid;
    GridTableModel* m_model;
    GridHeaderView* m_header;
    GridDelegate* m_delegate;
    SelectionKind m_selectionKind = SelectionKind::Cells;
    QPointer<QMenu> m_popup;
    bool m_editable = false;
    std::function<bool(int, int)> m_readOnlyHook;
    bool m_applyingWidths = false;
    bool m_syncingSelection = false;
    bool m_boxClick = false;
    QPersistentModelIndex m_pressed;
};
