#pragma once

#include "search/KeywordRows.h"

#include <QMetaObject>
#include <QSet>

class GridModel;

// The keyword runs' rows in a result grid with the columns Rank, Results, Category, Seed and
// Keyword (found by title). Keeps the grid's keywords in a set for the duplicate test, rebuilt
// whenever someone else changed the grid, so a deep run stays fast on a large grid.
class KeywordGridRows : public KeywordRows {
public:
    explicit KeywordGridRows(GridModel& grid);
    ~KeywordGridRows() override;
    KeywordGridRows(const KeywordGridRows&) = delete;
    KeywordGridRows& operator=(const KeywordGridRows&) = delete;

    bool clearFiltersIfActive() override;
    bool holdsKeyword(const QString& keyword) override;
    // Fills the grid's one blank row when the grid is empty, otherwise appends a row; an active
    // filter then shows or hides it.
    void addKeywordRow(int rank, const QString& category, const QString& seed,
                       const QString& keyword) override;
    bool isEmptyTable() const override;
    QList<quint64> dataRowIds() const override;
    bool keywordOf(quint64 rowId, QString* keyword) const override;
    QString resultsOf(quint64 rowId) const override;
    void setResults(quint64 rowId, const QString& text) override;

private:
    void rebuildKeywords();

    GridModel& m_grid;
    QSet<QString> m_keywords;
    bool m_stale = true;
    QMetaObject::Connection m_watch;
};
