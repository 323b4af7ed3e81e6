/*
 * Presents a GridModel to Qt views, with grid row 0 as the horizontal header and grid row r as
 * model row r - 1. Structure changes in the grid become a model reset, bracketed by m_resetting so
 * that cell signals arriving during the reset are dropped. Single cell changes become dataChanged
 * or headerDataChanged, while bulk, filter, colour and hook changes refresh every cell and title.
 * Display text drops <Z>…</Z> parts and, when an anchor remains, its tags; edits and the raw role
 * see the grid's cell text unchanged.
 */
#include "platform/gui/GridTableModel.h"

#include "platform/core/GridModel.h"

#include <QFont>

GridTableModel::GridTableModel(GridModel* grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid)
{
    connect(grid, &GridModel::structureAboutToChange, this, [this] {
        beginResetModel();
        m_resetting = true;
    });
    connect(grid, &GridModel::structureChanged, this, [this] {
        m_resetting = false;
        endResetModel();
    });
    connect(grid, &GridModel::cellChanged, this, &GridTableModel::onCellChanged);
    connect(grid, &GridModel::cellsChanged, this, &GridTableModel::onAllCellsChanged);
    connect(grid, &GridModel::filterChanged, this, &GridTableModel::onAllCellsChanged);
}

bool GridTableModel::holdsAnchor(QStringView cell)
{
    // Any "<a " in any letter case counts as an anchor.
    return cell.contains(u"<a ", Qt::CaseInsensitive);
}

QString GridTableModel::visibleText(QStringView cell)
{
    QString text;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = cell.indexOf(u"<Z>", from);
        if (open < 0) {
            text += cell.mid(from);
            break;
        }
        text += cell.mid(from, open - from);
        // The search starts at open + 3, past "<Z>", and resumes at close + 4, past "</Z>":
        // "ab<Z>cd</Z>ef" gives "abef".
        const qsizetype close = cell.indexOf(u"</Z>", open + 3);
        if (close < 0)
            break; // an unclosed hidden part hides the rest
        from = close + 4;
    }
    // Tags are stripped only when an anchor survives the hidden parts.
    return holdsAnchor(text) ? GridModel::stripTags(text) : text;
}

void GridTableModel::setFilteredColumnColor(const QColor& color)
{
    m_filteredColor = color;
    onAllCellsChanged();
}

void GridTableModel::setCellLayoutHook(CellLayoutHook hook)
{
    m_layoutHook = std::move(hook);
    onAllCellsChanged();
}

void GridTableModel::setEditable(bool editable)
{
    m_editable = editable;
}

QColor GridTableModel::cellFill(int col, int row) const
{
    QColor fill = m_grid->cellColor(col, row);
    // A filtered column takes the filter colour over the grid's own, and then the hook may change
    // either.
    if (m_filteredColor.isValid() && m_grid->columnHasFilter(col))
        fill = m_filteredColor;
    if (m_layoutHook)
        m_layoutHook(col, row, fill);
    return fill;
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    // The title row is not a data row; qMax keeps an empty grid at 0 rows rather than -1.
    return parent.isValid() ? 0 : qMax(0, m_grid->rowCount() - 1);
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid->columnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int col = index.column();
    const int row = index.row() + 1;
    // Check boxes stand only in column 0, and only on rows the grid marks.
    const bool box = col == 0 && m_grid->hasCheckBox(row);
    switch (role) {
    case Qt::DisplayRole:
        // A check-box cell shows no text, only its box.
        return box ? QString() : visibleText(m_grid->cellView(col, row));
    case Qt::EditRole:
    case RawTextRole:
        return m_grid->cell(col, row);
    case Qt::CheckStateRole:
        if (box)
            return m_grid->checkBoxState(row) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole: {
        const QColor fill = cellFill(col, row);
        return fill.isValid() ? QVariant(fill) : QVariant();
    }
    case Qt::FontRole:
        if (m_grid->cellBold(col, row)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case IsLinkRole:
        return !box && holdsAnchor(m_grid->cellView(col, row));
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_grid->columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return visibleText(m_grid->cellView(section, 0));
    case RawTextRole:
        return m_grid->cell(section, 0);
    case Qt::FontRole: {
        QFont font;
        font.setBold(true); // titles are always bold
        return font;
    }
    case Qt::BackgroundRole: {
        // Read only when the grid has a title row to read from.
        const QColor fill = m_grid->rowCount() > 0 ? cellFill(section, 0) : QColor();
        return fill.isValid() ? QVariant(fill) : QVariant();
    }
    case BitmapRole:
        return m_grid->cellBitmap(section, 0);
    case BitmapAlignRole:
        return int(m_grid->cellBitmapAlign(section, 0));
    default:
        return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && m_grid->hasCheckBox(index.row() + 1))
        f |= Qt::ItemIsUserCheckable;
    // Editability is all or nothing: every cell becomes editable, check-box cells included.
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const int col = index.column();
    const int row = index.row() + 1;
    if (role == Qt::CheckStateRole) {
        if (col != 0 || !m_grid->hasCheckBox(row))
            return false;
        // Any state but Checked, partial included, is stored as unticked.
        m_grid->setCheckBoxState(row, value.value<Qt::CheckState>() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole) {
        m_grid->setCell(col, row, value.toString());
        return true;
    }
    return false;
}

void GridTableModel::onCellChanged(int col, int row)
{
    if (m_resetting)
        return;
    // Title cells live in the header, so they report through headerDataChanged.
    if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(row - 1, col);
    // A cell outside the model's range yields an invalid index and no signal.
    if (i.isValid())
        Q_EMIT dataChanged(i, i);
}

void GridTableModel::onAllCellsChanged()
{
    // A reset in progress covers every cell already.
    if (m_resetting)
        return;
    const int rows = rowCount();
    const int cols = columnCount();
    if (cols > 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols - 1);
        // Without data rows, only the titles are refreshed.
        if (rows > 0)
            Q_EMIT dataChanged(index(0, 0), index(rows - 1, cols - 1));
    }
}
