/*
 * Tests the category-tree helpers: category lines are turned into work-file bytes, work-file bytes
 * are parsed into (level, text) nodes, lines make a round trip through a work file in the data
 * folder, and a QTreeWidget is built from node levels. shape() renders a whole tree as one string,
 * so a single assertion checks its full structure. The fixture's CategoryEnvironment is given the
 * address of the global DataDir and supplies the folder the tests reach through env.dataDir().
 * Further tests cover the item delegate's display text and font, and the first-selected and
 * first-checked lookups.
 */
#include "ui/search/CategoryTree.h"
#include "search/CategoryList.h"
#include "search/CategoryWorkFile.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/TreeHelpers.h"
#include "ui/search/CategoryItemDelegate.h"

#include "support/CategoryFixtures.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
// The tree's shape as text: each node's text, its children in brackets.
QString shape(QTreeWidgetItem* item)
{
    // Builds the string depth first: the node's column-0 text, then its children's shapes joined
    // by commas inside parentheses. For example, a node a with children b (which holds c) and d
    // gives "a(b(c),d)".
    QString s = item->text(0);
    // Leaves get no brackets, so a childless node gives "a" and not "a()".
    if (item->childCount()) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << shape(item->child(i));
        s += QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return s;
}

QString shape(QTreeWidget& tree)
{
    QStringList roots;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        roots << shape(tree.topLevelItem(i));
    // Roots are separated by single spaces, so two roots give "a b" and an empty tree gives an
    // empty string.
    return roots.join(QLatin1Char(' '));
}

class CategoryTreeTest : public ::testing::Test {
protected:
    CategoryEnvironment env{&DataDir};
};

// Makes the delegate's protected initStyleOption public, so a test can call it and inspect the
// option the delegate would paint with.
struct Probe : CategoryItemDelegate {
    using CategoryItemDelegate::initStyleOption;
};
} // namespace

TEST_F(CategoryTreeTest, WorkFileBytes)
{
    const QStringList lines = {QStringLiteral("All"),
                               QStringLiteral("Women's #1 Clothing<Z>100003109</Z><Z>u#x</Z>"),
                               QStringLiteral("\tCafÉ Furniture<Z>7</Z><Z>u</Z>"), QStringLiteral("##")};
    // Every '#' is removed wherever it stands, inside the <Z> parts too, so "##" becomes an empty
    // line that still ends with "\n". The leading TAB stays, non-ASCII text is written as UTF-8,
    // and each line, the last one included, ends with "\n".
    EXPECT_EQ(CategoryWorkFileBytes(lines), QByteArray("All\n"
                                                       "Women's 1 Clothing<Z>100003109</Z><Z>ux</Z>\n"
                                                       "\tCaf\xc3\x89 Furniture<Z>7</Z><Z>u</Z>\n"
                                                       "\n"));
    // An empty list gives empty bytes, not a lone line end.
    EXPECT_EQ(CategoryWorkFileBytes({}), QByteArray());
}

TEST_F(CategoryTreeTest, WorkFileNodes)
{
    const struct {
        QByteArray bytes;
        QList<CategoryNode> nodes;
    } cases[] = {
        {"a\n\tb\n\t\tc\nd\n",
         {{0, QStringLiteral("a")},
          {1, QStringLiteral("b")},
          {2, QStringLiteral("c")},
          {0, QStringLiteral("d")}}},
        // CR LF, blank lines and a last line without its line end.
        {"a\r\n\r\n \t \n\tb", {{0, QStringLiteral("a")}, {1, QStringLiteral("b")}}},
        // Only leading TABs count; a TAB inside the text stays.
        {"\tx\ty\n", {{1, QStringLiteral("x\ty")}}},
        {"", {}},
    };
    // SCOPED_TRACE puts the raw input bytes into any failure message, which identifies the case
    // that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(ParseCategoryWorkFile(c.bytes), c.nodes);
    }
}

