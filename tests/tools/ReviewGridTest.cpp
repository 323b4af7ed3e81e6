// The review grid: rows from the service, review data files (.plrd) and the CSV/TXT exports.
#include "tools/ReviewGrid.h"
#include "base/settings/Globals.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Builds a ReviewEntry in the grid's column order (date, country, rating, text). The three short
// fields come from Latin-1 literals; the text may hold any Unicode.
ReviewEntry review(const char* date, const char* country, const char* rating, const QString& text)
{
    return {QString::fromLatin1(date), QString::fromLatin1(country), QString::fromLatin1(rating), text};
}

// Gathers every cell of row r from left to right, so a whole row can be compared with one
// QStringList in a single expectation.
QStringList row(const GridModel& grid, int r)
{
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c)
        cells << grid.cell(c, r);
    return cells;
}

// Gives an empty array when the file cannot be opened, so a missing file shows up as a byte
// mismatch rather than a failed open.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts from a grid set up by SetReviewGrid and filled with three reviews, which become
// rows 1 to 3 under the title row. The first has a line feed in its text. The second has the
// unknown country code "ZZ" and a comma and double quotes in its text. The third holds only
// notGivenText. The temporary directory is removed with the fixture, so file tests never see each
// other's files.
class ReviewGridFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetReviewGrid(grid);
        AppendReviews(grid, {review("05 Mar 2024", "DE", "100", QStringLiteral("Great\nproduct")),
                             review("12 Mar 2024", "ZZ", "80", QStringLiteral("Works, \"fine\"")),
                             review("", "", "", notGivenText)});
    }
    GridModel grid{1, 0};
    QTemporaryDir dir;
};
} // namespace

// SetReviewGrid must discard what the grid held: six columns, nine rows and a stale cell shrink to
// four titled columns plus one empty data row. ReviewCount is 0 because that blank row is not
// counted as a review.
TEST(ReviewGrid, SetUpGivesTitlesWidthsAndOneBlankRow)
{
    GridModel grid(1, 0);
    grid.setColumnCount(6);
    grid.setRowCount(9);
    grid.setCell(2, 5, QStringLiteral("old"));
    SetReviewGrid(grid);
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(row(grid, 0), (QStringList{QStringLiteral("Date"), QStringLiteral("Country"),
                                         QStringLiteral("Rating"), QStringLiteral("Feedback")}));
    EXPECT_EQ(row(grid, 1), QStringList(4));
    // Expected widths for the Date, Country, Rating and Feedback columns, in that order.
    const double widths[] = {85, 60, 60, 300};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.columnWidth(c), widths[c]) << c;
    EXPECT_EQ(ReviewCount(grid), 0);
}

TEST(ReviewGrid, FirstReviewFillsTheBlankRowLaterOnesAppendAcrossPages)
{
    GridModel grid(1, 0);
    SetReviewGrid(grid);
    // A first review without a rating: the next one must not overwrite it.
    AppendReviews(grid, {review("05 Mar 2024", "DE", "", QStringLiteral("no stars"))});
    // The first review fills the blank row instead of adding one, so the title row plus one review
    // make 2 rows.
    EXPECT_EQ(grid.rowCount(), 2);
    AppendReviews(grid, {review("06 Mar 2024", "us", "80", QStringLiteral("a")),
                         review("07 Mar 2024", "ZZ", "60", QStringLiteral("b"))});
    // An empty batch adds nothing: the row count stays at 4.
    AppendReviews(grid, {});
    ASSERT_EQ(grid.rowCount(), 4);
    // Three reviews: the row count of 4 minus the title row.
    EXPECT_EQ(ReviewCount(grid), 3);
    // The country code becomes "name (code)" and keeps the case it was given in, as "us" shows on
    // the next row.
    EXPECT_EQ(row(grid, 1), (QStringList{QStringLiteral("05 Mar 2024"), QStringLiteral("Germany (DE)"),
                                         QString(), QStringLiteral("no stars")}));
    EXPECT_EQ(row(grid, 2), (QStringList{QStringLiteral("06 Mar 2024"), QStringLiteral("United States (us)"),
                                         QStringLiteral("80"), QStringLiteral("a")}));
    // An unknown code gives an empty name, so the cell starts with the space before the
    // parenthesised code.
    EXPECT_EQ(row(grid, 3).at(1), QStringLiteral(" (ZZ)"));
}

