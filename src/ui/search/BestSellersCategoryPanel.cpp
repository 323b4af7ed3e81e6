#include "ui/search/BestSellersCategoryPanel.h"

#include "base/DesktopHelpers.h"
#include "base/Globals.h"
#include "search/CategoryList.h"
#include "search/CategorySearch.h"
#include "ui/common/TreeHelpers.h"
#include "ui/search/CategoryTree.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTreeWidget>

namespace {
constexpr int kPanelMinWidth = 250;
constexpr int kPanelMaxWidth = 350;

void setEnabledIf(QWidget* w, bool enabled)
{
    if (w)
        w->setEnabled(enabled);
}
} // namespace

TBestSellersCategoryPanel::TBestSellersCategoryPanel(const TBestSellersCategoryControls& controls,
                                                     LinesSource catsLines, QObject* parent)
    : QObject(parent), m_c(controls), m_catsLines(std::move(catsLines))
{
    Q_ASSERT(m_c.BestSellerCatsTV);
    QTreeWidget* tree = m_c.BestSellerCatsTV;
    PrepareCategoryTree(tree);

    BestSellerCatsPopup = new QMenu(tree);
    BestSellerCatsPopup->setObjectName(QStringLiteral("BestSellerCatsPopup"));
    auto addItem = [this](QAction*& action, const char* name, const QString& caption,
                          void (TBestSellersCategoryPanel::*slot)()) {
        action = BestSellerCatsPopup->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    addItem(BSViewCategoryMI, "BSViewCategoryMI", QStringLiteral("View category"),
            &TBestSellersCategoryPanel::BSViewCategoryMIClick);
    BestSellerCatsPopup->addSeparator();
    addItem(BSCheckAllMI, "BSCheckAllMI", QStringLiteral("Check all"),
            &TBestSellersCategoryPanel::BSCheckAllMIClick);
    addItem(BSUncheckAllMI, "BSUncheckAllMI", QStringLiteral("Uncheck all"),
            &TBestSellersCategoryPanel::BSUncheckAllMIClick);
    BestSellerCatsPopup->addSeparator();
    addItem(BSExpandAllMI, "BSExpandAllMI", QStringLiteral("Expand all"),
            &TBestSellersCategoryPanel::BSExpandAllMIClick);
    addItem(BSCollapseAllMI, "BSCollapseAllMI", QStringLiteral("Collapse all"),
            &TBestSellersCategoryPanel::BSCollapseAllMIClick);

    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& pos) {
        BestSellerCatsPopup->popup(tree->viewport()->mapToGlobal(pos));
    });
    connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0 && !m_bulk)
            BestSellerCatsTVAfterCheckNode();
    });

    if (m_c.BSSearchCatsBtn)
        connect(m_c.BSSearchCatsBtn, &QAbstractButton::clicked, this,
                &TBestSellersCategoryPanel::BSSearchCatsBtnClick);
    if (m_c.BSSearchCatsEdit)
        connect(m_c.BSSearchCatsEdit, &QLineEdit::returnPressed, this,
                &TBestSellersCategoryPanel::BSSearchCatsBtnClick);
    if (m_c.BSReloadBtn)
        connect(m_c.BSReloadBtn, &QAbstractButton::clicked, this,
                &TBestSellersCategoryPanel::BSReloadBtnClick);
    if (m_c.BSLeftLayout) {
        m_c.BSLeftLayout->setMinimumWidth(kPanelMinWidth);
        m_c.BSLeftLayout->setMaximumWidth(kPanelMaxWidth);
        m_c.BSLeftLayout->installEventFilter(this);
    }
}

QStringList TBestSellersCategoryPanel::catsLines() const
{
    return m_catsLines ? m_catsLines() : DefaultCategoryLines();
}

void TBestSellersCategoryPanel::setSelectedLabel()
{
    if (m_c.BSSelectedLabel)
        m_c.BSSelectedLabel->setText(QStringLiteral("Selected: ") +
                                     QString::number(GetNumChecked(m_c.BestSellerCatsTV)));
}

void TBestSellersCategoryPanel::setTotalLabel(int total)
{
    if (m_c.BSTotalLabel)
        m_c.BSTotalLabel->setText(QStringLiteral("Total: ") + QString::number(total));
}

