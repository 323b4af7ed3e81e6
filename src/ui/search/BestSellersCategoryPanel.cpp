/*
 * Drives the Best Sellers category tree through controls that the window owns. It builds the
 * tree's pop-up menu, binds search, reload and tick events, and keeps the left panel's width
 * within limits through an event filter. Every load goes through LoadCategoryTree and then
 * refreshes the total and selected labels. Check all and Uncheck all are wrapped in
 * beginBusy/endBusy: m_bulk silences per-node tick events until the end, and the reporter and
 * myabort are used only when no run already holds them.
 */
#include "ui/search/BestSellersCategoryPanel.h"

#include "search/CategoryList.h"
#include "search/CategorySearch.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/TreeHelpers.h"
#include "ui/search/CategoryTree.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

namespace {
// Width bounds of BSLeftLayout, set as its minimum and maximum and enforced again on each resize.
constexpr int kPanelMinWidth = 250;
constexpr int kPanelMaxWidth = 350;
} // namespace

// Only BestSellerCatsTV is required (asserted). Every other control is bound only when present, so
// a missing button or label just leaves that feature inert.
BestSellersCategoryPanel::BestSellersCategoryPanel(const BestSellersCategoryControls& controls,
                                                   LinesSource catsLines, QObject* parent)
    : QObject(parent), m_c(controls), m_catsLines(std::move(catsLines))
{
    Q_ASSERT(m_c.BestSellerCatsTV);
    QTreeWidget* tree = m_c.BestSellerCatsTV;
    PrepareCategoryTree(tree);

    BestSellerCatsPopup = new QMenu(tree);
    BestSellerCatsPopup->setObjectName(QStringLiteral("BestSellerCatsPopup"));
    // Fills the caller's action pointer by reference, so each member such as BSCheckAllMI is set
    // in the same step that creates and connects its menu entry.
    auto addItem = [this](QAction*& action, const char* name, const QString& caption,
                          void (BestSellersCategoryPanel::*slot)()) {
        action = BestSellerCatsPopup->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    addItem(BSViewCategoryMI, "BSViewCategoryMI", QStringLiteral("View category"),
            &BestSellersCategoryPanel::BSViewCategoryMIClick);
    BestSellerCatsPopup->addSeparator();
    addItem(BSCheckAllMI, "BSCheckAllMI", QStringLiteral("Check all"),
            &BestSellersCategoryPanel::BSCheckAllMIClick);
    addItem(BSUncheckAllMI, "BSUncheckAllMI", QStringLiteral("Uncheck all"),
            &BestSellersCategoryPanel::BSUncheckAllMIClick);
    BestSellerCatsPopup->addSeparator();
    addItem(BSExpandAllMI, "BSExpandAllMI", QStringLiteral("Expand all"),
            &BestSellersCategoryPanel::BSExpandAllMIClick);
    addItem(BSCollapseAllMI, "BSCollapseAllMI", QStringLiteral("Collapse all"),
            &BestSellersCategoryPanel::BSCollapseAllMIClick);

    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, so it is mapped from the viewport, not
    // the tree, before the menu pops up.
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& pos) {
        BestSellerCatsPopup->popup(tree->viewport()->mapToGlobal(pos));
    });
    // Column 0 holds the tick box. While m_bulk is set, each node changed by Check all/Uncheck all
    // would otherwise recount the ticks, so the label is refreshed once at the end instead.
    connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0 && !m_bulk)
            BestSellerCatsTVAfterCheckNode();
    });

    if (m_c.BSSearchCatsBtn)
        connect(m_c.BSSearchCatsBtn, &QAbstractButton::clicked, this,
                &BestSellersCategoryPanel::BSSearchCatsBtnClick);
    if (m_c.BSSearchCatsEdit)
        connect(m_c.BSSearchCatsEdit, &QLineEdit::returnPressed, this,
                &BestSellersCategoryPanel::BSSearchCatsBtnClick);
    if (m_c.BSReloadBtn)
        connect(m_c.BSReloadBtn, &QAbstractButton::clicked, this,
                &BestSellersCategoryPanel::BSReloadBtnClick);
    if (m_c.BSLeftLayout) {
        m_c.BSLeftLayout->setMinimumWidth(kPanelMinWidth);
        m_c.BSLeftLayout->setMaximumWidth(kPanelMaxWidth);
        // The filter routes Resize events of this widget to BSLeftLayoutResized.
        m_c.BSLeftLayout->installEventFilter(this);
    }
}

QStringList BestSellersCategoryPanel::catsLines() const
{
    // Read fresh on each call, so later edits to the source list show up on the next reload or
    // search.
    return m_catsLines ? m_catsLines() : DefaultCategoryLines();
}

void BestSellersCategoryPanel::setSelectedLabel()
{
    if (m_c.BSSelectedLabel)
        m_c.BSSelectedLabel->setText(QStringLiteral("Selected: ") +
                                     QString::number(GetNumChecked(m_c.BestSellerCatsTV)));
}

void BestSellersCategoryPanel::setTotalLabel(int total)
{
    if (m_c.BSTotalLabel)
        m_c.BSTotalLabel->setText(QStringLiteral("Total: ") + QString::number(total));
}

