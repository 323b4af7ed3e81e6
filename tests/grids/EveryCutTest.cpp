/*
 * Writes every prefix of six files, from zero bytes to the whole, and loads each one with the
 * program's readers. The files are three encodings of one link list, a product project, a keyword
 * project and a favorite groups file. Each FileReader pairs the bytes of its whole file with a
 * check that receives the cut file and whether the cut is the whole. A whole file must give
 * exactly the expected links, cells or groups. Shorter files may give at most the start of the
 * cell or line the cut runs through, or a no-data error. Projects are read whole once per grid
 * name and kept in a static map for comparison.
 */
#include "base/desktop/RunReporter.h"
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "grids/ManualLinks.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A cell read from a cut file: the whole file's text, or the start of it (or of its escaped form)
// where the cut runs through its line.
bool cellFits(const QString& got, const QString& want)
{
    // Checking the escaped form too covers a cut inside a cell stored escaped, such as one with a
    // line break. An empty cell always fits.
    return want.startsWith(got) || GridTextFile::escape(want).startsWith(got);
}

// A file reader and what it must give for every prefix of its whole file.
struct FileReader {
    const char* name;
    std::function<QByteArray()> whole;
    // The raw bytes let the link-list check look at a lone first byte of a UTF-16 mark.
    std::function<void(const QString& path, const QByteArray& bytes, bool isWhole)> check;
};

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // These ASSERTs return only from this helper, and the caller then goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The whole file must give the first three lines as links, the third rewritten to the desktop host
// with its path. The last two lines must come back as unreadable.
const QStringList kLinkLines = {
    u("https://www.aliexpress.com/item/1005001.html"),
    u("1005002"),
    u("see aliexpress.com/item/77.html here"),
    u("https://example.com/item/3.html"),
    u("caf\u00e9 \u2713 \U0001F600"),
};

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    // Each file starts with a byte order mark, so cuts that fall inside the mark are read too.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

void checkLinkList(const QString&, const QByteArray& bytes, bool isWhole)
{
    const QString text = DecodeTextFile(bytes);
    if (bytes.size() == 1 && (bytes.startsWith('\xFF') || bytes.startsWith('\xFE')))
        return; // half a UTF-16 mark reads as it comes, it only has to return
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << text.toStdString();
    const ImportedLinks read = ReadLinkListLines(text);
    // Links taken from the whole list, against which each link from a cut file must be a start.
    const ImportedLinks all = ReadLinkListLines(kLinkLines.join(u("\r\n")));
    if (isWhole) {
        EXPECT_EQ(read.links, QStringList({kLinkLines.at(0), kLinkLines.at(1),
                                           Hosts::value(Hosts::Desktop) + u("/item/77.html")}));
        EXPECT_EQ(read.unreadable, QStringList({kLinkLines.at(3), kLinkLines.at(4)}));
    }
    // The line the cut runs through comes at most as its start.
    for (const QString& link : read.links) {
        bool fits = false;
        for (const QString& want : all.links)
            fits = fits || want.startsWith(link);
        EXPECT_TRUE(fits) << link.toStdString();
    }
    for (const QString& line : read.unreadable) {
        bool fits = false;
        // Unreadable lines come back as written, so they are compared with the raw lines, not with
        // the parsed links.
        for (const QString& want : kLinkLines)
            fits = fits || want.startsWith(line);
        EXPECT_TRUE(fits) << line.toStdString();
    }
}

// A keyword project (the "Results" column in place) or a product one, two rows.
QByteArray projectBytes(const QString& gridName)
{
    GridModel grid;
    DoSetGrid(grid, GridLayoutItems(gridName));
    grid.setColumnCount(4); // the first columns are enough, and keep the file small
    grid.setRowCount(3);
    // Column 0 holds the record. The cell in column 2 has a line break and commas, and row 2 fills
    // only column 1.
    grid.setCell(0, 1, u("<Z>pLink:https://x/1.html|</Z>"));
    grid.setCell(1, 1, u("Lamp \u00e9 \u2713"));
    grid.setCell(2, 1, u("two\r\nlines, a,b"));
    grid.setCell(1, 2, u("12.50"));
    return ProjectFileBytes(grid);
}

// A project as the whole file loads, read once per grid: its size and cells by row.
struct LoadedProject {
    int rowCount = 0;
    int columnCount = 0;
    QList<QStringList> rows;
    QString cell(int c, int r) const { return rows.at(r).at(c); }
};

