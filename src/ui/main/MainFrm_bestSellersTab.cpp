// The Best Sellers tab: the category tree and run settings on the left, the product grid on the right.
#include "ui/main/MainFrm.h"

#include "platform/gui/CheckGroupPicker.h"
#include "ui/common/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace FormBuilder;

namespace {
// The text columns the instant search can look in, in layout order.
const QStringList kBSTextColumns = {QStringLiteral("Title"),
                                    QStringLiteral("Product ID"),
                                    QStringLiteral("Category"),
                                    QStringLiteral("Ship From Country"),
                                    QStringLiteral("Ship To Country"),
                                    QStringLiteral("Top Selling"),
                                    QStringLiteral("Top Selling 7 Days"),
                                    QStringLiteral("Store"),
                                    QStringLiteral("Brand Name"),
                                    QStringLiteral("Video"),
                                    QStringLiteral("Shipping"),
                                    QStringLiteral("Delivery"),
                                    QStringLiteral("Keywords")};
// The choices in combo order, with "All" first. BestSellerNew passes the chosen index, not the
// text, to the run, so moving an entry changes the number each country is run with.
const QStringList kShipsFrom = {QStringLiteral("All"), QStringLiteral("China"),
                                QStringLiteral("United States"), QStringLiteral("Turkey")};
} // namespace

// Returns the thirteen Best Sellers column names, in the same order the tab's picker gets them.
QStringList TMainForm::BSTextColumns()
{
    return kBSTextColumns;
}

// The Product Search list is the Best Sellers list with "Search Phrase" put in front. It has
// fourteen names, and each Best Sellers column sits one place later than in BSTextColumns. The
// Favorites picker is filled from this list too.
QStringList TMainForm::KSTextColumns()
{
    return QStringList{QStringLiteral("Search Phrase")} + kBSTextColumns;
}

