/*
 * Wires a QTableView to a GridModel through a GridTableModel, a GridHeaderView that draws grid row
 * 0, and a GridDelegate, and translates between table indexes and grid coordinates, where grid row
 * r is table row r - 1. Column widths and the selection are mirrored in both directions. The flags
 * m_applyingWidths and m_syncingSelection stop each direction from echoing back into the other.
 * Mouse, key and header events become signals carrying grid (col, row). The popup menu is tagged
 * with the view that opened it, so popupComponent can find that view again from the menu or one of
 * its actions.
 */
#include "platform/gui/GridView.h"

#include "platform/core/GridModel.h"
#include "platform/gui/GridDelegate.h"
#include "platform/gui/GridHeaderView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>

namespace {
// Dynamic property on the popup menu that holds the view which last opened it.
const char* const kPopupComponent = "popupComponent";
}

// Delegates to the two-argument constructor with a fresh grid, then parents that grid to the view
// so it is deleted with it.
GridView::GridView(QWidget* parent) : GridView(new GridModel(1, 0), parent)
{
    m_grid->setParent(this);
}

GridView::GridView(GridModel* grid, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_model(new GridTableModel(grid, this)),
      m_header(new GridHeaderView(this)), m_delegate(new GridDelegate(this))
{
    setUp();
}

// Clears the menu's tag only while it still names this view, so popupComponent cannot return a
// destroyed view. A menu opened since by another view keeps that view's tag, and m_popup is null
// if the menu is already gone.
GridView::~GridView()
{
    if (m_popup && m_popup->property(kPopupComponent).value<QObject*>() == this)
        m_popup->setProperty(kPopupComponent, QVariant());
}

// selectionModel() belongs to the model set here, so the selection connection must come after
// setModel or it would watch the wrong selection model.
void GridView::setUp()
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    // Row height is the font height plus 8 pixels of padding, e.g. a 16-pixel font gives 24-pixel
    // rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setWordWrap(false);
    // Editing stays off until setEditable turns it on.
    setEditTriggers(NoEditTriggers);
    setSelectionKind(SelectionKind::Cells);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);

    // Title clicks always report row 0; onBitmap chooses between the picture event and the plain
    // title event.
    connect(m_header, &GridHeaderView::titleClicked, this, [this](int col, bool onBitmap) {
        if (onBitmap)
            Q_EMIT cellBitmapClick(col, 0);
        else
            Q_EMIT fixedCellClick(col, 0);
    });
    // User resizes are written to the grid, but not while applyWidth itself is resizing, which
    // would echo back. Hidden sections are also skipped, so their zero width in the grid stays as
    // it is.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (!m_applyingWidths && !m_header->isSectionHidden(col))
            m_grid->setColumnWidth(col, size);
    });
    connect(m_header, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showPopup(m_header->mapToGlobal(pos)); });
    // A structural change can alter the column count and rows, so widths and the selection are
    // both reapplied from the grid.
    connect(m_grid, &GridModel::structureChanged, this, [this] {
        applyWidths();
        pullSelectionFromGrid();
    });
    connect(m_grid, &GridModel::columnWidthChanged, this, &GridView::applyWidth);
    connect(m_grid, &GridModel::selectionChanged, this, &GridView::pullSelectionFromGrid);
    connect(m_grid, &GridModel::enabledChanged, this, &QWidget::setEnabled);
    connect(m_grid, &GridModel::refreshRequested, this, &GridView::refresh);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridView::pushSelectionToGrid);
    connect(m_delegate, &GridDelegate::editorOpened, this, &GridView::cellEditGetData);
    connect(m_delegate, &GridDelegate::comboClosedUp, this, &GridView::cellComboCloseUp);
    // Starts from the grid's current enabled state and widths; later changes arrive through the
    // connections above.
    setEnabled(m_grid->isEnabled());
    applyWidths();
}

// Cells selects single items with extended selection, Row selects one whole row at a time, and
// MultiRow selects whole rows with extended selection.
void GridView::setSelectionKind(SelectionKind kind)
{
    m_selectionKind = kind;
    setSelectionBehavior(kind == SelectionKind::Cells ? SelectItems : SelectRows);
    setSelectionMode(kind == SelectionKind::Row ? SingleSelection : ExtendedSelection);
}

void GridView::setFilteredColumnColor(const QColor& color)
{
    m_model->setFilteredColumnColor(color);
}

void GridView::setCellLayoutHook(GridTableModel::CellLayoutHook hook)
{
    m_model->setCellLayoutHook(std::move(hook));
}

