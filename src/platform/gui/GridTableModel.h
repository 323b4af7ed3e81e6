#pragma once

#include "platform/core/GridTypes.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>

class GridModel;

// Shows a GridModel to Qt's item views. Row 0 of the grid (the title row) is the horizontal
// header; table row i is grid row i + 1. Column 0 of a row with a check box shows only the box.
// Hidden "<Z>...</Z>" text is never shown; an anchor cell shows its anchor text.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Roles beyond Qt's own.
    enum Role {
        RawTextRole = Qt::UserRole + 1, // the cell text as stored
        IsLinkRole,                     // the cell holds an anchor: drawn as a link
        BitmapRole,                     // the title cell's picture name (header only)
        BitmapAlignRole,                // its GridBitmapAlign, as int (header only)
    };
    // The fill of a cell: the stored colour, the filtered-column colour over it, then the hook.
    using CellLayoutHook = std::function<void(int col, int row, QColor& fill)>;

    explicit GridTableModel(GridModel* grid, QObject* parent = nullptr);

    GridModel* grid() const { return m_grid; }

    // The text a cell shows: without "<Z>...</Z>" parts; an anchor's visible text.
    static QString visibleText(QStringView cell);
    static bool holdsAnchor(QStringView cell);

    // Cells of a column that has a filter entry are filled with this colour (none when invalid).
    void setFilteredColumnColor(const QColor& color);
    void setCellLayoutHook(CellLayoutHook hook);
    void setEditable(bool editable);
    QColor cellFill(int col, int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void onCellChanged(int col, int row);
    void onAllCellsChanged();

    GridModel* m_grid;
    QColor m_filteredColor;
    CellLayoutHook m_layoutHook;
    bool m_editable = false;
    bool m_resetting = false;
};