// The data file is a byte-order mark, a "productPrice:" line, then the grid text: "4,4" gives the
// column and row counts, a "cw column,width" line per column, and a "column,row,text" line per
// non-empty cell. Title row 0 is not written, yet the loader restores it. The third row has only
// its text cell, so it gives one line. The line feed inside the first review's text is written as
// a backspace byte. The comma in the second text is left bare; everything after the second comma
// is the text.
TEST_F(ReviewGridFiles, DataFileBytesArePriceLineThenGridLinesInUtf8)
{
    const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                "productPrice:4.99\n"
                                "4,4\n"
                                "cw 0,85\ncw 1,60\ncw 2,60\ncw 3,300\n"
                                "0,1,05 Mar 2024\n1,1,Germany (DE)\n2,1,100\n3,1,Great\bproduct\n"
                                "0,2,12 Mar 2024\n1,2, (ZZ)\n2,2,80\n3,2,Works, \"fine\"\n"
                                "3,3,not-given\n";
    // The price string is written exactly as passed, after the colon.
    EXPECT_EQ(ReviewDataFileBytes(grid, QStringLiteral("4.99")), expected);
}

TEST_F(ReviewGridFiles, DataFileRoundTripKeepsRowsAndPrice)
{
    const QString path = dir.filePath(QStringLiteral("review-data.plrd"));
    // An empty string from the save means success.
    ASSERT_EQ(SaveReviewDataFile(grid, QStringLiteral("4.99"), path), QString());
    EXPECT_EQ(readAll(path), ReviewDataFileBytes(grid, QStringLiteral("4.99")));
    // Only the target file remains in the directory afterwards, so the save leaves no side file
    // next to it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("review-data.plrd")});

    GridModel loaded(1, 0);
    // The target is pre-sized to 7 rows; the load must set the row count from the file rather than
    // keep the extra rows.
    loaded.setRowCount(7);
    const ReviewDataLoad result = LoadReviewDataFile(loaded, path);
    EXPECT_EQ(result.error, QString());
    EXPECT_TRUE(result.hasPrice);
    EXPECT_EQ(result.price, QStringLiteral("4.99"));
    ASSERT_EQ(loaded.rowCount(), grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r)
        EXPECT_EQ(row(loaded, r), row(grid, r)) << r;
    // A review text with a bare line feed stays one review.
    EXPECT_EQ(loaded.cell(3, 1), QStringLiteral("Great\nproduct"));
}

// A file written by the plain grid saver has no price line. It still loads: hasPrice is false, the
// price is empty, and the loader restores the title row ("Date" in the corner).
TEST_F(ReviewGridFiles, PlainGridFileLoadsWithoutPrice)
{
    const QString path = dir.filePath(QStringLiteral("plain.plrd"));
    ASSERT_EQ(GridTextFile::saveToFile(grid, path), QString());
    GridModel loaded(1, 0);
    const ReviewDataLoad result = LoadReviewDataFile(loaded, path);
    EXPECT_EQ(result.error, QString());
    EXPECT_FALSE(result.hasPrice);
    EXPECT_EQ(result.price, QString());
    EXPECT_EQ(loaded.rowCount(), 4);
    EXPECT_EQ(loaded.cell(1, 2), QStringLiteral(" (ZZ)"));
    EXPECT_EQ(loaded.cell(0, 0), QStringLiteral("Date"));
}

// The price value is kept verbatim, so blanks after the colon survive as " 3 ". An empty value
// after the key still counts as a price. The row count comes from the counts line, e.g. "4,3"
// gives 3 rows.
TEST_F(ReviewGridFiles, DataFileVariantsLoad)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool hasPrice;
        const char* price;
        int rows;
    } cases[] = {
        {"CR LF line ends", "\xEF\xBB\xBFproductPrice:12.5\r\n4,2\r\n0,1,05 Mar 2024\r\n", true, "12.5", 2},
        {"no byte-order mark", "productPrice:\n4,3\n0,1,a\n0,2,b\n", true, "", 3},
        {"blanks around the key", "  productPrice: 3 \n4,2\n0,1,a\n", true, " 3 ", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel loaded(1, 0);
        const ReviewDataLoad result = LoadReviewDataBytes(loaded, c.bytes, QStringLiteral("x.plrd"));
        EXPECT_EQ(result.error, QString());
        EXPECT_EQ(result.hasPrice, c.hasPrice);
        EXPECT_EQ(result.price, QString::fromLatin1(c.price));
        EXPECT_EQ(loaded.rowCount(), c.rows);
        // The title row is present in every case, though none of the byte strings holds it.
        EXPECT_EQ(loaded.cell(2, 0), QStringLiteral("Rating"));
    }
    // A file with only a price line and no grid lines is refused with an error, and so is a path
    // that does not exist.
    GridModel broken(1, 0);
    EXPECT_FALSE(
        LoadReviewDataBytes(broken, "productPrice:1\n", QStringLiteral("empty.plrd")).error.isEmpty());
    EXPECT_FALSE(LoadReviewDataFile(broken, dir.filePath(QStringLiteral("missing.plrd"))).error.isEmpty());
}

