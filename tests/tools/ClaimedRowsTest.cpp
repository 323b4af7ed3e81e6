// The grid files of the review tools (review data, review-import projects) when their count
// claims more rows than they hold: only the rows the file names come in, and the load says the
// file was incomplete.
#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"
#include "tools/ReviewGrid.h"
#include "tools/ReviewImportLinks.h"

#include "support/GridFileClaims.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using gridfileclaims::ClaimCase;

// Three distinct texts, so a load of the first n rows can be checked against kTexts.mid(0, n).
const QStringList kTexts = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};

// Column col of the data rows; nothing for an empty list's blank row.
QStringList column(const GridModel& grid, int col)
{
    // Row 0 is the header, so data rows start at 1.
    QStringList out;
    for (int r = 1; r < grid.rowCount(); ++r)
        out << grid.cell(col, r);
    // A grid with no data keeps one blank row; clearing it makes an empty load equal to an empty
    // list.
    if (out == QStringList{QString()})
        out.clear();
    return out;
}

// One review tool's file format: name labels the trace, whole builds a valid file holding all
// three kTexts, and load reads a file and reports what it got and whether it was incomplete.
struct ToolLoad {
    const char* name;
    std::function<QByteArray()> whole;
    std::function<QStringList(const QString& file, bool* incomplete)> load;
};

TEST(ClaimedRows, EachReviewToolLoadTakesOnlyTheNamedRowsAndSaysTheFileWasIncomplete)
{
    const ToolLoad loads[] = {
        {"review data file",
         [] {
             // The first text goes into row 1 and each later one into a row that addRow adds, all
             // in column 3.
             GridModel grid;
             SetReviewGrid(grid);
             for (int i = 0; i < kTexts.size(); ++i) {
                 const int r = i == 0 ? 1 : grid.addRow();
                 grid.setCell(3, r, kTexts.at(i));
             }
             // The price is saved with the rows and checked after each load, so a cut row count
             // must not lose it.
             return ReviewDataFileBytes(grid, QStringLiteral("12.50"));
         },
         [](const QString& file, bool* incomplete) {
             GridModel grid;
             const ReviewDataLoad load = LoadReviewDataFile(grid, file);
             EXPECT_EQ(load.error, QString());
             EXPECT_EQ(load.price, QStringLiteral("12.50"));
             *incomplete = load.incomplete;
             return column(grid, 3);
         }},
        {"review-import project file",
         [] {
             GridModel grid;
             SetLinksGrid(grid, QStringLiteral("Shopify Product Link"));
             for (int i = 0; i < kTexts.size(); ++i)
                 grid.setCell(0, NextLinkRow(grid, false), kTexts.at(i));
             // The project file is saved into a directory that is removed when this lambda
             // returns, so its bytes are read back first.
             QTemporaryDir dir;
             const QString path = dir.filePath(QStringLiteral("links.psri"));
             EXPECT_EQ(SaveLinksProject(grid, path), QString());
             QFile f(path);
             return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
         },
         [](const QString& file, bool* incomplete) {
             // The project is loaded into a scratch grid, then appended to a list that already
             // holds a row. This checks that appending keeps that row first; it is removed before
             // the rows are compared.
             GridModel scratch;
             EXPECT_EQ(LoadLinksProject(scratch, file, incomplete), QString());
             GridModel list;
             SetLinksGrid(list, QStringLiteral("Shopify Product Link"));
             list.setCell(0, 1, QStringLiteral("there before"));
             AppendLinkRows(list, scratch);
             QStringList links = column(list, 0);
             EXPECT_EQ(links.value(0), QStringLiteral("there before"));
             links.removeFirst();
             return links;
         }},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const ToolLoad& load : loads) {
        // claimCases gives, for the whole file, variants whose row count claims more rows than are
        // stored. Each variant carries how many rows should come in and whether the load should
        // say the file was incomplete.
        for (const ClaimCase& c : gridfileclaims::claimCases(load.whole(), int(kTexts.size()))) {
            SCOPED_TRACE(std::string(load.name) + ", " + c.name.toStdString());
            const QString file = dir.filePath(QStringLiteral("f%1").arg(n++));
            ASSERT_EQ(SaveFile::write(file, c.bytes), QString());
            // Starting from the opposite of the expected flag makes the check fail if the load
            // never sets it.
            bool incomplete = !c.incomplete;
            EXPECT_EQ(load.load(file, &incomplete), kTexts.mid(0, c.rows));
            EXPECT_EQ(incomplete, c.incomplete);
        }
    }
    // Two tools with five cases each; a smaller count means some cases were never run.
    EXPECT_EQ(n, 2 * 5);
}

} // namespace
