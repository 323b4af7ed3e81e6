#include "grids/FavoriteGroups.h"

#include "base/settings/AutosaveRecovery.h"

#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <vector>

namespace {
// Keys of a group's data cell and of the open-group record; each value ends at the next "|".
const QString kFname = QStringLiteral("fname:");
const QString kGroupName = QStringLiteral("groupname:");

// For example, file "/f/My_Group.plpf" and name "My Group" give
// "fname:/f/My_Group.plpf|groupname:My Group|".
QString groupData(const QString& file, const QString& name)
{
    return kFname + file + QStringLiteral("|") + kGroupName + name + QStringLiteral("|");
}

bool isAllowedNameChar(QChar c)
{
    // ASCII letters, digits, space and dash only; an accented letter such as é is refused.
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' || u == '-';
}

QString removeFile(const QString& file)
{
    // An empty path or a file already gone counts as removed; only a deletion that fails gives an
    // error text.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return QString();
    QFile f(file);
    if (f.remove())
        return QString();
    return QStringLiteral("The group file %1 could not be deleted: %2").arg(file, f.errorString());
}

// A grid in the favorites' layout, for a group file that is not the one shown.
void setFavoritesLayout(GridModel& grid)
{
    grid.setName(QStringLiteral("FavsGrid"));
    DoSetGrid(grid, GridLayoutItems(QStringLiteral("FavsGrid")));
}

// The group file of a name: the favorites folder + the name rule's file name; "" when that is no
// plain file name in the folder (a hand-edited groups file).
QString ownGroupFile(const FavoritePlaces& places, const QString& name)
{
    // A slash, backslash or NUL could lead outside the favorites folder or make no valid name, so
    // such names get no file.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return QString();
    return GroupFileName(places, name);
}

// An entry naming the group's own file name in the older installation's favorites folder: that
// file was carried over into the favorites folder.
bool namesCarriedOverFile(const FavoritePlaces& places, const QString& stored, const QString& own)
{
    // Without an older folder or either path there is nothing to compare.
    if (places.OldFavsDir.isEmpty() || stored.isEmpty() || own.isEmpty())
        return false;
    // cleanPath makes "old//x/../Group.plpf" and "old/Group.plpf" compare equal.
    const QFileInfo info(QDir::cleanPath(stored));
    return info.fileName() == QFileInfo(own).fileName() && info.path() == QDir::cleanPath(places.OldFavsDir);
}

bool holdsBlankFirstRow(const GridModel& favs)
{
    // A header plus one row with empty first two cells: the blank row an emptied grid keeps, which
    // FavoriteCount counts as none and AppendFavorites fills first.
    return favs.realRowCount() == 2 && favs.realCellView(1, 1).isEmpty() && favs.realCellView(2, 1).isEmpty();
}
} // namespace

bool GroupsGridHasGroup(const GridModel& groups)
{
    // Row 0 is the header. A single data row counts only when its name is not blank, as an empty
    // groups grid keeps one blank row.
    if (groups.rowCount() > 2)
        return true;
    return groups.rowCount() == 2 && !TrimLowAscii(groups.cell(1, 1)).isEmpty();
}

QString GroupFileOfRow(const FavoritePlaces& places, const GridModel& groups, int row)
{
    if (row < 1 || row >= groups.rowCount())
        return QString();
    // A row without the fname key in its data cell is no group entry.
    if (!groups.cell(0, row).contains(kFname))
        return QString();
    // The file comes from the row's name, not from the path stored in the cell; GroupEntryProblem
    // compares the two.
    return ownGroupFile(places, TrimLowAscii(groups.cell(1, row)));
}

QString GroupEntryProblem(const FavoritePlaces& places, const GridModel& groups, int row)
{
    if (row < 1 || row >= groups.rowCount())
        return QString();
    const QString cell = groups.cell(0, row);
    if (!cell.contains(kFname))
        return QString();
    const QString name = TrimLowAscii(groups.cell(1, row));
    const QString own = ownGroupFile(places, name);
    const QString stored = GroupDataValue(cell, kFname);
    // The stored path is accepted when it is the group's own file, or the same file in the older
    // favorites folder.
    if (!own.isEmpty()) {
        if (QDir::cleanPath(stored) == QDir::cleanPath(own) || namesCarriedOverFile(places, stored, own))
            return QString();
        // A data folder that moved (an older folder's groups file carried over, a renamed home)
        // leaves paths to a folder that is gone: the same file name in the favorites folder is the group's.
        const QFileInfo info(stored);
        // It is also accepted when it is the same file name in a folder that no longer exists.
        if (!stored.isEmpty() && !info.dir().exists() && info.fileName() == QFileInfo(own).fileName())
            return QString();
    }
    // Any other stored path only yields a notice; the file it names is never touched here.
    QString text = QStringLiteral("The favorite group \"%1\" pointed to the file %2, which is not its own "
                                  "file in the favorites folder. That file was left untouched")
                       .arg(name, QDir::toNativeSeparators(stored));
    if (own.isEmpty())
        return text + QStringLiteral("; the group name makes no file name, so the group cannot be opened.");
    return text + QStringLiteral("; the group keeps its favorites in %1.").arg(QDir::toNativeSeparators(own));
}

