#pragma once

#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// The number of rows in a grid file (a Favorites group's, a tab's autosave); -1 when there is no file.
inline int rowsInGroupFile(const QString& file)
{
    GridModel g(1, 0);
    if (!QFile::exists(file))
        return -1;
    EXPECT_EQ(GridTextFile::loadFromFile(g, file), QString());
    int n = 0;
    for (int r = 1; r < g.rowCount(); ++r)
        n += g.cell(2, r).isEmpty() ? 0 : 1;
    return n;
}
