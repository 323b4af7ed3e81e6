// The background autosave writer: whole files with every row, at most one write per interval.
#include "grids/AutosaveWriter.h"

#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so it never equals a grid's non-empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void fill(GridModel& g, int rows)
{
    // Column 1 carries the header "Title". Column 2 alternates starting with "odd" at row 1, so
    // four rows give odd rows 1 and 3.
    g.setColumnCount(3);
    g.setRowCount(rows + 1);
    g.setCell(1, 0, QStringLiteral("Title"));
    for (int r = 1; r <= rows; ++r) {
        g.setCell(1, r, QStringLiteral("row %1").arg(r));
        g.setCell(2, r, r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
    }
}

TEST(AutosaveWriter, FileHoldsEveryRowAlsoThoseAFilterHides)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("product-search-autosave.plpf"));
    GridModel g;
    fill(g, 4);
    TFilterData entry;
    entry.Column = 2;
    entry.Condition = QStringLiteral("odd");
    g.addFilter(entry);
    g.applyFilter();
    // The filter on "odd" leaves the header and rows 1 and 3: three rows shown out of five stored.
    ASSERT_EQ(g.rowCount(), 3);

    AutosaveWriter writer(1000);
    EXPECT_EQ(writer.request(g, file), QString());
    EXPECT_EQ(writer.flush(), QString());
    GridModel back;
    ASSERT_EQ(GridTextFile::loadFromFile(back, file), QString());
    // All five rows come back, including row 2, which the filter hid.
    EXPECT_EQ(back.rowCount(), 5);
    EXPECT_EQ(back.cell(1, 2), QStringLiteral("row 2"));
    // The shown rows' file is the grid's own save; the snapshot of every row differs only there.
    EXPECT_EQ(GridTextFile::toBytes(g.snapshot(false)), GridTextFile::toBytes(g));
    g.removeFilter();
    // With the filter removed, the grid's own save covers every row and must match the written
    // file byte for byte.
    EXPECT_EQ(bytesOf(file), GridTextFile::toBytes(g));
}

TEST(AutosaveWriter, RequestsWithinTheIntervalAreMergedAndTheLastOneIsWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("best-sellers-autosave.plbs"));
    GridModel g;
    fill(g, 1);
    // An interval far longer than the requests take, however slow the machine.
    AutosaveWriter writer(60000);
    for (int i = 0; i < 50; ++i) {
        g.setCell(1, 1, QStringLiteral("version %1").arg(i));
        EXPECT_EQ(writer.request(g, file), QString());
    }
    // Of fifty requests only the first starts a write. The others wait, and only the grid's latest
    // state needs to reach the file.
    EXPECT_EQ(writer.writesStarted(), 1) << "the first at once, the rest wait for the interval";
    // flush writes the waiting request, so the file then holds "version 49" and exactly one more
    // write has started.
    EXPECT_EQ(writer.flush(), QString());
    EXPECT_EQ(bytesOf(file), GridTextFile::toBytes(g));
    EXPECT_EQ(writer.writesStarted(), 2);

    // Without a flush, the waiting request is written once the interval has passed.
    AutosaveWriter shortWriter(50);
    g.setCell(1, 1, QStringLiteral("first"));
    EXPECT_EQ(shortWriter.request(g, file), QString());
    g.setCell(1, 1, QStringLiteral("second"));
    EXPECT_EQ(shortWriter.request(g, file), QString());
    // This waits up to 30 seconds for the waiting request to start on its own once the short
    // interval has passed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shortWriter.writesStarted() == 2; }, 30000));
    // The flush makes the write complete before the file is read back.
    shortWriter.flush();
    EXPECT_EQ(bytesOf(file), GridTextFile::toBytes(g));
    EXPECT_EQ(shortWriter.writesStarted(), 2);
}

TEST(AutosaveWriter, AFileThatCannotBeWrittenIsToldAtOnce)
{
    QTemporaryDir dir;
    GridModel g;
    fill(g, 1);
    AutosaveWriter writer(1000);
    const QString file = dir.filePath(QStringLiteral("missing-folder/keyword-generator-autosave.plkg"));
    // The missing folder makes the request fail at once, with no write started and nothing left
    // for flush to report.
    const QString error = writer.request(g, file);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write "))) << qPrintable(error);
    EXPECT_EQ(writer.writesStarted(), 0);
    EXPECT_EQ(writer.flush(), QString());
}

} // namespace
