// Rows that a project load or an autosave reload hands to a tab keep their texts once the grid
// they were read into is gone and another file of the same size is read.
#include "grids/GridServices.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "support/TestRunControl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

namespace {

constexpr int kTabColumns = 4;
constexpr int kRows = 40;

// Every cell of a data row spelled with one letter, so two files of one shape differ in every
// cell and match in size. No cell is empty, so the load fills none and keeps every row as read.
QString cellText(QChar letter, int col, int row)
{
    return QString(8 + (col + row) % 5, letter) + QString::number(row * 10 + col);
}

QString writeFile(const QString& path, QChar letter, int columns)
{
    GridModel grid;
    grid.setColumnCount(columns);
    grid.setRowCount(kRows + 1);
    for (int c = 0; c < columns; ++c) {
        grid.setCell(c, 0, QStringLiteral("Title %1").arg(c));
        for (int r = 1; r <= kRows; ++r)
            grid.setCell(c, r, cellText(letter, c, r));
    }
    EXPECT_EQ(SaveProjectFile(grid, path), QString());
    return path;
}

enum class Path { ProjectLoad, AutosaveReload };

struct HandOverCase {
    const char* name;
    Path path;
    int fileColumns; // more than the tab's: the loaded rows are cut to the tab's columns
};

const HandOverCase kCases[] = {
    {"project load", Path::ProjectLoad, kTabColumns},
    {"project load of a wider file", Path::ProjectLoad, kTabColumns + 2},
    {"autosave reload", Path::AutosaveReload, kTabColumns},
};

class LoadedRowsHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(LoadedRowsHandOver, KeepTheirTextsAfterTheLoadGridIsGoneAndAnotherFileIsRead)
{
    const HandOverCase& c = GetParam();
    QTemporaryDir dir;
    const QString first = writeFile(dir.filePath(QStringLiteral("first.plpf")), u'a', c.fileColumns);
    const QString second = writeFile(dir.filePath(QStringLiteral("second.plpf")), u'b', c.fileColumns);

    GridModel tab;
    tab.setName(QStringLiteral("KSGrid"));
    tab.setColumnCount(kTabColumns);
    tab.setRowCount(2);
    auto scratch = std::make_unique<GridModel>(1, 1);
    if (c.path == Path::ProjectLoad) {
        const ProjectLoadResult result = LoadProjectFiles(tab, *scratch, ProjectRulesFor(tab.name()), {first},
                                                          RunReporter(), testRunControl());
        ASSERT_EQ(result.filesLoaded, 1);
    } else {
        LoadGridShape(tab, *scratch);
        ASSERT_EQ(LoadAutoSaveData(*scratch, first), QString());
        TakeLoadedGrid(tab, *scratch);
    }
    scratch.reset();

    // The next load of a file of the same size, into a grid of its own.
    GridModel other;
    ASSERT_EQ(GridTextFile::loadFromFile(other, second), QString());
    ASSERT_EQ(other.cell(1, 1), cellText(u'b', 1, 1));

    ASSERT_EQ(tab.rowCount(), kRows + 1);
    const GridSnapshot written = tab.snapshot(true);
    for (int r = 1; r <= kRows; ++r) {
        for (int col = 0; col < tab.columnCount(); ++col) {
            SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(col).arg(r).toStdString());
            ASSERT_EQ(tab.cell(col, r).toStdString(), cellText(u'a', col, r).toStdString());
            ASSERT_EQ(written.rows[size_t(r)].cell(col).toString().toStdString(),
                      cellText(u'a', col, r).toStdString());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, LoadedRowsHandOver, ::testing::ValuesIn(kCases), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
});

} // namespace
