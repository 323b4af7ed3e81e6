#pragma once

#include <QSet>
#include <QString>

class GridModel;

// The item links a link-driven run (web search, manual links) treats as done: those of the rows
// already in its grid and those it handled itself. Links compare without their scheme and with
// letter case ignored, so "http://" and "https://" forms of one link are the same product.
class KnownLinks {
public:
    // The "pLink:" values of every stored row of the grid (hidden ones too); empty values skipped.
    static KnownLinks fromGrid(const GridModel& grid);

    bool contains(const QString& link) const;
    void add(const QString& link);
    qsizetype size() const { return m_keys.size(); }

private:
    static QString key(const QString& link);
    QSet<QString> m_keys;
};
