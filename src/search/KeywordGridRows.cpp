#include "search/KeywordGridRows.h"

#include "base/settings/Globals.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "platform/core/GridModel.h"

KeywordGridRows::KeywordGridRows(GridModel& grid) : m_grid(grid)
{
    m_watch = QObject::connect(&m_grid, &GridModel::changed, [this] { m_stale = true; });
}

KeywordGridRows::~KeywordGridRows()
{
    QObject::disconnect(m_watch);
}

bool KeywordGridRows::clearFiltersIfActive()
{
    // Entries whose pass has not come in yet are a filter too: they would hide the run's rows.
    if (!m_grid.filterActive() && m_grid.filterCount() == 0)
        return false;
    ClearFilters(m_grid);
    return true;
}

void KeywordGridRows::rebuildKeywords()
{
    m_keywords.clear();
    const int col = GetColIndex(m_grid, QStringLiteral("Keyword"));
    if (col >= 0)
        for (int row = 1; row < m_grid.realRowCount(); ++row)
            m_keywords.insert(m_grid.realCell(col, row));
    m_stale = false;
}

bool KeywordGridRows::holdsKeyword(const QString& keyword)
{
    if (m_stale)
        rebuildKeywords();
    return m_keywords.contains(keyword);
}

void KeywordGridRows::addKeywordRow(int rank, const QString& category, const QString& seed,
                                    const QString& keyword)
{
    if (m_stale)
        rebuildKeywords();
    m_grid.beginUpdate();
    // Only a grid without data has its blank row filled: any other row holds the user's data.
    const int row = ChooseResultRow(m_grid);
    m_grid.removeCheckBox(row);
    m_grid.addCheckBox(row, false);
    InsertToGrid(m_grid, QString::number(rank), QStringLiteral("Rank"), row);
    InsertToGrid(m_grid, notExtractedText, QStringLiteral("Results"), row);
    InsertToGrid(m_grid, category, QStringLiteral("Category"), row);
    InsertToGrid(m_grid, seed, QStringLiteral("Seed"), row);
    InsertToGrid(m_grid, keyword, QStringLiteral("Keyword"), row);
    FilterAddedRows(m_grid);
    m_grid.endUpdate();
    // Our own writes need no rebuild: the set only lacks this row's keyword.
    m_keywords.insert(keyword);
    m_stale = false;
}

bool KeywordGridRows::isEmptyTable() const
{
    // Stored rows: a filter that hides every row leaves them in the table.
    return m_grid.realRowCount() == 2 && m_grid.realCellView(1, 1).isEmpty();
}

QList<quint64> KeywordGridRows::dataRowIds() const
{
    QList<quint64> ids;
    ids.reserve(qMax(0, m_grid.rowCount() - 1));
    for (int row = 1; row < m_grid.rowCount(); ++row)
        ids.append(m_grid.rowId(row));
    return ids;
}

bool KeywordGridRows::keywordOf(quint64 rowId, QString* keyword) const
{
    const int realRow = m_grid.realRowOfId(rowId);
    if (realRow < 0)
        return false;
    const int col = GetColIndex(m_grid, QStringLiteral("Keyword"));
    *keyword = col < 0 ? QString() : m_grid.realCell(col, realRow);
    return true;
}

QString KeywordGridRows::resultsOf(quint64 rowId) const
{
    const int realRow = m_grid.realRowOfId(rowId);
    const int col = GetColIndex(m_grid, QStringLiteral("Results"));
    return realRow >= 0 && col >= 0 ? m_grid.realCell(col, realRow) : QString();
}

void KeywordGridRows::setResults(quint64 rowId, const QString& text)
{
    const int realRow = m_grid.realRowOfId(rowId);
    const int col = GetColIndex(m_grid, QStringLiteral("Results"));
    if (realRow >= 0 && col >= 0)
        m_grid.setRealCell(col, realRow, text);
}