// Builds TabItem2 as one row: a left panel of fixed policy and a right column that takes all the
// spare width. The method only creates, names and places the widgets.
void TMainForm::buildBestSellersTab()
{
    // The row becomes TabItem2's own layout. Its 6-pixel margins are the only gap at the tab's
    // edge, because each inner layout below sets its margins to zero.
    auto* tabRow = new QHBoxLayout(TabItem2);
    tabRow->setContentsMargins(6, 6, 6, 6);

    // The panel keeps between 250 and 350 pixels.
    BSLeftLayout = panel(TabItem2, "BSLeftLayout");
    BSLeftLayout->setMinimumWidth(250);
    BSLeftLayout->setMaximumWidth(350);
    // Its own width, not what the grid's side leaves over: showing the search bar keeps it.
    BSLeftLayout->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Zero margins on the inner layouts keep the panel's contents flush with the tab's margin
    // instead of adding a second inset.
    auto* left = new QVBoxLayout(BSLeftLayout);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(label(BSLeftLayout, nullptr, QStringLiteral("Search categories by keyword:")));
    auto* catSearch = new QHBoxLayout;
    BSSearchCatsEdit = edit(BSLeftLayout, "BSSearchCatsEdit");
    BSSearchCatsBtn = button(BSLeftLayout, "BSSearchCatsBtn", QStringLiteral("Search"));
    BSReloadBtn = button(BSLeftLayout, "BSReloadBtn", QStringLiteral("Reload"));
    // The edit has stretch 1, so it takes whatever width the Search and Reload buttons leave.
    catSearch->addWidget(BSSearchCatsEdit, 1);
    catSearch->addWidget(BSSearchCatsBtn);
    catSearch->addWidget(BSReloadBtn);
    left->addLayout(catSearch);

    // A single column: tickedCategoryLines reads the check state and text of column 0 of every
    // node.
    BestSellerCatsTV = new QTreeWidget(BSLeftLayout);
    BestSellerCatsTV->setObjectName(QStringLiteral("BestSellerCatsTV"));
    BestSellerCatsTV->setColumnCount(1);
    BestSellerCatsTV->setHeaderLabels({QStringLiteral("Categories")});
    // Stretch 1 gives the tree all the spare height of the panel; the controls above and below it
    // keep their natural size.
    left->addWidget(BestSellerCatsTV, 1);
    auto* counts = new QHBoxLayout;
    // The labels start at zero, and the stretch between them pushes Selected to the left edge and
    // Total to the right.
    BSSelectedLabel = label(BSLeftLayout, "BSSelectedLabel", QStringLiteral("Selected: 0"));
    BSTotalLabel = label(BSLeftLayout, "BSTotalLabel", QStringLiteral("Total: 0"));
    counts->addWidget(BSSelectedLabel);
    counts->addStretch(1);
    counts->addWidget(BSTotalLabel);
    left->addLayout(counts);

    // Filled from kShipsFrom with index 0 selected, so a new window starts at "All".
    BSShipsFromCBX = comboBox(BSLeftLayout, "BSShipsFromCBX", kShipsFrom, 0);
    addLabelled(left, BSLeftLayout, QStringLiteral("Ship from country:"), BSShipsFromCBX);
    left->addWidget(label(BSLeftLayout, nullptr, QStringLiteral("Page range:")));
    auto* pages = new QHBoxLayout;
    // The page range is plain text, 1 to 3 by default. BestSellerNew checks both texts with
    // CheckBestSellerInput before ReadPageRange turns them into a range.
    BSPageStartEdit = edit(BSLeftLayout, "BSPageStartEdit", QStringLiteral("1"));
    BSPageEndEdit = edit(BSLeftLayout, "BSPageEndEdit", QStringLiteral("3"));
    pages->addWidget(BSPageStartEdit);
    pages->addWidget(label(BSLeftLayout, nullptr, QStringLiteral("to")));
    pages->addWidget(BSPageEndEdit);
    left->addLayout(pages);
    // The mark-up text, 100 by default, is read again through a callback during each run rather
    // than copied once at the start.
    BestSellersMarkupEdit = edit(BSLeftLayout, "BestSellersMarkupEdit", QStringLiteral("100"));
    addLabelled(left, BSLeftLayout, QStringLiteral("Mark up %:"), BestSellersMarkupEdit);
    BestSellerGoBtn = button(BSLeftLayout, "BestSellerGoBtn", QStringLiteral("Go"));
    left->addWidget(BestSellerGoBtn);
    tabRow->addWidget(BSLeftLayout);

    auto* right = new QVBoxLayout;
    BSTopLayout = panel(TabItem2, "BSTopLayout");
    auto* top = new QHBoxLayout(BSTopLayout);
    top->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the autosave switch to the right end of the top panel. That panel sits
    // outside the run's control list, and BestSellerNew enables it again after a run.
    BS_AutoSaveCB = checkBox(BSTopLayout, "BS_AutoSaveCB", QStringLiteral("Autosave data"));
    top->addStretch(1);
    top->addWidget(BS_AutoSaveCB);
    right->addWidget(BSTopLayout);

    // DataGrid gets stretch 1, so it takes the column's spare height between the top panel and the
    // search bar.
    DataGrid = CreateResultGrid(TabItem2, QStringLiteral("DataGrid"));
    right->addWidget(DataGrid, 1);

    SearchLayout = panel(TabItem2, "SearchLayout");
    auto* search = new QHBoxLayout(SearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    InstantSearchEdit = edit(SearchLayout, "InstantSearchEdit");
    addLabelled(search, SearchLayout, QStringLiteral("Search in results:"), InstantSearchEdit);
    // The picker offers exactly the kBSTextColumns names, in the same order.
    BSColsCCBX = new CheckGroupPicker(SearchLayout);
    BSColsCCBX->setObjectName(QStringLiteral("BSColsCCBX"));
    BSColsCCBX->setItems(kBSTextColumns);
    addLabelled(search, SearchLayout, QStringLiteral("Columns with text:"), BSColsCCBX);
    right->addWidget(SearchLayout);

    BSBottomLayout = panel(TabItem2, "BSBottomLayout");
    auto* bottom = new QHBoxLayout(BSBottomLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    BSFileBtn = button(BSBottomLayout, "BSFileBtn", QStringLiteral("File"));
    BSSearchBtn = button(BSBottomLayout, "BSSearchBtn", QStringLiteral("Search"));
    BSMoreBtn = button(BSBottomLayout, "BSMoreBtn", QStringLiteral("More Data"));
    DataGridFiltersBtn = button(BSBottomLayout, "DataGridFiltersBtn", QStringLiteral("Filters"));
    BSClearFiltersBtn = button(BSBottomLayout, "BSClearFiltersBtn", QStringLiteral("Clear Filters"));
    BSPreviewBtn = button(BSBottomLayout, "BSPreviewBtn", QStringLiteral("Preview"));
    BSBrowserBtn = button(BSBottomLayout, "BSBrowserBtn", QStringLiteral("Browser"));
    BSClearGridBtn = button(BSBottomLayout, "BSClearGridBtn", QStringLiteral("Clear"));
    // Seven buttons sit on the left. Clear goes after the stretch, so it stands apart at the right
    // end.
    for (QPushButton* b : {BSFileBtn, BSSearchBtn, BSMoreBtn, DataGridFiltersBtn, BSClearFiltersBtn,
                           BSPreviewBtn, BSBrowserBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(BSClearGridBtn);
    right->addWidget(BSBottomLayout);

    // Stretch 1 sends all the width beyond the left panel's 250 to 350 pixels to the right column.
    tabRow->addLayout(right, 1);
}
