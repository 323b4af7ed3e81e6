/*
 * Counts and clears check marks over every node of a tree widget, walking it with an item
 * iterator.
 */
#include "ui/common/TreeHelpers.h"

#include <QList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
void uncheckBranch(QTreeWidgetItem* item)
{
    // Partially checked nodes are unticked too; nodes already unchecked are left untouched.
    if (item->checkState(0) != Qt::Unchecked)
        item->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < item->childCount(); ++i)
        uncheckBranch(item->child(i));
}
} // namespace

int GetNumChecked(QTreeWidget* tree)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            ++n;
    return n;
}

int GetNodeCount(QTreeWidget* tree)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++n;
    return n;
}

void UncheckAllNodes(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> ticked;
    // Roots are collected before anything changes, so only nodes ticked at the start begin an
    // unticking.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            ticked << *it;
    if (ticked.isEmpty())
        return;
    // The earlier update state is restored, not forced on.
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    for (QTreeWidgetItem* item : ticked)
        uncheckBranch(item);
    tree->setUpdatesEnabled(updates);
}
