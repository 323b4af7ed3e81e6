/*
 * Runs a modal single-category picker. Each time it is shown, it reloads the full category list
 * into a tick tree, and a search can narrow that tree. When a category is ticked, any other tick
 * is cleared. Ok stores the picked line in SelectedCatData and writes its name into the KG or KS
 * combo box, chosen by gtab. The free functions open the picker for a tab. They also store the
 * picked line as item data on that tab's box and read it back later, falling back to
 * SelectedCatData.
 */
#include "ui/search/CatFrm.h"

#include "base/text/TextHelpers.h"
#include "search/CategoryList.h"
#include "search/CategorySearch.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/common/FormPlacement.h"
#include "ui/common/TreeHelpers.h"
#include "ui/search/CategoryTree.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// SelectedCatData holds the last line picked with Ok, bold tags removed and starting as "ALL".
// gtab names the tab the picker was opened for.
TCatForm* CatForm = nullptr;
QString SelectedCatData = QStringLiteral("ALL");
QString gtab;

using FormBuilder::named;

TCatForm::TCatForm(QWidget* parent) : TConstrainedForm(parent)
{
    setObjectName(QStringLiteral("CatForm"));
    setWindowTitle(QStringLiteral("Select a category"));
    setModal(true);
    TFormConstraints limits;
    limits.MinHeight = 480;
    limits.MinWidth = 400;
    setConstraints(limits);
    resize(400, 480);

    Label1 = named(new QLabel(QStringLiteral("Search aliexpress categories by keyword:"), this), "Label1");
    SearchCatsEdit = named(new QLineEdit(this), "SearchCatsEdit");
    SearchCatsEdit->setClearButtonEnabled(true);
    SearchCatsBtn = named(new QPushButton(QStringLiteral("Search"), this), "SearchCatsBtn");
    ReloadBtn = named(new QPushButton(QStringLiteral("Reload"), this), "ReloadBtn");
    // With auto-default off, Enter in the search edit runs only the search through returnPressed,
    // instead of also pressing a dialog button.
    SearchCatsBtn->setAutoDefault(false);
    ReloadBtn->setAutoDefault(false);
    CatsTV = named(new QTreeWidget(this), "CatsTV");
    PrepareCategoryTree(CatsTV);
    // Double-click is handled by CatsTVDblClick. Leaving Qt's own toggle on as well would undo
    // that toggle.
    CatsTV->setExpandsOnDoubleClick(false);
    TotalLabel = named(new QLabel(QStringLiteral("Total categories: 0"), this), "TotalLabel");
    CategoryFileBtn = named(new QPushButton(QStringLiteral("File"), this), "CategoryFileBtn");
    CategoryFileBtn->hide();
    DoneBtn = named(new QPushButton(QStringLiteral("Ok"), this), "DoneBtn");
    CancelBtn = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    DoneBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);

    CatsPopup = named(new QMenu(CatsTV), "CatsPopup");
    ViewCategoryMI = named(CatsPopup->addAction(QStringLiteral("View category")), "ViewCategoryMI");
    CatsPopup->addSeparator();
    ExpandAllMI = named(CatsPopup->addAction(QStringLiteral("Expand all")), "ExpandAllMI");
    CollapseAllMI = named(CatsPopup->addAction(QStringLiteral("Collapse all")), "CollapseAllMI");
    CatsTV->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CatsTV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { CatsPopup->popup(CatsTV->viewport()->mapToGlobal(pos)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(SearchCatsEdit, 1);
    searchRow->addWidget(SearchCatsBtn);
    searchRow->addWidget(ReloadBtn);
    layout->addLayout(searchRow);
    layout->addWidget(CatsTV, 1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(TotalLabel);
    bottomRow->addStretch(1);
    bottomRow->addWidget(CategoryFileBtn);
    bottomRow->addWidget(DoneBtn);
    bottomRow->addWidget(CancelBtn);
    layout->addLayout(bottomRow);

    connect(SearchCatsBtn, &QPushButton::clicked, this, &TCatForm::SearchCatsBtnClick);
    connect(SearchCatsEdit, &QLineEdit::returnPressed, this, &TCatForm::SearchCatsBtnClick);
    connect(ReloadBtn, &QPushButton::clicked, this, &TCatForm::ReloadBtnClick);
    connect(DoneBtn, &QPushButton::clicked, this, &TCatForm::DoneBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TCatForm::CancelBtnClick);
    connect(ViewCategoryMI, &QAction::triggered, this, &TCatForm::ViewCategoryMIClick);
    connect(ExpandAllMI, &QAction::triggered, this, &TCatForm::ExpandAllMIClick);
    connect(CollapseAllMI, &QAction::triggered, this, &TCatForm::CollapseAllMIClick);
    connect(CatsTV, &QTreeWidget::itemDoubleClicked, this, &TCatForm::CatsTVDblClick);
    connect(CatsTV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            CatsTVAfterCheckNode(item);
    });

    SelectedCatData = QStringLiteral("ALL");
}

// Either box may be nullptr. DoneBtnClick then picks without writing to that box.
void TCatForm::setCategoryBoxes(QComboBox* KGCategoriesCBX, QComboBox* KSCategoriesCBX)
{
    m_kgBox = KGCategoriesCBX;
    m_ksBox = KSCategoriesCBX;
}

QStringList TCatForm::catsLines() const
{
    return m_catsLines ? m_catsLines() : DefaultCategoryLines();
}

void TCatForm::showEvent(QShowEvent* event)
{
    TConstrainedForm::showEvent(event);
    FormShow();
}

// Each showing clears the search and reloads the whole list, so earlier ticks and filters are
// dropped.
void TCatForm::FormShow()
{
    ShowFormCenter(this);
    SearchCatsEdit->clear();
    LoadCatsFile();
}

void TCatForm::LoadCatsFile()
{
    LoadCatTree(catsLines());
    TotalLabel->setText(QStringLiteral("Total: ") + QString::number(GetNodeCount(CatsTV)));
}

void TCatForm::LoadCatTree(const QStringList& tlist)
{
    // Unlike the Best Sellers panel, this keeps the first ("All") line, so "All" can be picked as
    // a node.
    m_workFileError = LoadCategoryTree(CatsTV, tlist, QLatin1String(kPickerTreeWorkFile));
}

void TCatForm::SearchCatsBtnClick()
{
    const QStringList kept = FindCategoryLinesShowingWhy(catsLines(), SearchCatsEdit->text());
    // With no match, the tree and the total stay as they were.
    if (kept.isEmpty())
        return;
    LoadCatTree(kept);
    CatsTV->expandAll();
    TotalLabel->setText(QStringLiteral("Total: ") + QString::number(kept.size()));
}

void TCatForm::CatsTVAfterCheckNode(QTreeWidgetItem* item)
{
    // Only a new tick matters here. Unticks, and the events raised by this method's own changes,
    // return early.
    if (m_ticking || item->checkState(0) != Qt::Checked)
        return;
    // Guards against re-entry, because setCheckState below raises itemChanged again. For example,
    // with A ticked the user ticks B: the count is 2, so all nodes are unticked, B is ticked
    // again, and that nested event returns at the guard.
    m_ticking = true;
    if (GetNumChecked(CatsTV) > 1) {
        UncheckAllNodes(CatsTV);
        item->setCheckState(0, Qt::Checked);
    }
    m_ticking = false;
}

void TCatForm::CatsTVDblClick()
{
    if (QTreeWidgetItem* node = FirstSelectedNode(CatsTV))
        node->setExpanded(!node->isExpanded());
}

void TCatForm::ViewCategoryMIClick()
{
    QTreeWidgetItem* node = FirstSelectedNode(CatsTV);
    if (!node)
        return;
    const QString address = CategoryPageViewAddress(node->text(0));
    if (!address.isEmpty())
        ShowWebpage(address);
}

void TCatForm::ExpandAllMIClick()
{
    CatsTV->expandAll();
}

void TCatForm::CollapseAllMIClick()
{
    CatsTV->collapseAll();
}

void TCatForm::ReloadBtnClick()
{
    LoadCatsFile();
}

void TCatForm::DoneBtnClick()
{
    QTreeWidgetItem* node = FirstCheckedNode(CatsTV);
    if (!node) {
        ShowWarningMessage(QStringLiteral("You must select one category."));
        return;
    }
    // Removes <b> and </b> from the node text before it is stored or shown.
    const QString text = myReplace(myReplace(node->text(0), QStringLiteral("<b>"), QString()),
                                   QStringLiteral("</b>"), QString());
    // Assigned before the box is filled. Adding to the cleared box changes its current index, and
    // the handler from KeepPickedCategoryLines copies SelectedCatData into the new item.
    SelectedCatData = text;
    QString name = text;
    if (text != QLatin1String("All")) {
        // For any line but "All", the shown name is the text before "<Z>". For example,
        // "Toys<Z>12" shows as "Toys", while the whole line stays in SelectedCatData.
        const qsizetype z = text.indexOf(QStringLiteral("<Z>"));
        if (z >= 0)
            name = text.left(z);
    }
    // Any tab other than "KG" writes to the KS box.
    QComboBox* box = gtab == QLatin1String("KG") ? m_kgBox : m_ksBox;
    if (box) {
        box->clear();
        box->addItem(name);
        box->setCurrentIndex(0);
    }
    accept();
}

void TCatForm::CancelBtnClick()
{
    reject();
}

void ShowCategoryPicker(const QString& tab)
{
    // gtab is set before exec so that DoneBtnClick fills this tab's box. Without a CatForm,
    // nothing opens.
    gtab = tab;
    if (CatForm)
        CatForm->exec();
}

void KeepPickedCategoryLines(QComboBox* box, const QString& tab)
{
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, tab](int index) {
        // Only items without data, and only while this box's tab is the picker's tab, take the
        // picked line. This keeps one tab's pick off the other tab's box.
        if (index >= 0 && gtab == tab && !box->itemData(index).isValid())
            box->setItemData(index, SelectedCatData);
    });
}

QString PickedCategoryLine(const QComboBox* box)
{
    const QVariant line = box->currentData();
    // Items that carry no stored line fall back to the last pick.
    return line.isValid() ? line.toString() : SelectedCatData;
}
