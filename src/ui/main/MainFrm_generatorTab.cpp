// The Keyword Generator tab: seeds and their tools on the left, the keyword grid on the right.
#include "ui/main/MainFrm.h"

#include "ui/common/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormBuilder;

void TMainForm::buildKeywordGeneratorTab()
{
    // The tab is one row: a fixed-width seed column on the left and the keyword grid's column on
    // the right.
    auto* tabRow = new QHBoxLayout(TabItem1);
    tabRow->setContentsMargins(6, 6, 6, 6);

    KGLeftLayout = panel(TabItem1, "KGLeftLayout");
    // The seed column keeps 260 pixels whatever the window's width.
    KGLeftLayout->setFixedWidth(260);
    auto* left = new QVBoxLayout(KGLeftLayout);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(label(KGLeftLayout, nullptr, QStringLiteral("Seed keywords (one per line):")));
    SeedMemo = memo(KGLeftLayout, "SeedMemo");
    // The seed box takes all spare height in the left column.
    left->addWidget(SeedMemo, 1);
    auto* seedTools = new QHBoxLayout;
    NumSeedsLabel = label(KGLeftLayout, "NumSeedsLabel", QStringLiteral("Total: 0"));
    SeedsCopyBtn = button(KGLeftLayout, "SeedsCopyBtn", QStringLiteral("Copy"));
    SeedsPasteBtn = button(KGLeftLayout, "SeedsPasteBtn", QStringLiteral("Paste"));
    SeedsClearBtn = button(KGLeftLayout, "SeedsClearBtn", QStringLiteral("Clear"));
    // The count label's stretch pushes the three seed buttons to the right edge.
    seedTools->addWidget(NumSeedsLabel, 1);
    seedTools->addWidget(SeedsCopyBtn);
    seedTools->addWidget(SeedsPasteBtn);
    seedTools->addWidget(SeedsClearBtn);
    left->addLayout(seedTools);
    secondLevelCB =
        checkBox(KGLeftLayout, "secondLevelCB", QStringLiteral("Deep search (takes much longer)"));
    left->addWidget(secondLevelCB);
    // The category list starts with the single entry "All".
    KGCategoriesCBX = comboBox(KGLeftLayout, "KGCategoriesCBX", {QStringLiteral("All")});
    addLabelled(left, KGLeftLayout, QStringLiteral("Category:"), KGCategoriesCBX);
    KWGoBtn = button(KGLeftLayout, "KWGoBtn", QStringLiteral("Go"));
    left->addWidget(KWGoBtn);
    tabRow->addWidget(KGLeftLayout);

    auto* right = new QVBoxLayout;
    KGTopLayout = panel(TabItem1, "KGTopLayout");
    auto* top = new QHBoxLayout(KGTopLayout);
    top->setContentsMargins(0, 0, 0, 0);
    KG_AutoSaveCB = checkBox(KGTopLayout, "KG_AutoSaveCB", QStringLiteral("Autosave data"));
    // The stretch puts the autosave box at the right end of the top panel.
    top->addStretch(1);
    top->addWidget(KG_AutoSaveCB);
    right->addWidget(KGTopLayout);

    KGGrid = CreateResultGrid(TabItem1, QStringLiteral("KGGrid"));
    // The grid takes all spare height; the search and button panels keep their natural heights.
    right->addWidget(KGGrid, 1);

    KGSearchLayout = panel(TabItem1, "KGSearchLayout");
    auto* search = new QHBoxLayout(KGSearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    KGInstantSearchEdit = edit(KGSearchLayout, "KGInstantSearchEdit");
    addLabelled(search, KGSearchLayout, QStringLiteral("Search in results:"), KGInstantSearchEdit);
    right->addWidget(KGSearchLayout);

    KGBottomLayout = panel(TabItem1, "KGBottomLayout");
    auto* bottom = new QHBoxLayout(KGBottomLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    KGFileBtn = button(KGBottomLayout, "KGFileBtn", QStringLiteral("File"));
    KGSearchBtn = button(KGBottomLayout, "KGSearchBtn", QStringLiteral("Search"));
    GetResultsBtn = button(KGBottomLayout, "GetResultsBtn", QStringLiteral("Get Results"));
    KGFiltersBtn = button(KGBottomLayout, "KGFiltersBtn", QStringLiteral("Filters"));
    KGClearFiltersBtn = button(KGBottomLayout, "KGClearFiltersBtn", QStringLiteral("Clear Filters"));
    KGGridClearBtn = button(KGBottomLayout, "KGGridClearBtn", QStringLiteral("Clear"));
    // Five buttons sit at the left, and the stretch pushes Clear to the far right.
    for (QPushButton* b : {KGFileBtn, KGSearchBtn, GetResultsBtn, KGFiltersBtn, KGClearFiltersBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(KGGridClearBtn);
    right->addWidget(KGBottomLayout);

    // Stretch 1 gives the right column all width left over by the 260-wide seed column.
    tabRow->addLayout(right, 1);
}
