#pragma once

#include <QString>

class GridModel;
struct FavoritePlaces;

// Services of the result grids that the shell and the engines call: autosave loading, the
// groups grid, clearing filters and saving the open favorites group. Each is a plain function
// over the grids it is given; the main window's methods of the same names call them.

// Loads a grid text file into a result grid with the grid's own loader (counts, widths and the
// cells the file names; the titles stay), then, in one update, gives every data row an unticked
// box. Returns the loader's error text ("" when loaded); after an error no box is added.
// *incomplete (when given) tells a cut-off file loaded as far as it goes.
QString LoadAutoSaveData(GridModel& grid, const QString& fileName, bool* incomplete = nullptr);

// LoadAutoSaveData apart from the grid, for a load on a worker thread: LoadGridShape readies
// loaded (a grid of its own) with grid's columns, widths and title row; LoadAutoSaveData then reads
// into loaded; TakeLoadedGrid puts the outcome into grid in one change, as LoadAutoSaveData straight
// into grid would have left it when grid held no rows (its data rows, hidden ones too, are
// replaced; an active filter stays and decides on the new rows).
void LoadGridShape(const GridModel& grid, GridModel& loaded);
void TakeLoadedGrid(GridModel& grid, GridModel& loaded);

// Rebuilds the favorite-groups grid empty: no selection, 3 columns and 2 rows (the title row and
// one blank row), one fixed row, no fixed column; titles "", "Group Name" and "Total"; column 0
// 0 wide (it holds each group's hidden file reference), column 2 100 wide.
void SetGroupsGrid(GridModel& groupsGrid);

// Removes every filter of a result grid and tidies it: the title cells' colours cleared, all rows
// shown and the filter list emptied, the data rows whose column 1 is blank after trimming deleted,
// the grid rebuilt empty when no data row is left, the tab's instant-search box emptied and the
// filter editor reset when it shows this grid (ClearFilterControls through the installed
// ResultGridHost; FavsGrid's box too), and the grid refreshed (ResetGrid). Reports nothing.
void ClearFilters(GridModel& grid);

// The value of key ("fname:", "groupname:") in an open-group record (SelectedGroupData) or a
// groups table entry ("fname:" + path + "|"): the name runs from its key to the next "|"; the path,
// which may hold "|", to the "|" that begins the name or else the record's closing "|" (to the end
// when none); "" without the key.
QString GroupDataValue(const QString& data, const QString& key);

// Saves the open favorites group: when a group is open (places.SelectedGroupData), writes every row of
// favsGrid (also rows a filter hides; an emptied grid gives an empty group) to the group's file;
// then, when the group's row in groupsGrid (found by name in column 1) has a whole-number Total
// that differs from favsGrid's count of favorites, writes the new count there and saves
// groupsGrid to places.GroupsFile. Files are written through a temporary file.
// Returns the first save error ("" when nothing failed); after an error nothing more is written.
QString SaveFavorites(const FavoritePlaces& places, GridModel& favsGrid, GridModel& groupsGrid);