void checkProject(const QString& gridName, const QString& path, bool isWhole)
{
    const ProjectTabRules rules = ProjectRulesFor(gridName);
    const RunReporter reporter;
    // Filled on the first call for each grid name, from the whole file written beside the cut one
    // under a ".whole" suffix.
    static QHash<QString, LoadedProject> wholes;
    if (!wholes.contains(gridName)) {
        LoadedProject loaded;
        GridModel grid;
        const QString wholePath = path + u(".whole");
        writeAll(wholePath, projectBytes(gridName));
        // The lambda tells the reader never to stop.
        EXPECT_EQ(ReadProjectFileRows(grid, wholePath, rules, reporter, [] { return false; }), QString());
        loaded.rowCount = grid.rowCount();
        loaded.columnCount = grid.columnCount();
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.columnCount(); ++c)
                cells << grid.cell(c, r);
            loaded.rows << cells;
        }
        wholes.insert(gridName, loaded);
    }
    const LoadedProject& whole = wholes[gridName];
    GridModel rows;
    const QString error = ReadProjectFileRows(rows, path, rules, reporter, [] { return false; });
    if (!error.isEmpty()) {
        // A cut that leaves no data, such as zero bytes, may fail only with the no-data error for
        // that path.
        EXPECT_EQ(error, GridTextFile::noDataError(path));
        return;
    }
    if (isWhole) {
        ASSERT_EQ(rows.rowCount(), whole.rowCount);
        ASSERT_EQ(rows.columnCount(), whole.columnCount);
    }
    ASSERT_LE(rows.rowCount(), whole.rowCount);
    ASSERT_LE(rows.columnCount(), whole.columnCount);
    for (int r = 1; r < rows.rowCount(); ++r) {
        for (int c = 0; c < rows.columnCount(); ++c) {
            const QString got = rows.cell(c, r);
            const QString want = whole.cell(c, r);
            if (isWhole) {
                EXPECT_EQ(got, want) << c << "," << r;
            }
            // A cell must be the start of the whole file's cell. Where the rules fill empty cells,
            // the placeholder is also accepted.
            EXPECT_TRUE(cellFits(got, want) || (rules.fillEmpty && got == notExtractedText))
                << c << "," << r << ": " << got.toStdString();
        }
    }
}

void checkGroupsFile(const QString& path, const QByteArray&, bool isWhole)
{
    FavoritePlaces places;
    places.GroupsFile = path;
    GridModel saved;
    // The same one-group grid that groupsFileBytes writes, rebuilt here to compare against.
    SetGroupsGrid(saved);
    saved.setCell(0, 1, u("fname:/f/My_Lamps.plpf|"));
    saved.setCell(1, 1, u("My Lamps"));
    saved.setCell(2, 1, u("12"));
    GridModel groups;
    const QString error = ReloadGroupsFile(places, groups);
    if (!error.isEmpty()) {
        EXPECT_EQ(error, GridTextFile::noDataError(path));
        return;
    }
    ASSERT_LE(groups.rowCount(), saved.rowCount());
    for (int r = 1; r < groups.rowCount(); ++r) {
        for (int c = 0; c < groups.columnCount(); ++c) {
            if (isWhole) {
                EXPECT_EQ(groups.cell(c, r), saved.cell(c, r));
            }
            EXPECT_TRUE(cellFits(groups.cell(c, r), saved.cell(c, r))) << c << "," << r;
        }
    }
    // The only count saved is "12", and a cut may leave just "1", so the total can only fall.
    EXPECT_LE(TotalProducts(groups), 12);
}

QByteArray groupsFileBytes()
{
    GridModel saved;
    SetGroupsGrid(saved);
    saved.setCell(0, 1, u("fname:/f/My_Lamps.plpf|"));
    saved.setCell(1, 1, u("My Lamps"));
    saved.setCell(2, 1, u("12"));
    return GridTextFile::toBytes(saved);
}

// Each encoding is joined with a different line break, \n, \r\n or \r, so a cut through each kind
// of line end is read.
const FileReader kFileReaders[] = {
    {"link list, utf-8 with its mark",
     [] { return encoded(QStringConverter::Utf8, kLinkLines.join(u("\n"))); }, checkLinkList},
    {"link list, utf-16 le", [] { return encoded(QStringConverter::Utf16LE, kLinkLines.join(u("\r\n"))); },
     checkLinkList},
    {"link list, utf-16 be", [] { return encoded(QStringConverter::Utf16BE, kLinkLines.join(u("\r"))); },
     checkLinkList},
    {"product project", [] { return projectBytes(u("DataGrid")); },
     [](const QString& path, const QByteArray&, bool isWhole) {
         checkProject(u("DataGrid"), path, isWhole);
     }},
    {"keyword project", [] { return projectBytes(u("KGGrid")); },
     [](const QString& path, const QByteArray&, bool isWhole) { checkProject(u("KGGrid"), path, isWhole); }},
    {"groups file", groupsFileBytes, checkGroupsFile},
};

class EveryCut : public ::testing::Test {
protected:
    void SetUp() override { FillDefaultTables(); }
    void TearDown() override { FreeDefaultTables(); }
};

} // namespace

TEST_F(EveryCut, EveryCutOfAFileLoadsAsFarAsItGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u("cut.plpf"));
    for (const FileReader& reader : kFileReaders) {
        SCOPED_TRACE(reader.name);
        const QByteArray whole = reader.whole();
        // Keeps the byte-by-byte loop short, since every length from 0 to the size is written and
        // loaded.
        ASSERT_LT(whole.size(), 8000);
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            SCOPED_TRACE(cut);
            writeAll(path, whole.left(cut));
            reader.check(path, whole.left(cut), cut == whole.size());
            // Stops at the first failing cut rather than repeating one failure for every longer
            // cut.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
