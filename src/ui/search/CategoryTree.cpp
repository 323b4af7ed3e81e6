/*
 * Builds and drives the category trees. A tree is prepared once, then filled from category nodes
 * (directly or after the work file pass), and read back through its first selected or ticked node.
 * The bulk tick and untick commands share one progress loop. That loop watches the tree's model
 * for a reset or a row removal, because processing events mid-loop can let a refill delete items
 * the loop still holds.
 */
#include "ui/search/CategoryTree.h"

#include "base/desktop/RunReporter.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/TreeHelpers.h"
#include "ui/search/CategoryItemDelegate.h"

#include <QCoreApplication>
#include <QDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
QTreeWidgetItem* newNode(const QString& text)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    // Items are not editable; the user-checkable flag together with an explicit Unchecked state is
    // what makes the box appear in column 0.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

void tickBranch(QTreeWidgetItem* item)
{
    // Recursion ticks the whole subtree. Because TickAllNodes also visits every descendant, deeper
    // nodes are reached more than once, and this check skips setting them again.
    if (item->checkState(0) != Qt::Checked)
        item->setCheckState(0, Qt::Checked);
    for (int i = 0; i < item->childCount(); ++i)
        tickBranch(item->child(i));
}

// Runs one pass of a tree command over the items, with its progress; false when aborted. A tree
// refilled or cleared while pending events run ends the pass too, as its items are gone then.
template <typename Step>
bool runWithProgress(QTreeWidget* tree, const QList<QTreeWidgetItem*>& items, const RunReporter& reporter,
                     const std::function<bool()>& stopAsked, Step step)
{
    bool refilled = false;
    QAbstractItemModel* model = tree->model();
    const QMetaObject::Connection onReset =
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, [&refilled] { refilled = true; });
    const QMetaObject::Connection onRemove =
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, [&refilled] { refilled = true; });

    const int n = int(items.size());
    reporter.startProgress(n);
    reporter.setProgress(1);
    // Events run about every twentieth of the items: for 100 items every is 5; for fewer than 40
    // items n/20 is at most 1, so every is 1 and events run after each step.
    const int every = qMax(n / 20, 1);
    int counter = 1;
    bool done = true;
    for (QTreeWidgetItem* item : items) {
        // Checked before each step, so an abort or a refill leaves the items already done as they
        // are and never steps into a deleted item.
        if (refilled || (stopAsked && stopAsked())) {
            done = false;
            break;
        }
        step(item);
        reporter.setProgress(counter);
        ++counter;
        if (counter % every == 0)
            QCoreApplication::processEvents();
    }
    QObject::disconnect(onReset);
    QObject::disconnect(onRemove);
    return done && !refilled;
}
} // namespace

void PrepareCategoryTree(QTreeWidget* tree)
{
    tree->setColumnCount(1);
    tree->setHeaderLabels({QStringLiteral("Categories")});
    tree->setItemDelegate(new CategoryItemDelegate(tree));
}

void FillCategoryTree(QTreeWidget* tree, const QList<CategoryNode>& nodes)
{
    tree->clear();
    QList<QTreeWidgetItem*> roots;
    QList<QTreeWidgetItem*> path; // the last node at each depth
    for (const CategoryNode& node : nodes) {
        QTreeWidgetItem* item = newNode(node.text);
        // Clamping the depth to the path length turns a jump of several levels into one level. For
        // example, after a depth-0 node, a depth-3 node gets depth 1 and becomes its child.
        const int depth = qMin(node.depth, int(path.size()));
        path.resize(depth);
        if (depth == 0)
            roots << item;
        else
            path.last()->addChild(item);
        path << item;
    }
    // Roots are added only once their whole subtrees are built.
    tree->addTopLevelItems(roots);
}

QString LoadCategoryTree(QTreeWidget* tree, const QStringList& lines, const QString& workFileName)
{
    // With no data folder the path is empty; the lines still go through
    // PassThroughCategoryWorkFile.
    const QString path = DataDir.isEmpty() ? QString() : QDir(DataDir).filePath(workFileName);
    QString error;
    const QList<CategoryNode> nodes = PassThroughCategoryWorkFile(lines, path, &error);
    FillCategoryTree(tree, nodes);
    return error;
}

QTreeWidgetItem* FirstSelectedNode(QTreeWidget* tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isSelected())
            return *it;
    return nullptr;
}

QTreeWidgetItem* FirstCheckedNode(QTreeWidget* tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            return *it;
    return nullptr;
}

bool TickAllNodes(QTreeWidget* tree, const RunReporter& reporter, const std::function<bool()>& stopAsked)
{
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items << *it;
    return runWithProgress(tree, items, reporter, stopAsked, tickBranch);
}

bool UntickAllNodes(QTreeWidget* tree, const RunReporter& reporter, const std::function<bool()>& stopAsked)
{
    QList<QTreeWidgetItem*> items;
    // Only ticked items are collected, so the progress counts them rather than the whole tree.
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Checked); *it; ++it)
        items << *it;
    return runWithProgress(tree, items, reporter, stopAsked,
                           [](QTreeWidgetItem* item) { item->setCheckState(0, Qt::Unchecked); });
}

QStringList FindCategoryLinesShowingWhy(const QStringList& lines, const QString& typed)
{
    const CategoryFindResult found = FindCategoryLines(lines, typed);
    if (!found.warning.isEmpty())
        ShowWarningMessage(found.warning);
    if (!found.info.isEmpty())
        ShowInfoMessage(found.info);
    return found.lines;
}
