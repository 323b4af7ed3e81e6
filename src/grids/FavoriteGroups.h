#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class GridModel;

// Where the favorites live and which group is open. The window keeps one and hands it in.
struct FavoritePlaces {
    QString FavsDir;           // the favorites folder, ending with "/"
    QString GroupsFile;        // the groups table's file
    QString OldFavsDir;        // the older installation's favorites folder, carried over at first
                               // start, ending with "/"; "" when there is none
    QString SelectedGroupData; // the open group: "fname:" + file + "|groupname:" + name + "|"; ""
                               // when none is open
};

// The favorite groups without a window: the groups table (GroupsGrid: column 0 "fname:" + the
// group file + "|", "Group Name", "Total"), one group file per group under places.FavsDir, and the
// open group, kept in places.SelectedGroupData.
//
// The open group is known by its file: a rename moves the record along, deleting the open group
// closes it. Group files and the groups file always hold every row, also while a filter hides
// some. Every function that writes returns the first error text ("" when all went well).

// ---- The groups table ------------------------------------------------------------------------
// True when the table lists at least one group.
bool GroupsGridHasGroup(const GridModel& groups);
// The group file of the row: always places.FavsDir + the name rule's file name of its Group Name, never
// the path its "fname:" entry names; "" for a row without an entry, or whose name makes no plain
// file name.
QString GroupFileOfRow(const FavoritePlaces& places, const GridModel& groups, int row);
// The warning for a row whose "fname:" entry names another file than GroupFileOfRow; "" when it
// names that file, or the same file name in places.OldFavsDir or in a folder that no longer exists
// (a moved data folder). The file such an entry names is never opened, renamed, deleted or written.
QString GroupEntryProblem(const FavoritePlaces& places, const GridModel& groups, int row);
// The row whose group file is file; -1 when none.
int GroupRowOfFile(const FavoritePlaces& places, const GridModel& groups, const QString& file);
// places.FavsDir + the name with every blank turned into "_" + ".plpf".
QString GroupFileName(const FavoritePlaces& places, const QString& name);
// The sum of the Total column (whole numbers only).
qint64 TotalProducts(const GridModel& groups);
// Writes the table to places.GroupsFile.
QString SaveGroupsFile(const FavoritePlaces& places, const GridModel& groups);
// Rebuilds the table empty and loads places.GroupsFile into it when it exists.
QString ReloadGroupsFile(const FavoritePlaces& places, GridModel& groups);

// The longest group name: its file name, and the name a damaged file is kept aside under, stay
// well within what a file system takes.
inline constexpr int MaxGroupNameLength = 100;

// The warning that refuses a typed group name, "" when the trimmed name is fine: not empty, at most
// MaxGroupNameLength characters, only ASCII letters, digits, blanks and "-", no group of the same
// name ignoring case (the edited group itself included).
QString GroupNameProblem(const GridModel& groups, const QString& typed);

// Appends a group (the table's blank row first) with Total "0" and saves the groups file. No
// group file is made and the open group stays. Returns the error; the new row is *row.
QString AddGroup(const FavoritePlaces& places, GridModel& groups, const QString& name, int* row = nullptr);
// Renames the group of row: its file is renamed when it exists, then the row and, for the open
// group, places.SelectedGroupData follow; the groups file is saved. A failed rename changes nothing.
QString RenameGroup(FavoritePlaces& places, GridModel& groups, int row, const QString& name);
// Deletes the group of row, its file and its table row (a table of one group is rebuilt empty),
// then saves the groups file. Deleting the open group closes it (places.SelectedGroupData emptied);
// *closedOpenGroup tells.
QString DeleteGroup(FavoritePlaces& places, GridModel& groups, int row, bool* closedOpenGroup = nullptr);

// ---- The open group --------------------------------------------------------------------------
// The file and name of the open group; "" when none is open.
QString OpenGroupFile(const FavoritePlaces& places);
QString OpenGroupName(const FavoritePlaces& places);
// The table row of the open group; -1 when none is open or it is not listed.
int OpenGroupRow(const FavoritePlaces& places, const GridModel& groups);
// The favorites held by a grid: its stored data rows, hidden ones included; 0 for an empty grid.
int FavoriteCount(const GridModel& favs);

// Opens the group of row in favs: the filters cleared, the grid rebuilt from its layout, the
// group file loaded when it exists (unticked boxes), places.SelectedGroupData set. A row without a file
// reference opens nothing. An entry naming the group's file name in places.OldFavsDir is rewritten
// to its own file and the groups file saved. A group file that does not load is moved aside (the
// group opens empty), a cut-off one is loaded as far as it goes and copied aside; returns the
// warning saying so, after GroupEntryProblem's.
QString OpenGroup(FavoritePlaces& places, GridModel& favs, GridModel& groups, int row);
// Empties the open group: favs rebuilt empty, its file deleted, its Total "0", the groups file
// saved. Nothing when no group is open.
QString ClearOpenGroup(const FavoritePlaces& places, GridModel& favs, GridModel& groups);

// ---- Rows for the groups ---------------------------------------------------------------------
// One row in the favorites' columns: column 0 (the row payload) first.
using FavoriteRow = QStringList;

// The ticked shown rows of a result grid in the columns of favsLayout (a grid with the
// favorites' titles): column 0 copied, the others by title, "not-given" for a title the source
// lacks.
QList<FavoriteRow> TickedRowsAsFavorites(const GridModel& source, const GridModel& favsLayout);
// The ticked shown rows of the favorites grid, every column by index; *ids gets their row ids.
QList<FavoriteRow> TickedFavorites(const GridModel& favs, QList<quint64>* ids = nullptr);
// Appends rows to the group of row: its file loaded into a grid of the favorites' layout, the
// rows appended (the blank first row filled first), the file and the new Total written, the
// groups file saved.
QString AppendToGroup(const FavoritePlaces& places, GridModel& groups, int row,
                      const QList<FavoriteRow>& rows);
// Appends rows at the end of a favorites grid (its blank first row filled first, also when a filter
// hides it), with unticked boxes; an active filter then shows or hides them.
void AppendFavorites(GridModel& favs, const QList<FavoriteRow>& rows);
// Deletes the rows with these ids (hidden or shown); other rows, twins included, stay.
void DeleteRowsById(GridModel& grid, const QList<quint64>& ids);

// The move and copy of favorites between groups: the rows are appended to every target row of
// the groups table; a move first takes exactly those rows (by id) out of favs and writes the open
// group with every row left (an emptied group is written empty). The open group is then reopened
// in favs. Returns the first error; after an error nothing more is written.
QString MoveOrCopyFavorites(FavoritePlaces& places, GridModel& favs, GridModel& groups,
                            const QList<int>& targetRows, bool move);
// Sends the ticked rows of source to every target row, then opens the last target in favs.
QString SendToGroups(FavoritePlaces& places, const GridModel& source, GridModel& favs, GridModel& groups,
                     const QList<int>& targetRows);

// Appends the rows of a project file to favs by position ("not-extracted" for an empty cell),
// stopping once stopRequested says so; progress(j, total) every tenth of the file. Returns the load
// error (nothing appended then). The blank row of a file that names no row is no favorite;
// *incomplete (when given) tells a file loaded as far as it goes.
QString AppendProjectFileToFavorites(GridModel& favs, const QString& file,
                                     const std::function<void(int row, int total)>& progress = {},
                                     const std::function<bool()>& stopRequested = {},
                                     bool* incomplete = nullptr);
