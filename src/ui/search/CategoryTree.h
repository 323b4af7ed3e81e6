#pragma once

#include "search/CategorySearch.h"
#include "search/CategoryWorkFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct RunReporter;
class QTreeWidget;
class QTreeWidgetItem;

// The category trees (the Best Sellers tree and the picker): one column "Categories", every node
// with a check box in column 0, the node's text the category line without its leading TABs.

// One column "Categories", the delegate that hides the hidden parts; called once per tree.
void PrepareCategoryTree(QTreeWidget* tree);

// Clears the tree and fills it with the nodes: a node one level deeper than the one before is its
// child, one at the same level its sibling, one at a smaller level the next sibling of the
// ancestor at that level (a jump of several levels counts as one). Every node gets an unticked box.
void FillCategoryTree(QTreeWidget* tree, const QList<CategoryNode>& nodes);

// Loads category lines into the tree through the work file of that name in the data folder (see
// PassThroughCategoryWorkFile). Returns the work file's error text, empty when it went through;
// the tree is loaded either way.
QString LoadCategoryTree(QTreeWidget* tree, const QStringList& lines, const QString& workFileName);

// The search's lines to load for what the user typed in a tree's search box; with nothing to load,
// after the search's warning or information box.
QStringList FindCategoryLinesShowingWhy(const QStringList& lines, const QString& typed);

// The first node in tree order that is selected (highlighted), or ticked; nullptr when none.
QTreeWidgetItem* FirstSelectedNode(QTreeWidget* tree);
QTreeWidgetItem* FirstCheckedNode(QTreeWidget* tree);

// Ticks every node with all nodes below it (in tree order), or unticks every ticked node, showing
// the progress through reporter (started with the number of nodes, at 1) and processing pending
// events every twentieth of the way. Each stops at once when stopAsked() is true, keeping the
// ticks made so far; false then.
bool TickAllNodes(QTreeWidget* tree, const RunReporter& reporter, const std::function<bool()>& stopAsked);
bool UntickAllNodes(QTreeWidget* tree, const RunReporter& reporter, const std::function<bool()>& stopAsked);