void GridView::setBitmapContainer(const BitmapContainer* container)
{
    m_header->setBitmapContainer(container);
}

// Walks upward, at most 32 steps, until it reaches a QMenu carrying the tag that showPopup set. An
// action moves to the first menu it is associated with, or else to its parent; any other object
// moves to its QObject parent. Returns null when no tagged menu is found.
GridView* GridView::popupComponent(const QObject* menuOrAction)
{
    const QObject* o = menuOrAction;
    for (int guard = 0; o && guard < 32; ++guard) {
        if (const auto* action = qobject_cast<const QAction*>(o)) {
            const QObject* next = nullptr;
            for (QObject* owner : action->associatedObjects()) {
                if (qobject_cast<QMenu*>(owner)) {
                    next = owner;
                    break;
                }
            }
            o = next ? next : action->parent();
            continue;
        }
        if (const auto* menu = qobject_cast<const QMenu*>(o)) {
            if (auto* view = qobject_cast<GridView*>(menu->property(kPopupComponent).value<QObject*>()))
                return view;
        }
        o = o->parent();
    }
    return nullptr;
}

void GridView::showPopup(const QPoint& globalPos)
{
    if (!m_popup)
        return;
    // The tag is set before the menu opens, so handlers of its actions can already find this view.
    m_popup->setProperty(kPopupComponent, QVariant::fromValue(static_cast<QObject*>(this)));
    m_popup->popup(globalPos);
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a popup menu of its own, the table's default handling applies.
    if (!m_popup) {
        QTableView::contextMenuEvent(event);
        return;
    }
    showPopup(event->globalPos());
    event->accept();
}

// The title is measured in bold, and at most 5000 data rows are measured: rows is capped at 5001,
// so r runs from 1 to 5000.
int GridView::contentWidth(int col) const
{
    constexpr int kMeasuredRows = 5000;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold);
    const QFontMetrics metrics(font());
    const int rows = qMin(m_grid->rowCount(), kMeasuredRows + 1);
    int width = titleMetrics.horizontalAdvance(GridTableModel::visibleText(m_grid->cellView(col, 0)));
    // A title picture adds its own width plus 6 pixels of spacing.
    if (!m_grid->cellBitmap(col, 0).isEmpty())
        width += bitmapRect(col).width() + 6;
    for (int r = 1; r < rows; ++r) {
        // In column 0, a row with a check box counts the box width instead of its text.
        if (col == 0 && m_grid->hasCheckBox(r))
            width = qMax(width, checkBoxRect(r).width());
        else
            width =
                qMax(width, metrics.horizontalAdvance(GridTableModel::visibleText(m_grid->cellView(col, r))));
    }
    // Adds a 10-pixel margin, e.g. a widest text of 120 gives 130.
    return width + 10;
}

void GridView::autoSizeColumns()
{
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnWidth(c, contentWidth(c));
}

// Out-of-range columns are ignored.
void GridView::fitColumn(int col, int minimumWidth)
{
    if (col >= 0 && col < m_grid->columnCount())
        m_grid->setColumnWidth(col, qMax(minimumWidth, contentWidth(col)));
}

QRect GridView::cellRect(int col, int row) const
{
    // The title row lives in the header, so its rectangle comes from the section position and
    // size. Data rows map to table row row - 1.
    if (row == 0)
        return QRect(m_header->sectionViewportPosition(col), 0, m_header->sectionSize(col),
                     m_header->height());
    return visualRect(m_model->index(row - 1, col));
}

QRect GridView::checkBoxRect(int row) const
{
    return GridDelegate::checkBoxRect(cellRect(0, row), this);
}

QRect GridView::bitmapRect(int col) const
{
    return m_header->bitmapRect(col);
}

void GridView::applyWidths()
{
    for (int c = 0; c < m_grid->columnCount(); ++c)
        applyWidth(c);
}

// Widths below 0.5 hide the section; any other width is rounded, e.g. 80.6 gives 81.
// m_applyingWidths keeps the resulting sectionResized signal from writing the width back to the
// grid.
void GridView::applyWidth(int col)
{
    if (col < 0 || col >= m_header->count())
        return;
    m_applyingWidths = true;
    const double width = m_grid->columnWidth(col);
    if (width < 0.5) {
        m_header->hideSection(col);
    } else {
        m_header->showSection(col);
        m_header->resizeSection(col, qRound(width));
    }
    m_applyingWidths = false;
}

