/*
 * Tests GetNodeCount, GetNumChecked and UncheckAllNodes on QTreeWidget trees built with two
 * helpers that set column 0's check state at creation. Counting covers items at every depth, and a
 * tick counts even under an unticked parent. Unticking keeps every item, turns updates back on,
 * and leaves a tree with nothing fully ticked untouched.
 */
#include "ui/common/TreeHelpers.h"

#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
QTreeWidgetItem* node(QTreeWidgetItem* parent, const char* text, bool ticked)
{
    auto* item = new QTreeWidgetItem(parent, {QString::fromLatin1(text)});
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Same as node, but the item is added at the tree's top level.
QTreeWidgetItem* root(QTreeWidget& tree, const char* text, bool ticked)
{
    auto* item = new QTreeWidgetItem(&tree, {QString::fromLatin1(text)});
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}
} // namespace

TEST(TreeHelpers, EmptyTree)
{
    QTreeWidget tree;
    // An empty tree gives 0 for both counts, and unticking it neither fails nor adds items.
    EXPECT_EQ(GetNumChecked(&tree), 0);
    EXPECT_EQ(GetNodeCount(&tree), 0);
    UncheckAllNodes(&tree);
    EXPECT_EQ(GetNodeCount(&tree), 0);
}

TEST(TreeHelpers, CountsAndUnticksAtEveryLevel)
{
    QTreeWidget tree;
    QTreeWidgetItem* parent = root(tree, "Phones", true);
    node(parent, "Cases", true);
    node(parent, "Cables", true);
    QTreeWidgetItem* other = root(tree, "Home", false);
    QTreeWidgetItem* kitchen = node(other, "Kitchen", false);
    node(kitchen, "Knives", true);
    root(tree, "Toys", false);

    // Seven items over three levels: Phones with two children, Home with Kitchen and Knives, and
    // Toys. Four are ticked, including Knives under the unticked Kitchen and Home.
    EXPECT_EQ(GetNodeCount(&tree), 7);
    EXPECT_EQ(GetNumChecked(&tree), 4);

    UncheckAllNodes(&tree);
    EXPECT_EQ(GetNumChecked(&tree), 0);
    EXPECT_EQ(GetNodeCount(&tree), 7);
    // Updates must be on again once unticking is done.
    EXPECT_TRUE(tree.updatesEnabled());
}

TEST(TreeHelpers, NothingTickedIsLeftUnchanged)
{
    QTreeWidget tree;
    QTreeWidgetItem* a = root(tree, "a", false);
    node(a, "b", false);
    // PartiallyChecked does not count as ticked. With nothing fully ticked, UncheckAllNodes must
    // leave the item as it is and emit no itemChanged.
    a->setCheckState(0, Qt::PartiallyChecked);
    QSignalSpy changed(&tree, &QTreeWidget::itemChanged);
    UncheckAllNodes(&tree);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(a->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(GetNumChecked(&tree), 0);
}