int GroupRowOfFile(const FavoritePlaces& places, const GridModel& groups, const QString& file)
{
    // An empty file never matches a row, so it gives -1; otherwise the first row deriving that
    // file wins.
    if (file.isEmpty())
        return -1;
    for (int r = 1; r < groups.rowCount(); ++r)
        if (GroupFileOfRow(places, groups, r) == file)
            return r;
    return -1;
}

QString GroupFileName(const FavoritePlaces& places, const QString& name)
{
    // Spaces become underscores: "My Group" in folder F gives F + "My_Group.plpf". FavsDir is
    // prefixed as given, with no separator added.
    return places.FavsDir + myReplace(name, QStringLiteral(" "), QStringLiteral("_")) +
           QStringLiteral(".plpf");
}

qint64 TotalProducts(const GridModel& groups)
{
    qint64 sum = 0;
    for (int r = 1; r < groups.rowCount(); ++r) {
        qint64 total = 0;
        // A count cell that is no integer adds nothing; the qint64 sum keeps many large groups
        // from overflowing.
        if (TextToInteger(groups.cell(2, r), &total))
            sum += total;
    }
    return sum;
}

QString SaveGroupsFile(const FavoritePlaces& places, const GridModel& groups)
{
    return GridTextFile::saveToFile(groups, places.GroupsFile);
}

QString ReloadGroupsFile(const FavoritePlaces& places, GridModel& groups)
{
    // The grid is reset first, so a missing or unnamed groups file leaves an empty groups grid and
    // no error.
    SetGroupsGrid(groups);
    if (places.GroupsFile.isEmpty() || !QFileInfo::exists(places.GroupsFile))
        return QString();
    return GridTextFile::loadFromFile(groups, places.GroupsFile);
}

QString GroupNameProblem(const GridModel& groups, const QString& typed)
{
    // Checks run in order: blank, then length, then characters, then a case-insensitive duplicate
    // ("my group" clashes with "My Group").
    const QString name = TrimLowAscii(typed);
    if (name.isEmpty())
        return QStringLiteral("Enter a group name");
    if (name.size() > MaxGroupNameLength)
        return QStringLiteral("The group name can be at most %1 characters long.").arg(MaxGroupNameLength);
    for (const QChar c : name)
        if (!isAllowedNameChar(c))
            return QStringLiteral(
                "The group name can only contain letters, numbers, and the dash \"-\" symbol.");
    const QString lower = LowerAscii(name);
    for (int r = 1; r < groups.rowCount(); ++r)
        if (LowerAscii(TrimLowAscii(groups.cell(1, r))) == lower)
            return QStringLiteral("That group name already exists. Please enter a different group name.");
    return QString();
}

QString AddGroup(const FavoritePlaces& places, GridModel& groups, const QString& name, int* row)
{
    const QString trimmed = TrimLowAscii(name);
    // Row 1 is reused when it is the blank row of an empty grid. A grid holding only its header
    // gets row 1 made. Otherwise a row is appended.
    int r = 1;
    if (groups.rowCount() > 1 && !groups.cellView(1, 1).isEmpty())
        r = groups.addRow();
    else if (groups.rowCount() < 2)
        groups.setRowCount(2);
    groups.setCell(0, r, kFname + GroupFileName(places, trimmed) + QStringLiteral("|"));
    groups.setCell(1, r, trimmed);
    // A new group starts at zero products; AddGroup writes no group file.
    groups.setCell(2, r, QStringLiteral("0"));
    if (row)
        *row = r;
    return SaveGroupsFile(places, groups);
}

