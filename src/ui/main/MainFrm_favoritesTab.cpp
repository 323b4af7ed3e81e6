// The Favorites tab: the groups table on the left, the open group's products on the right.
#include "ui/main/MainFrm.h"

#include "platform/gui/CheckGroupPicker.h"
#include "ui/common/FormBuilder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormBuilder;

// Builds TabItem3 as one row: a fixed 280-pixel groups panel on the left and, on the right, a
// stretching column with the group heading, FavsGrid, the search bar and the buttons.
void TMainForm::buildFavoritesTab()
{
    auto* tabRow = new QHBoxLayout(TabItem3);
    tabRow->setContentsMargins(6, 6, 6, 6);

    FavsGroupLayout = panel(TabItem3, "FavsGroupLayout");
    // Unlike the Best Sellers panel's 250 to 350 pixel range, this panel never changes width.
    FavsGroupLayout->setFixedWidth(280);
    auto* left = new QVBoxLayout(FavsGroupLayout);
    left->setContentsMargins(0, 0, 0, 0);
    GroupsTopLabel = label(FavsGroupLayout, "GroupsTopLabel", QStringLiteral("Groups of favorites:"));
    left->addWidget(GroupsTopLabel);
    // Row selection makes a click on the groups table select a whole group row, not a single cell.
    GroupsGrid = CreateResultGrid(FavsGroupLayout, QStringLiteral("GroupsGrid"));
    GroupsGrid->setSelectionKind(GridView::SelectionKind::Row);
    left->addWidget(GroupsGrid, 1);
    TotalGoupsLabel = label(FavsGroupLayout, "TotalGoupsLabel", QStringLiteral("Total Groups: 0"));
    left->addWidget(TotalGoupsLabel);
    auto* groupButtons = new QHBoxLayout;
    AddGroupBtn = button(FavsGroupLayout, "AddGroupBtn", QStringLiteral("Add Group"));
    EditGroupBtn = button(FavsGroupLayout, "EditGroupBtn", QStringLiteral("Edit Group"));
    DeleteGroupBtn = button(FavsGroupLayout, "DeleteGroupBtn", QStringLiteral("Delete Group"));
    groupButtons->addWidget(AddGroupBtn);
    groupButtons->addWidget(EditGroupBtn);
    groupButtons->addWidget(DeleteGroupBtn);
    left->addLayout(groupButtons);
    tabRow->addWidget(FavsGroupLayout);

    auto* right = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    // Stretch 1 on the name label pushes the product count to the right end of the heading.
    GroupNameLabel = label(TabItem3, "GroupNameLabel", QStringLiteral("Group Name: "));
    TotalProductsLabel = label(TabItem3, "TotalProductsLabel", QStringLiteral("Total Products: 0"));
    heading->addWidget(GroupNameLabel, 1);
    heading->addWidget(TotalProductsLabel);
    right->addLayout(heading);

    // FavsGrid gets stretch 1, so it takes the column's spare height.
    FavsGrid = CreateResultGrid(TabItem3, QStringLiteral("FavsGrid"));
    right->addWidget(FavsGrid, 1);

    FavsSearchLayout = panel(TabItem3, "FavsSearchLayout");
    auto* search = new QHBoxLayout(FavsSearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    FavsInstantSearchEdit = edit(FavsSearchLayout, "FavsInstantSearchEdit");
    addLabelled(search, FavsSearchLayout, QStringLiteral("Search in results:"), FavsInstantSearchEdit);
    FavsColsCCBX = new CheckGroupPicker(FavsSearchLayout);
    FavsColsCCBX->setObjectName(QStringLiteral("FavsColsCCBX"));
    // The Favorites picker offers the Product Search list: fourteen names, with "Search Phrase"
    // first.
    FavsColsCCBX->setItems(KSTextColumns());
    addLabelled(search, FavsSearchLayout, QStringLiteral("Columns with text:"), FavsColsCCBX);
    right->addWidget(FavsSearchLayout);

    FavsBottomLayout = panel(TabItem3, "FavsBottomLayout");
    auto* bottom = new QHBoxLayout(FavsBottomLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    FavsFileBtn = button(FavsBottomLayout, "FavsFileBtn", QStringLiteral("File"));
    FavsSearchBtn = button(FavsBottomLayout, "FavsSearchBtn", QStringLiteral("Search"));
    FavsFilterBtn = button(FavsBottomLayout, "FavsFilterBtn", QStringLiteral("Filters"));
    FavsClearFiltersBtn = button(FavsBottomLayout, "FavsClearFiltersBtn", QStringLiteral("Clear Filters"));
    FavsPreviewBtn = button(FavsBottomLayout, "FavsPreviewBtn", QStringLiteral("Preview"));
    FavsClearBtn = button(FavsBottomLayout, "FavsClearBtn", QStringLiteral("Clear"));
    // Five buttons sit on the left; unlike Best Sellers there are no More Data or Browser buttons.
    // Clear goes after the stretch, at the far right.
    for (QPushButton* b : {FavsFileBtn, FavsSearchBtn, FavsFilterBtn, FavsClearFiltersBtn, FavsPreviewBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(FavsClearBtn);
    right->addWidget(FavsBottomLayout);

    // Stretch 1 gives the right column all the width beyond the 280-pixel groups panel.
    tabRow->addLayout(right, 1);
}
