#pragma once

#include <QStringView>

#include <vector>

// Every place of one mark in a text (exact case), found in one pass. A reader that asks again and
// again for the next mark from many places (the end of each of many records, say, each possibly far
// off) looks each answer up instead of searching the text again.
class MarkPlaces {
public:
    MarkPlaces(QStringView text, QStringView mark);

    // The first place at or after `from` whose mark ends by `to`; -1 when none.
    qsizetype next(qsizetype from, qsizetype to) const;

private:
    std::vector<qsizetype> m_at;
    qsizetype m_size = 0;
};
