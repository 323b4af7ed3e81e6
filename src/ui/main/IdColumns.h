#pragma once

class GridView;

// Widens the columns of view whose title names an id ("Product ID") to hold a whole id; hidden
// columns stay hidden and wider ones keep their width.
void fitIdColumns(GridView* view);