// Every prefix of a data file, as a cut copy leaves it: the price and the rows whose lines are
// whole come back, or the file is refused with the grid reader's error.
TEST_F(ReviewGridFiles, EveryCutOfADataFileLoadsAsFarAsItGoes)
{
    // The same file is cut in two line-end styles: LF as saved, and a CR LF copy.
    const QByteArray lf = ReviewDataFileBytes(grid, QStringLiteral("4.99"));
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    const QString path = dir.filePath(QStringLiteral("cut.plrd"));
    for (const QByteArray& whole : {lf, crlf}) {
        SCOPED_TRACE(whole.contains('\r') ? "CR LF" : "LF");
        // Where the price line and each row's last line are whole: after the first character of
        // their line end.
        const qsizetype priceDone = whole.indexOf('\n') - (whole.contains('\r') ? 1 : 0) + 1;
        QMap<int, qsizetype> rowDone;
        for (qsizetype at = whole.indexOf('\n') + 1, lineNo = 1; at < whole.size(); ++lineNo) {
            const qsizetype end = whole.indexOf('\n', at);
            const QByteArray line = whole.mid(at, end - at);
            const QList<QByteArray> parts = line.split(',');
            if (lineNo > 1 && !line.startsWith("cw") && parts.size() >= 3)
                rowDone[parts[1].toInt()] = end - (line.endsWith('\r') ? 1 : 0) + 1;
            at = end + 1;
        }
        // One entry per data row: 3 rows, being the 4-row grid minus its title row.
        ASSERT_EQ(rowDone.size(), grid.rowCount() - 1);
        // Every prefix length from 0 to the full size inclusive is written and loaded.
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            SCOPED_TRACE(cut);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(whole.left(cut));
            file.close();
            GridModel loaded(1, 0);
            const ReviewDataLoad result = LoadReviewDataFile(loaded, path);
            // Once the price line is whole, the price must be read, even when the grid part is
            // then refused.
            if (cut >= priceDone) {
                EXPECT_TRUE(result.hasPrice);
                EXPECT_EQ(result.price, QStringLiteral("4.99"));
            }
            // A refused cut must fail with exactly the grid reader's no-data error for this path;
            // its rows are not checked.
            if (!result.error.isEmpty()) {
                EXPECT_EQ(result.error, GridTextFile::noDataError(path));
                continue;
            }
            for (auto it = rowDone.cbegin(); it != rowDone.cend(); ++it) {
                // Only rows whose last line is whole must match the original; a row still being
                // cut may differ.
                if (cut >= it.value()) {
                    ASSERT_LT(it.key(), loaded.rowCount());
                    EXPECT_EQ(row(loaded, it.key()), row(grid, it.key())) << it.key();
                }
            }
        }
    }
}

// The CSV starts with a byte-order mark and has no title row. A field holding a line feed or a
// comma is double-quoted, inner quotes are doubled, and empty cells give empty fields. The line
// feed stays a real line feed inside the quotes.
TEST_F(ReviewGridFiles, ExportsAreUtf8WithBomAndNoTitleRow)
{
    const QByteArray csv = ReviewCsvBytes(grid);
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF"
                              "05 Mar 2024,Germany (DE),100,\"Great\nproduct\"\n"
                              "12 Mar 2024, (ZZ),80,\"Works, \"\"fine\"\"\"\n"
                              ",,,not-given\n"));
    const QByteArray txt = ReviewTextBytes(grid);
    ASSERT_TRUE(txt.startsWith("\xEF\xBB\xBF"));
    // After the 3-byte mark, splitting on LF must give exactly four parts. So the line feed inside
    // the first review's text does not appear as a line feed in the TXT bytes.
    const QList<QByteArray> lines = txt.mid(3).split('\n');
    ASSERT_EQ(lines.size(), 4); // three rows and the end after the last LF
    // Fields are joined by single spaces; only the start of the line is checked.
    EXPECT_TRUE(lines.at(0).startsWith("05 Mar 2024 Germany (DE) 100"));
    EXPECT_TRUE(lines.at(2).endsWith("not-given"));
    EXPECT_TRUE(lines.at(3).isEmpty());
}