QString RenameGroup(FavoritePlaces& places, GridModel& groups, int row, const QString& name)
{
    if (row < 1 || row >= groups.rowCount())
        return QStringLiteral("You must select a group in the groups table");
    const QString trimmed = TrimLowAscii(name);
    const QString oldFile = GroupFileOfRow(places, groups, row);
    const QString newFile = GroupFileName(places, trimmed);
    // The file is renamed first. When the new name's file already exists or the rename fails, the
    // grid stays as it was and an error is returned. A missing old file just lets the entry point
    // at the new path.
    if (!oldFile.isEmpty() && oldFile != newFile && QFileInfo::exists(oldFile)) {
        if (QFileInfo::exists(newFile) || !QFile::rename(oldFile, newFile))
            return QStringLiteral("The group could not be renamed: its file %1 could not be renamed to %2.")
                .arg(oldFile, newFile);
    }
    const bool wasOpen = !oldFile.isEmpty() && OpenGroupFile(places) == oldFile;
    groups.setCell(0, row, kFname + newFile + QStringLiteral("|"));
    groups.setCell(1, row, trimmed);
    // When the renamed group is the open one, its record follows the new file and name.
    if (wasOpen)
        places.SelectedGroupData = groupData(newFile, trimmed);
    return SaveGroupsFile(places, groups);
}

QString DeleteGroup(FavoritePlaces& places, GridModel& groups, int row, bool* closedOpenGroup)
{
    if (closedOpenGroup)
        *closedOpenGroup = false;
    if (row < 1 || row >= groups.rowCount())
        return QStringLiteral("You must select a group in the groups table");
    const QString file = GroupFileOfRow(places, groups, row);
    // The file goes first; when it cannot be deleted, the row and the groups file stay as they
    // were.
    const QString error = removeFile(file);
    if (!error.isEmpty())
        return error;
    // Checked before removal: once the row is gone, the open group's file matches no row.
    const bool wasOpen = OpenGroupRow(places, groups) == row;
    // The last group is not deleted as a row: the grid is reset to its empty state instead.
    if (groups.rowCount() == 2)
        SetGroupsGrid(groups);
    else
        groups.deleteRows(row, 1);
    if (wasOpen) {
        places.SelectedGroupData.clear();
        if (closedOpenGroup)
            *closedOpenGroup = true;
    }
    return SaveGroupsFile(places, groups);
}

QString OpenGroupFile(const FavoritePlaces& places)
{
    return GroupDataValue(places.SelectedGroupData, kFname);
}

QString OpenGroupName(const FavoritePlaces& places)
{
    return GroupDataValue(places.SelectedGroupData, kGroupName);
}

int OpenGroupRow(const FavoritePlaces& places, const GridModel& groups)
{
    return GroupRowOfFile(places, groups, OpenGroupFile(places));
}

int FavoriteCount(const GridModel& favs)
{
    // A header only, or the kept blank row, means no favorites; otherwise realRowCount less the
    // header.
    if (favs.realRowCount() <= 1 || holdsBlankFirstRow(favs))
        return 0;
    return favs.realRowCount() - 1;
}

namespace {
QString openGroupFile(FavoritePlaces& places, GridModel& favs, const GridModel& groups, int row,
                      const QString& file)
{
    // Filters and rows of the group shown before are dropped even when the new group's file is
    // missing.
    ClearFilters(favs);
    RebuildGridEmpty(favs);
    // The group becomes the open one even without a file yet: it then opens empty.
    places.SelectedGroupData = groupData(file, groups.cell(1, row));
    if (!QFileInfo::exists(file))
        return QString();
    // A group file that does not load is never deleted: it is moved aside (a cut-off one is
    // copied aside after its rows are read), so the user keeps the favorites it holds.
    const AutosaveReload reload = ReloadAutosaveFile(true, file, [&favs](const QString& f, bool* incomplete) {
        return LoadAutoSaveData(favs, f, incomplete);
    });
    switch (reload.result) {
    case AutosaveReload::Result::Damaged: {
        // Rows that were partly loaded are dropped; the text says where the file was kept, or why
        // it stayed in place.
        RebuildGridEmpty(favs);
        QString text = QStringLiteral("The favorite group file %1 could not be loaded (%2).")
                           .arg(QDir::toNativeSeparators(file), reload.error);
        if (!reload.movedTo.isEmpty())
            text += QStringLiteral(" It was kept as %1.").arg(QDir::toNativeSeparators(reload.movedTo));
        else
            text += QStringLiteral(" It was left in place (%1).").arg(reload.moveError);
        return text;
    }
    case AutosaveReload::Result::Incomplete:
        // An incomplete file keeps the rows that were read, with a notice.
        return IncompleteFileMessage(QStringLiteral("favorite group file"), file, reload);
    default:
        return QString();
    }
}
} // namespace

