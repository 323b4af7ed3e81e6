#pragma once

#include <QList>
#include <QString>

// What the keyword runs read and write of the keyword grid. KeywordGridRows is the grid's own;
// tests may put anything in its place.
class KeywordRows {
public:
    virtual ~KeywordRows() = default;

    // Removes the grid's filters when it has any (the runs must see every row); true when it did.
    virtual bool clearFiltersIfActive() = 0;

    // ---- Keyword generator ----
    // True when a data row, shown or hidden, holds exactly this keyword (case counts, nothing trimmed).
    virtual bool holdsKeyword(const QString& keyword) = 0;
    // A new row: unticked box, Rank, Results "not-extracted", Category, Seed, Keyword.
    virtual void addKeywordRow(int rank, const QString& category, const QString& seed,
                               const QString& keyword) = 0;

    // ---- Result counts ----
    // True for a grid of its title row and one stored row without a Rank.
    virtual bool isEmptyTable() const = 0;
    // Stable ids of the data rows in shown order, so a row is found again after rows were moved.
    virtual QList<quint64> dataRowIds() const = 0;
    // The row's Keyword; false when the row is gone.
    virtual bool keywordOf(quint64 rowId, QString* keyword) const = 0;
    virtual QString resultsOf(quint64 rowId) const = 0;
    virtual void setResults(quint64 rowId, const QString& text) = 0;
};
