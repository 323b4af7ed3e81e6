#pragma once

class GridModel;
class GridView;

// Refreshes a grid on screen: inside one update it repaints the grid and takes the keyboard focus
// off it (or off the control inside it that has it). Changes no cell, colour, size, filter or
// selection.
void ResetGrid(GridView& view);
// The same for every view that shows this grid; nothing to do without one.
void ResetGrid(GridModel& grid);