// Shifts each table range down one row into grid coordinates, e.g. table rows 0..2 become grid
// rows 1..3. The flag keeps the grid's selectionChanged from re-entering pullSelectionFromGrid,
// and stops this method from running while a pull is in progress.
void GridView::pushSelectionToGrid()
{
    if (m_syncingSelection)
        return;
    QList<GridRange> ranges;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        ranges.append(GridRange{r.left(), r.top() + 1, r.right(), r.bottom() + 1});
    m_syncingSelection = true;
    m_grid->setSelection(ranges);
    m_syncingSelection = false;
}

// Maps grid rows back by subtracting one. A range reaching into the title row is clipped to start
// at data row 1, and a range covering only row 0 is dropped because bottom < top. For example,
// grid rows 0..3 become table rows 0..2, and rows 0..0 give nothing.
void GridView::pullSelectionFromGrid()
{
    if (m_syncingSelection)
        return;
    QItemSelection selection;
    for (const GridRange& r : m_grid->selection()) {
        const int top = qMax(r.top, 1) - 1;
        const int bottom = r.bottom - 1;
        if (bottom >= top)
            selection.select(m_model->index(top, r.left), m_model->index(bottom, r.right));
    }
    m_syncingSelection = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncingSelection = false;
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    const int col = index.column();
    const int row = index.row() + 1;
    // A left click inside a check box toggles it without passing the press to the table, so
    // neither selection nor editing starts. m_boxClick then swallows the matching release.
    if (event->button() == Qt::LeftButton && index.isValid() && col == 0 && m_grid->hasCheckBox(row) &&
        checkBoxRect(row).contains(pos)) {
        m_grid->setCheckBoxState(row, !m_grid->checkBoxState(row));
        m_boxClick = true;
        event->accept();
        Q_EMIT cellCheckBoxClick(col, row);
        return;
    }
    // The table handles the press first, so selectCell fires after the selection has changed.
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid()) {
        m_pressed = index;
        Q_EMIT selectCell(col, row);
    }
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_boxClick) {
        m_boxClick = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // cellClick fires only when the release lands on the same cell as the press; m_pressed is
    // cleared after every release.
    if (event->button() == Qt::LeftButton && m_pressed.isValid() && index == m_pressed)
        Q_EMIT cellClick(index.column(), index.row() + 1);
    m_pressed = QPersistentModelIndex();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        Q_EMIT cellDblClick(index.column(), index.row() + 1);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // Emitted before the table handles the key, so receivers see it before the current cell moves.
    Q_EMIT keyDown(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
}

void GridView::keyReleaseEvent(QKeyEvent* event)
{
    Q_EMIT keyUp(event->key(), event->modifiers());
    QTableView::keyReleaseEvent(event);
}

void GridView::setEditable(bool editable)
{
    m_editable = editable;
    m_model->setEditable(editable);
    // Typing on a cell, F2, a double click, or a click on an already selected cell opens the
    // editor.
    setEditTriggers(editable ? (DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed)
                             : NoEditTriggers);
}

void GridView::setColumnEditor(int col, GridCellEditor kind)
{
    m_delegate->setColumnEditor(col, kind);
}

void GridView::setItemsHook(std::function<QStringList(int, int)> hook)
{
    m_delegate->setItemsHook(std::move(hook));
}

void GridView::setValidateHook(std::function<bool(int, int, QString&)> hook)
{
    m_delegate->setValidateHook(std::move(hook));
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // In an editable grid, a column with no editor, or a cell the read-only hook reports as
    // read-only, refuses editing. Returning false stops Qt from opening an editor.
    if (m_editable && index.isValid()) {
        const int col = index.column();
        const int row = index.row() + 1;
        if (m_delegate->columnEditor(col) == GridCellEditor::None ||
            (m_readOnlyHook && m_readOnlyHook(col, row)))
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

bool GridView::editCell(int col, int row)
{
    // Grid row 0, or a row or column out of range, gives an invalid index and so false.
    const QModelIndex index = m_model->index(row - 1, col);
    if (!index.isValid())
        return false;
    // The cell becomes current first, so the editor opens on it and keyboard navigation continues
    // from there.
    setCurrentIndex(index);
    return edit(index, AllEditTriggers, nullptr);
}

void GridView::refresh()
{
    // Runs between beginUpdate and endUpdate on the grid. Repaints the cells and the title row,
    // and clears focus from this view or from a child that holds it, such as an inline editor.
    m_grid->beginUpdate();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        focus->clearFocus();
    m_grid->endUpdate();
}