TEST_F(CategoryTreeTest, WorkFileGoesThroughTheDataFolderAndIsDeleted)
{
    // The file is named after the best-seller work file inside the test's data folder. The test
    // checks afterwards that the file is gone.
    const QString path = QDir(env.dataDir()).filePath(QLatin1String(kBestSellerTreeWorkFile));
    // The error starts out non-empty, so the later check for an empty string proves the call
    // clears it on success instead of just leaving it alone.
    QString error = QStringLiteral("unset");
    // The lines are written to the file and then read back: "A#" returns as "A" because '#' is
    // dropped on write, and "\tB" returns as a level-1 node.
    const QList<CategoryNode> nodes =
        PassThroughCategoryWorkFile({QStringLiteral("A#"), QStringLiteral("\tB")}, path, &error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(nodes, (QList<CategoryNode>{{0, QStringLiteral("A")}, {1, QStringLiteral("B")}}));
    EXPECT_FALSE(QFile::exists(path));
    // Both QDir::Files and QDir::Hidden are listed, so no other file, hidden or not, is left in
    // the data folder either.
    EXPECT_EQ(QDir(env.dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(CategoryTreeTest, UnwritableDataFolderStillLoadsTheTree)
{
    // The global data folder now points at a nested folder that does not exist, so the work file
    // cannot be written there.
    DataDir = QDir(env.dataDir()).filePath(QStringLiteral("missing/folder"));
    QTreeWidget tree;
    PrepareCategoryTree(&tree);
    const QString error = LoadCategoryTree(&tree, {QStringLiteral("A"), QStringLiteral("\tB")},
                                           QLatin1String(kPickerTreeWorkFile));
    // The load reports a non-empty error but still fills the tree from the lines it was given, so
    // the shape is "A(B)".
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(shape(tree), QStringLiteral("A(B)"));
}

TEST_F(CategoryTreeTest, LevelsGiveChildrenSiblingsAndAncestorSiblings)
{
    // The rule these cases pin down: a node goes under the latest node one level up. A jump down
    // by more than one level still makes only a child of the previous node. A first line with a
    // level above 0 becomes a root. A step back up closes every deeper level.
    const struct {
        const char* name;
        QList<CategoryNode> nodes;
        const char* shape;
    } cases[] = {
        {"flat", {{0, QStringLiteral("a")}, {0, QStringLiteral("b")}}, "a b"},
        {"child and sibling",
         {{0, QStringLiteral("a")},
          {1, QStringLiteral("b")},
          {1, QStringLiteral("c")},
          {0, QStringLiteral("d")}},
         "a(b,c) d"},
        {"back two levels",
         {{0, QStringLiteral("a")},
          {1, QStringLiteral("b")},
          {2, QStringLiteral("c")},
          {0, QStringLiteral("d")},
          {1, QStringLiteral("e")}},
         "a(b(c)) d(e)"},
        {"back one of two",
         {{0, QStringLiteral("a")},
          {1, QStringLiteral("b")},
          {2, QStringLiteral("c")},
          {1, QStringLiteral("d")}},
         "a(b(c),d)"},
        {"a jump of two levels is one",
         {{0, QStringLiteral("a")}, {2, QStringLiteral("b")}, {1, QStringLiteral("c")}},
         "a(b,c)"},
        {"deep first line is a root", {{1, QStringLiteral("a")}, {0, QStringLiteral("b")}}, "a b"},
        {"empty", {}, ""},
    };
    QTreeWidget tree;
    PrepareCategoryTree(&tree);
    // The "old" item appears in no expected shape, so each fill must first clear the tree. The one
    // tree is also reused across cases, so each case also proves the previous case's nodes are
    // gone.
    new QTreeWidgetItem(&tree, {QStringLiteral("old")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillCategoryTree(&tree, c.nodes);
        EXPECT_EQ(shape(tree), QLatin1String(c.shape));
    }
}

TEST_F(CategoryTreeTest, CategoryListLoadsWithABoxOnEveryNode)
{
    // The first default line is dropped, and the remaining lines are exactly what the tree must
    // show, one node per line in order.
    QStringList lines = DefaultCategoryLines();
    lines.removeFirst();
    QTreeWidget tree;
    PrepareCategoryTree(&tree);
    EXPECT_EQ(LoadCategoryTree(&tree, lines, QLatin1String(kBestSellerTreeWorkFile)), QString());
    EXPECT_EQ(tree.headerItem()->text(0), QStringLiteral("Categories"));
    EXPECT_EQ(tree.columnCount(), 1);
    // These counts are fixed by the default category list, so a change to that list changes them
    // too.
    EXPECT_EQ(GetNodeCount(&tree), 381);
    EXPECT_EQ(GetNumChecked(&tree), 0);
    ASSERT_EQ(tree.topLevelItemCount(), 28);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 11);
    EXPECT_EQ(tree.topLevelItem(3)->childCount(), 19);
    EXPECT_EQ(tree.topLevelItem(27)->childCount(), 7);
    // A node's text is its line without the TABs.
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), lines.at(1).mid(1));
    // QTreeWidgetItemIterator walks in pre-order, so the index-th node must match the index-th
    // line. The text check therefore also proves that tree order equals line order, and trimmed()
    // removes the leading TABs.
    int index = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++index) {
        EXPECT_TRUE((*it)->flags() & Qt::ItemIsUserCheckable);
        EXPECT_EQ((*it)->checkState(0), Qt::Unchecked);
        EXPECT_EQ((*it)->text(0), lines.at(index).trimmed());
    }
    // After a successful load the work file is removed from the data folder as well.
    EXPECT_FALSE(QFile::exists(QDir(env.dataDir()).filePath(QLatin1String(kBestSellerTreeWorkFile))));
}

TEST_F(CategoryTreeTest, DelegateShowsTheNameOnlyAndBoldMatches)
{
    QTreeWidget tree;
    PrepareCategoryTree(&tree);
    // The item text carries <Z> parts after the name. The delegate shows only the name, and in the
    // second item it turns the <b> tags into a bold font and removes them from the text.
    auto* plain = new QTreeWidgetItem(
        &tree, {QStringLiteral("Dresses<Z>200003482</Z><Z>http://x/category/1/d.html</Z>")});
    auto* bold = new QTreeWidgetItem(&tree, {QStringLiteral("<b>Dresses</b><Z>200003482</Z><Z>u</Z>")});
    Probe probe;
    QStyleOptionViewItem option;
    probe.initStyleOption(&option, tree.indexFromItem(plain));
    EXPECT_EQ(option.text, QStringLiteral("Dresses"));
    EXPECT_FALSE(option.font.bold());
    QStyleOptionViewItem boldOption;
    probe.initStyleOption(&boldOption, tree.indexFromItem(bold));
    EXPECT_EQ(boldOption.text, QStringLiteral("Dresses"));
    EXPECT_TRUE(boldOption.font.bold());
    // PrepareCategoryTree installs a CategoryItemDelegate as the tree's item delegate.
    EXPECT_NE(qobject_cast<CategoryItemDelegate*>(tree.itemDelegate()), nullptr);
}

TEST_F(CategoryTreeTest, FirstSelectedAndFirstCheckedInTreeOrder)
{
    QTreeWidget tree;
    // This tree is never prepared, so FillCategoryTree and the lookups work on a plain QTreeWidget
    // as well.
    FillCategoryTree(&tree, {{0, QStringLiteral("a")}, {1, QStringLiteral("b")}, {0, QStringLiteral("c")}});
    // When nothing is selected or checked, both lookups return nullptr.
    EXPECT_EQ(FirstSelectedNode(&tree), nullptr);
    EXPECT_EQ(FirstCheckedNode(&tree), nullptr);
    QTreeWidgetItem* b = tree.topLevelItem(0)->child(0);
    QTreeWidgetItem* c = tree.topLevelItem(1);
    // MultiSelection keeps both items selected, where a single-selection mode would keep only the
    // last one.
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    // c is selected and checked before b. The expected result b therefore shows that both lookups
    // go by tree order (b sits under the first root) and not by the order of the actions.
    c->setSelected(true);
    b->setSelected(true);
    c->setCheckState(0, Qt::Checked);
    b->setCheckState(0, Qt::Checked);
    EXPECT_EQ(FirstSelectedNode(&tree), b);
    EXPECT_EQ(FirstCheckedNode(&tree), b);
}
