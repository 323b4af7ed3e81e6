#pragma once

#include "platform/core/GridModel.h"
#include "support/ProductWords.h"

#include <vector>

// Fills rows 1 .. rows of grid (its columns as they are) with made-up words in every cell and an
// unticked box: a tab full of products, for benchmarks of loads and saves.
inline void fillWordGrid(GridModel& grid, int rows, int wordsPerCell, quint32 seed = 4711)
{
    QRandomGenerator rnd(seed);
    std::vector<QString> texts(size_t(grid.columnCount()));
    std::vector<GridCellWrite> writes(size_t(grid.columnCount()));
    grid.beginUpdate();
    grid.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            texts[size_t(c)] = productWords(rnd, wordsPerCell);
            writes[size_t(c)] = {c, texts[size_t(c)]};
        }
        grid.setRowCells(r, writes);
        grid.addCheckBox(r, false);
    }
    grid.endUpdate();
}