void TBestSellersCategoryPanel::BSLoadCatTree(const QStringList& tlist)
{
    m_workFileError = LoadCategoryTree(m_c.BestSellerCatsTV, tlist, QLatin1String(kBestSellerTreeWorkFile));
    setTotalLabel(GetNodeCount(m_c.BestSellerCatsTV));
    // A refilled tree has no ticks; the label says so.
    setSelectedLabel();
}

void TBestSellersCategoryPanel::BSReloadBtnClick()
{
    QStringList lines = catsLines();
    if (!lines.isEmpty())
        lines.removeFirst(); // "All" stands for no category
    BSLoadCatTree(lines);
    setTotalLabel(GetNodeCount(m_c.BestSellerCatsTV));
}

void TBestSellersCategoryPanel::BSSearchCatsBtnClick()
{
    const QStringList kept =
        FindCategoryLines(catsLines(), m_c.BSSearchCatsEdit ? m_c.BSSearchCatsEdit->text() : QString());
    if (kept.isEmpty())
        return;
    BSLoadCatTree(kept);
    m_c.BestSellerCatsTV->expandAll();
    setTotalLabel(int(kept.size()));
}

void TBestSellersCategoryPanel::BSViewCategoryMIClick()
{
    QTreeWidgetItem* node = FirstSelectedNode(m_c.BestSellerCatsTV);
    if (!node)
        return;
    const QString address = BestSellerViewAddress(node->text(0));
    if (!address.isEmpty())
        ShowWebpage(address);
}

void TBestSellersCategoryPanel::beginBusy()
{
    myabort = 0;
    setEnabledIf(m_c.AbortBtn, true);
    setEnabledIf(m_c.MainTabControl, false);
    setEnabledIf(m_c.InfoBtn, false);
    setEnabledIf(m_c.HelpBtn, false);
    if (m_c.MyIndicator) {
        m_c.MyIndicator->show();
        m_c.MyIndicator->setEnabled(true);
    }
    if (m_c.animateIndicator)
        m_c.animateIndicator(true);
    m_bulk = true;
}

void TBestSellersCategoryPanel::endBusy()
{
    m_bulk = false;
    if (m_c.ProgressBar1) {
        m_c.ProgressBar1->hide();
        m_c.ProgressBar1->setValue(0);
    }
    if (m_c.animateIndicator)
        m_c.animateIndicator(false);
    if (m_c.MyIndicator) {
        m_c.MyIndicator->hide();
        m_c.MyIndicator->setEnabled(false);
    }
    setEnabledIf(m_c.AbortBtn, false);
    setEnabledIf(m_c.MainTabControl, true);
    setEnabledIf(m_c.InfoBtn, true);
    setEnabledIf(m_c.HelpBtn, true);
}

void TBestSellersCategoryPanel::BSCheckAllMIClick()
{
    beginBusy();
    if (TickAllNodes(m_c.BestSellerCatsTV, m_c.ProgressBar1)) {
        m_c.BestSellerCatsTV->expandAll();
        setSelectedLabel();
    }
    endBusy();
}

void TBestSellersCategoryPanel::BSUncheckAllMIClick()
{
    beginBusy();
    if (UntickAllNodes(m_c.BestSellerCatsTV, m_c.ProgressBar1))
        setSelectedLabel();
    endBusy();
}

void TBestSellersCategoryPanel::BSExpandAllMIClick()
{
    m_c.BestSellerCatsTV->expandAll();
}

void TBestSellersCategoryPanel::BSCollapseAllMIClick()
{
    m_c.BestSellerCatsTV->collapseAll();
}

void TBestSellersCategoryPanel::BestSellerCatsTVAfterCheckNode()
{
    setSelectedLabel();
}

void TBestSellersCategoryPanel::BSLeftLayoutResized()
{
    QWidget* panel = m_c.BSLeftLayout;
    if (!panel)
        return;
    if (panel->width() < kPanelMinWidth)
        panel->resize(kPanelMinWidth, panel->height());
    else if (panel->width() > kPanelMaxWidth)
        panel->resize(kPanelMaxWidth, panel->height());
}

bool TBestSellersCategoryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_c.BSLeftLayout && event->type() == QEvent::Resize)
        BSLeftLayoutResized();
    return QObject::eventFilter(watched, event);
}