QString OpenGroup(FavoritePlaces& places, GridModel& favs, GridModel& groups, int row)
{
    // The entry problem is only a notice: the group still opens from its own file, unless its name
    // yields none.
    QString problem = GroupEntryProblem(places, groups, row);
    const QString file = GroupFileOfRow(places, groups, row);
    if (file.isEmpty())
        return problem;
    // A groups file carried over from the older installation names its folder: point the entry
    // at the group's own file once, so it stops naming the old one.
    if (namesCarriedOverFile(places, GroupDataValue(groups.cell(0, row), kFname), file)) {
        groups.setCell(0, row, kFname + file + QStringLiteral("|"));
        // Once the entry names the group's own file, the earlier notice no longer applies; problem
        // becomes the save's error, empty when the save went through.
        problem = SaveGroupsFile(places, groups);
    }
    const QString warning = openGroupFile(places, favs, groups, row, file);
    // The two texts are joined by a blank line only when both are present.
    if (problem.isEmpty() || warning.isEmpty())
        return problem + warning;
    return problem + QStringLiteral("\n\n") + warning;
}

QString ClearOpenGroup(const FavoritePlaces& places, GridModel& favs, GridModel& groups)
{
    const QString file = OpenGroupFile(places);
    if (file.isEmpty())
        return QString();
    ClearFilters(favs);
    RebuildGridEmpty(favs);
    // The shown grid is emptied before deletion, so a failed delete leaves it empty while the file
    // keeps its rows.
    const QString error = removeFile(file);
    if (!error.isEmpty())
        return error;
    const int row = OpenGroupRow(places, groups);
    // A file that no row matches still counts as cleared, with no count to reset.
    if (row < 1)
        return QString();
    groups.setCell(2, row, QStringLiteral("0"));
    return SaveGroupsFile(places, groups);
}

QList<FavoriteRow> TickedRowsAsFavorites(const GridModel& source, const GridModel& favsLayout)
{
    // from[c] is the source column titled like favorites column c, or -1 when the source has none.
    // Column 0 stays -1, as it is copied directly.
    std::vector<int> from(size_t(favsLayout.columnCount()), -1);
    for (int c = 1; c < favsLayout.columnCount(); ++c)
        from[size_t(c)] = GetColIndex(source, favsLayout.cell(c, 0));
    QList<FavoriteRow> rows;
    for (int r = 1; r < source.rowCount(); ++r) {
        if (!source.checkBoxState(r))
            continue;
        FavoriteRow row;
        row.reserve(favsLayout.columnCount());
        row << source.cell(0, r);
        for (int c = 1; c < favsLayout.columnCount(); ++c)
            row << (from[size_t(c)] < 0 ? notGivenText : source.cell(from[size_t(c)], r));
        rows << row;
    }
    return rows;
}

QList<FavoriteRow> TickedFavorites(const GridModel& favs, QList<quint64>* ids)
{
    QList<FavoriteRow> rows;
    for (int r = 1; r < favs.rowCount(); ++r) {
        if (!favs.checkBoxState(r))
            continue;
        FavoriteRow row;
        row.reserve(favs.columnCount());
        for (int c = 0; c < favs.columnCount(); ++c)
            row << favs.cell(c, r);
        rows << row;
        if (ids)
            *ids << favs.rowId(r);
    }
    return rows;
}

void AppendFavorites(GridModel& favs, const QList<FavoriteRow>& rows)
{
    if (rows.isEmpty())
        return;
    favs.beginUpdate();
    // New rows go below the existing ones. When only the blank row is kept, the first new row
    // fills it, so one row fewer is added. For example, 3 rows into such a grid add 2 rows.
    int first = favs.rowCount();
    int fresh = int(rows.size());
    if (holdsBlankFirstRow(favs)) {
        first = BlankRowToFill(favs);
        --fresh;
    }
    if (fresh > 0)
        favs.setRowCount(favs.rowCount() + fresh);
    std::vector<GridCellWrite> writes;
    for (int i = 0; i < rows.size(); ++i) {
        const int r = first + i;
        const FavoriteRow& row = rows.at(i);
        writes.clear();
        // Cells beyond the favorites grid's columns are dropped.
        for (int c = 0; c < row.size() && c < favs.columnCount(); ++c)
            writes.push_back({c, row.at(c)});
        favs.setRowCells(r, writes);
        // Each appended row gets an unticked check box.
        favs.addCheckBox(r, false);
    }
    FilterAddedRows(favs);
    favs.endUpdate();
}

void DeleteRowsById(GridModel& grid, const QList<quint64>& ids)
{
    if (ids.isEmpty())
        return;
    const QSet<quint64> doomed(ids.begin(), ids.end());
    // An active filter is lifted so the deletion sees every row, then put back afterwards.
    const bool filtered = grid.filterActive();
    grid.beginUpdate();
    if (filtered)
        grid.removeFilter();
    DeleteRowsWhere(grid, [&](int row) { return doomed.contains(grid.rowId(row)); });
    // When no data row is left, the grid is rebuilt empty instead of being refiltered.
    if (grid.rowCount() <= 1)
        RebuildGridEmpty(grid);
    else if (filtered)
        grid.applyFilter();
    grid.endUpdate();
}

