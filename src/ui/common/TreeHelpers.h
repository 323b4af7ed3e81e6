#pragma once

class QTreeWidget;

// Check marks of a tree with check boxes in column 0, counted over every node at every level.

int GetNumChecked(QTreeWidget* tree); // nodes whose box is ticked
int GetNodeCount(QTreeWidget* tree);  // all nodes

// Unticks every ticked node together with all nodes below it, in one update of the tree.
void UncheckAllNodes(QTreeWidget* tree);