void BestSellersCategoryPanel::BSLoadCatTree(const QStringList& tlist)
{
    // Any error from the work file is kept for workFileError() and does not stop the labels from
    // updating. A refilled tree's total is its node count.
    m_workFileError = LoadCategoryTree(m_c.BestSellerCatsTV, tlist, QLatin1String(kBestSellerTreeWorkFile));
    setTotalLabel(GetNodeCount(m_c.BestSellerCatsTV));
    // A refilled tree has no ticks; the label says so.
    setSelectedLabel();
}

void BestSellersCategoryPanel::BSReloadBtnClick()
{
    QStringList lines = catsLines();
    // Guarded so that an empty list still loads an empty tree instead of failing on removeFirst.
    if (!lines.isEmpty())
        lines.removeFirst(); // "All" stands for no category
    BSLoadCatTree(lines);
    setTotalLabel(GetNodeCount(m_c.BestSellerCatsTV));
}

void BestSellersCategoryPanel::BSSearchCatsBtnClick()
{
    const QStringList kept = FindCategoryLinesShowingWhy(
        catsLines(), m_c.BSSearchCatsEdit ? m_c.BSSearchCatsEdit->text() : QString());
    // A search with no match leaves the current tree and labels untouched.
    if (kept.isEmpty())
        return;
    BSLoadCatTree(kept);
    m_c.BestSellerCatsTV->expandAll();
    // After a search, the total is the number of kept lines rather than a node count.
    setTotalLabel(int(kept.size()));
}

void BestSellersCategoryPanel::BSViewCategoryMIClick()
{
    QTreeWidgetItem* node = FirstSelectedNode(m_c.BestSellerCatsTV);
    // Acts on the first selected node, not on ticked ones. With nothing selected, or no address
    // for that text, nothing opens.
    if (!node)
        return;
    const QString address = BestSellerViewAddress(node->text(0));
    if (!address.isEmpty())
        ShowWebpage(address);
}

bool BestSellersCategoryPanel::beginBusy()
{
    // m_bulk is raised even when the command does not own the busy state, so tick events stay
    // quiet in both cases. endBusy always lowers it again.
    m_bulk = true;
    if (m_c.stopInUse && m_c.stopInUse())
        return false;
    // Clears any earlier abort so that passStop's check starts out false for this command.
    myabort = 0;
    m_c.reporter.setBusy(true);
    return true;
}

void BestSellersCategoryPanel::endBusy(bool ownBusy)
{
    m_bulk = false;
    if (!ownBusy)
        return;
    m_c.reporter.setBusy(false);
    m_c.reporter.setProgress(0);
}

namespace {
// Inside a run the tree command shows no progress and has no stop of its own: Abort and the
// stop flag are the run's.
RunReporter passReporter(bool ownBusy, const RunReporter& reporter)
{
    // An empty RunReporter means the tree command reports nothing to the window.
    return ownBusy ? reporter : RunReporter();
}

std::function<bool()> passStop(bool ownBusy)
{
    if (!ownBusy)
        return {};
    // Stops the tree command once Abort sets myabort to 1.
    return [] { return myabort == 1; };
}
} // namespace

void BestSellersCategoryPanel::BSCheckAllMIClick()
{
    const bool ownBusy = beginBusy();
    // Expanding and the label update happen only when TickAllNodes returns true. Otherwise the
    // tree is left as the command stopped it.
    if (TickAllNodes(m_c.BestSellerCatsTV, passReporter(ownBusy, m_c.reporter), passStop(ownBusy))) {
        m_c.BestSellerCatsTV->expandAll();
        setSelectedLabel();
    }
    endBusy(ownBusy);
}

void BestSellersCategoryPanel::BSUncheckAllMIClick()
{
    const bool ownBusy = beginBusy();
    // As in Check all, the selected label is refreshed only when UntickAllNodes returns true.
    if (UntickAllNodes(m_c.BestSellerCatsTV, passReporter(ownBusy, m_c.reporter), passStop(ownBusy)))
        setSelectedLabel();
    endBusy(ownBusy);
}

void BestSellersCategoryPanel::BSExpandAllMIClick()
{
    m_c.BestSellerCatsTV->expandAll();
}

void BestSellersCategoryPanel::BSCollapseAllMIClick()
{
    m_c.BestSellerCatsTV->collapseAll();
}

void BestSellersCategoryPanel::BestSellerCatsTVAfterCheckNode()
{
    setSelectedLabel();
}

void BestSellersCategoryPanel::BSLeftLayoutResized()
{
    QWidget* panel = m_c.BSLeftLayout;
    if (!panel)
        return;
    // Clamps to the nearest bound. For example, a 200-pixel panel becomes 250 and a 400-pixel one
    // becomes 350, keeping its height.
    if (panel->width() < kPanelMinWidth)
        panel->resize(kPanelMinWidth, panel->height());
    else if (panel->width() > kPanelMaxWidth)
        panel->resize(kPanelMaxWidth, panel->height());
}

bool BestSellersCategoryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_c.BSLeftLayout && event->type() == QEvent::Resize)
        BSLeftLayoutResized();
    // The base call does not consume the event, so the panel still receives its Resize after the
    // clamp.
    return QObject::eventFilter(watched, event);
}