QString AppendToGroup(const FavoritePlaces& places, GridModel& groups, int row,
                      const QList<FavoriteRow>& rows)
{
    const QString file = GroupFileOfRow(places, groups, row);
    if (file.isEmpty())
        return QString();
    // The target group's file is worked on in a separate favorites-layout grid, so the shown
    // favorites grid is not touched.
    GridModel group(1, 0);
    setFavoritesLayout(group);
    // A missing file starts the group empty. A file that does not load stops here and is not
    // overwritten.
    if (QFileInfo::exists(file)) {
        const QString error = GridTextFile::loadFromFile(group, file);
        if (!error.isEmpty())
            return error;
    }
    AppendFavorites(group, rows);
    QString error = GridTextFile::saveToFile(group, file);
    if (!error.isEmpty())
        return error;
    // The count cell is set from the grid just saved; then the groups file is rewritten.
    groups.setCell(2, row, QString::number(FavoriteCount(group)));
    return SaveGroupsFile(places, groups);
}

QString MoveOrCopyFavorites(FavoritePlaces& places, GridModel& favs, GridModel& groups,
                            const QList<int>& targetRows, bool move)
{
    QList<quint64> ids;
    const QList<FavoriteRow> rows = TickedFavorites(favs, &ids);
    if (rows.isEmpty())
        return QString();
    // On a move, the ticked rows leave the shown group and it is saved before any target is
    // written; a save error stops before copying.
    if (move) {
        DeleteRowsById(favs, ids);
        const QString error = SaveFavorites(places, favs, groups);
        if (!error.isEmpty())
            return error;
    }
    // The first target that fails stops the remaining ones.
    for (const int target : targetRows) {
        const QString error = AppendToGroup(places, groups, target, rows);
        if (!error.isEmpty())
            return error;
    }
    // The open group is reloaded from its file, so the grid shows what it holds now, even when it
    // was one of the targets.
    const int open = OpenGroupRow(places, groups);
    if (open >= 1)
        return OpenGroup(places, favs, groups, open);
    return QString();
}

QString SendToGroups(FavoritePlaces& places, const GridModel& source, GridModel& favs, GridModel& groups,
                     const QList<int>& targetRows)
{
    if (targetRows.isEmpty())
        return QString();
    GridModel layout(1, 0);
    setFavoritesLayout(layout);
    // The rows are turned into the favorites layout once and appended to each target; the last
    // target then becomes the open group.
    const QList<FavoriteRow> rows = TickedRowsAsFavorites(source, layout);
    for (const int target : targetRows) {
        const QString error = AppendToGroup(places, groups, target, rows);
        if (!error.isEmpty())
            return error;
    }
    return OpenGroup(places, favs, groups, targetRows.last());
}

QString AppendProjectFileToFavorites(GridModel& favs, const QString& file,
                                     const std::function<void(int row, int total)>& progress,
                                     const std::function<bool()>& stopRequested, bool* incomplete)
{
    GridModel temp(1, 1);
    const QString error = GridTextFile::loadFromFile(temp, file, incomplete);
    if (!error.isEmpty())
        return error;
    // A file holding just the blank row counts as having no rows.
    if (HoldsOnlyBlankRow(temp))
        temp.setRowCount(1);
    const int total = temp.rowCount();
    // Progress comes about every tenth of the rows. A total of 95 gives 9.5, rounded half-even to
    // 10, so rows 10, 20 and so on report. A total of 5 gives 0.5, rounded to 0, so nothing is
    // reported.
    const int step = int(RoundHalfEven(total / 10.0));
    QList<FavoriteRow> rows;
    rows.reserve(total);
    for (int j = 1; j < total; ++j) {
        // A stop keeps the rows read so far and still appends them.
        if (stopRequested && stopRequested())
            break;
        FavoriteRow row;
        for (int k = 0; k < temp.columnCount() && k < favs.columnCount(); ++k) {
            const QString cell = temp.cell(k, j);
            // Empty cells become notExtractedText; columns beyond the favorites grid's are
            // dropped.
            row << (cell.isEmpty() ? notExtractedText : cell);
        }
        rows << row;
        if (progress && step > 0 && j % step == 0)
            progress(j, total);
    }
    AppendFavorites(favs, rows);
    return QString();
}
