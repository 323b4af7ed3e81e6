// The Keyword Generator tab: its layout, the generator and result-count runs, the seed list tools,
// and the commands that pass keywords between this tab and the product grids.
#include "ui/main/KeywordGeneratorTab.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "base/web/PageFetchers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "search/KeywordGeneratorRun.h"
#include "search/KeywordGridRows.h"
#include "search/KeywordSuggestions.h"
#include "search/ResultCountRequest.h"
#include "search/ResultCountRun.h"
#include "search/SeedListTools.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormBuilder.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"
#include "ui/search/CatFrm.h"
#include "ui/search/CategoryBoxOpener.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace FormBuilder;

namespace {

// Gives each action an object name equal to the member that holds it, the same way the FormBuilder
// helpers name the tab's controls.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// What the runs show, on the window's status bar and the tab's controls. The result counts also
// hide the instant-search bar and show the busy indicator.
KeywordRunReporter keywordRunReporter(TMainForm& f, KeywordGeneratorTab& t, bool counts)
{
    // Each callback captures the main window and the tab by reference, so the reporter must not
    // outlive either. Both runs build it and use it inside one click handler, so this holds.
    KeywordRunReporter r;
    // Turning busy on for a result-count run also hides the instant-search bar. Turning busy off
    // never shows the bar again. Both kinds of run hand the left and bottom panels to the window's
    // busy switch.
    r.busy = [&f, &t, counts](bool on) {
        if (on && counts)
            t.KGSearchLayout->hide();
        f.SetBusy(on, {t.KGLeftLayout, t.KGBottomLayout}, -1, counts);
    };
    r.status = [&f](const QString& text) { f.StatusLabel2->setText(text); };
    r.hint = [&f](const QString& text) { f.StatusLabel3->setText(text); };
    r.progressStart = [&f](int maximum) { f.StartProgress(maximum); };
    r.progress = [&f](int value) { f.SetProgress(value); };
    r.progressEnd = [&f] { f.EndProgress(); };
    // The run calls this between steps so the event loop keeps painting and handling input during
    // a long, blocking run.
    r.processEvents = [] { QCoreApplication::processEvents(); };
    r.warning = [](const QString& text) { ShowWarningMessage(text); };
    // The run gets back whatever WriteTabAutosave returns for KGGrid. A failed write surfaces
    // later as the outcome's autosaveError.
    r.autosave = [&f] { return f.WriteTabAutosave(f.KGGrid); };
    return r;
}

// A run stopped by a failed autosave says why once it has ended.
void reportAutosaveFailure(const KeywordRunOutcome& outcome)
{
    // Only an outcome carrying an autosave error raises a box. It is raised after the run has
    // ended, never during it.
    if (!outcome.autosaveError.isEmpty())
        ShowWarningMessage(QStringLiteral("The run stopped: the autosave file %1 could not be written: %2")
                               .arg(QDir::toNativeSeparators(KeywordGeneratorFile), outcome.autosaveError));
}

// Rewrites the whole memo. QPlainTextEdit::setPlainText drops the undo history and emits
// textChanged, so the seed count is refreshed through SeedMemoChangeTracking.
void setMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

} // namespace

KeywordGeneratorTab::KeywordGeneratorTab(TMainForm& hub, QWidget* parent) : QWidget(parent), m_hub(hub)
{
    // This object name is the one the tab is known by, distinct from the class name.
    setObjectName(QStringLiteral("TabItem1"));
    buildLayout();
}

void KeywordGeneratorTab::buildLayout()
{
    // The tab is one row: a fixed-width seed column on the left and a stretching grid column on
    // the right.
    auto* tabRow = new QHBoxLayout(this);
    tabRow->setContentsMargins(6, 6, 6, 6);

    KGLeftLayout = panel(this, "KGLeftLayout");
    // The seed column stays 260 pixels wide whatever the window size. All extra width goes to the
    // right column.
    KGLeftLayout->setFixedWidth(260);
    auto* left = new QVBoxLayout(KGLeftLayout);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(label(KGLeftLayout, nullptr, QStringLiteral("Seed keywords (one per line):")));
    SeedMemo = memo(KGLeftLayout, "SeedMemo");
    // Stretch 1 lets the memo take all spare height in the seed column.
    left->addWidget(SeedMemo, 1);
    auto* seedTools = new QHBoxLayout;
    NumSeedsLabel = label(KGLeftLayout, "NumSeedsLabel", QStringLiteral("Total: 0"));
    SeedsCopyBtn = button(KGLeftLayout, "SeedsCopyBtn", QStringLiteral("Copy"));
    SeedsPasteBtn = button(KGLeftLayout, "SeedsPasteBtn", QStringLiteral("Paste"));
    SeedsClearBtn = button(KGLeftLayout, "SeedsClearBtn", QStringLiteral("Clear"));
    // Stretch 1 on the count label pushes the three seed buttons to the right edge.
    seedTools->addWidget(NumSeedsLabel, 1);
    seedTools->addWidget(SeedsCopyBtn);
    seedTools->addWidget(SeedsPasteBtn);
    seedTools->addWidget(SeedsClearBtn);
    left->addLayout(seedTools);
    secondLevelCB =
        checkBox(KGLeftLayout, "secondLevelCB", QStringLiteral("Deep search (takes much longer)"));
    left->addWidget(secondLevelCB);
    // The category box starts with the single item "All". Picked categories are attached to its
    // items later, in bind().
    KGCategoriesCBX = comboBox(KGLeftLayout, "KGCategoriesCBX", {QStringLiteral("All")});
    addLabelled(left, KGLeftLayout, QStringLiteral("Category:"), KGCategoriesCBX);
    KWGoBtn = button(KGLeftLayout, "KWGoBtn", QStringLiteral("Go"));
    left->addWidget(KWGoBtn);
    tabRow->addWidget(KGLeftLayout);

    auto* right = new QVBoxLayout;
    KGTopLayout = panel(this, "KGTopLayout");
    auto* top = new QHBoxLayout(KGTopLayout);
    top->setContentsMargins(0, 0, 0, 0);
    KG_AutoSaveCB = checkBox(KGTopLayout, "KG_AutoSaveCB", QStringLiteral("Autosave data"));
    top->addStretch(1);
    top->addWidget(KG_AutoSaveCB);
    right->addWidget(KGTopLayout);

    // KGGrid gets stretch 1, so the top and bottom panels keep their natural height.
    KGGrid = CreateResultGrid(this, QStringLiteral("KGGrid"));
    right->addWidget(KGGrid, 1);

    // The search bar is built visible here. KGSearchBtnClick and the runs show or hide it later.
    KGSearchLayout = panel(this, "KGSearchLayout");
    auto* search = new QHBoxLayout(KGSearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    KGInstantSearchEdit = edit(KGSearchLayout, "KGInstantSearchEdit");
    addLabelled(search, KGSearchLayout, QStringLiteral("Search in results:"), KGInstantSearchEdit);
    right->addWidget(KGSearchLayout);

    KGBottomLayout = panel(this, "KGBottomLayout");
    auto* bottom = new QHBoxLayout(KGBottomLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    KGFileBtn = button(KGBottomLayout, "KGFileBtn", QStringLiteral("File"));
    KGSearchBtn = button(KGBottomLayout, "KGSearchBtn", QStringLiteral("Search"));
    GetResultsBtn = button(KGBottomLayout, "GetResultsBtn", QStringLiteral("Get Results"));
    KGFiltersBtn = button(KGBottomLayout, "KGFiltersBtn", QStringLiteral("Filters"));
    KGClearFiltersBtn = button(KGBottomLayout, "KGClearFiltersBtn", QStringLiteral("Clear Filters"));
    KGGridClearBtn = button(KGBottomLayout, "KGGridClearBtn", QStringLiteral("Clear"));
    // The five command buttons sit on the left. The stretch then pushes Clear alone to the far
    // right.
    for (QPushButton* b : {KGFileBtn, KGSearchBtn, GetResultsBtn, KGFiltersBtn, KGClearFiltersBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(KGGridClearBtn);
    right->addWidget(KGBottomLayout);

    tabRow->addLayout(right, 1);
}

void KeywordGeneratorTab::bind()
{
    // The seed menu is built in bind() rather than buildLayout(), next to the connections that use
    // it.
    SeedsPopup = new QMenu(this);
    SeedsPopup->setObjectName(QStringLiteral("SeedsPopup"));
    SeedsCopyMI = menuItem(SeedsPopup, "SeedsCopyMI", QStringLiteral("Copy"));
    SeedsPasteMI = menuItem(SeedsPopup, "SeedsPasteMI", QStringLiteral("Paste"));
    SeedsPopup->addSeparator();
    SeedsRemoveDuplicatesMI =
        menuItem(SeedsPopup, "SeedsRemoveDuplicatesMI", QStringLiteral("Remove duplicates"));
    SeedsCleanMI = menuItem(SeedsPopup, "SeedsCleanMI", QStringLiteral("Clean keywords"));
    SeedsPopup->addSeparator();
    AppendLettersMI = menuItem(SeedsPopup, "AppendLettersMI", QStringLiteral("Append alphabet letters"));
    AppendNumbersMI = menuItem(SeedsPopup, "AppendNumbersMI", QStringLiteral("Append numbers"));
    SeedsPopup->addSeparator();
    SeedsClearALLMI = menuItem(SeedsPopup, "SeedsClearALLMI", QStringLiteral("Clear all keywords"));
    // A custom menu policy replaces the memo's built-in context menu with SeedsPopup, opened at
    // the click point.
    SeedMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SeedMemo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { SeedsPopup->popup(SeedMemo->mapToGlobal(pos)); });

    connect(KWGoBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::KWGoBtnClick);
    connect(GetResultsBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::GetResultsBtnClick);
    // Fires on every change to the memo, whether typed or set by code, so the seed count stays
    // current.
    connect(SeedMemo, &QPlainTextEdit::textChanged, this, &KeywordGeneratorTab::SeedMemoChangeTracking);
    connect(SeedsCopyBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::SeedsCopyBtnClick);
    connect(SeedsPasteBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::SeedsPasteBtnClick);
    connect(SeedsClearBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::SeedsClearBtnClick);
    connect(SeedsCopyMI, &QAction::triggered, this, &KeywordGeneratorTab::SeedsCopyMIClick);
    connect(SeedsPasteMI, &QAction::triggered, this, &KeywordGeneratorTab::SeedsPasteMIClick);
    connect(SeedsRemoveDuplicatesMI, &QAction::triggered, this,
            &KeywordGeneratorTab::SeedsRemoveDuplicatesMIClick);
    connect(SeedsCleanMI, &QAction::triggered, this, &KeywordGeneratorTab::SeedsCleanMIClick);
    connect(AppendLettersMI, &QAction::triggered, this, &KeywordGeneratorTab::AppendLettersMIClick);
    connect(AppendNumbersMI, &QAction::triggered, this, &KeywordGeneratorTab::AppendNumbersMIClick);
    connect(SeedsClearALLMI, &QAction::triggered, this, &KeywordGeneratorTab::SeedsClearALLMIClick);
    connect(KGFileBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::KGFileBtnClick);
    connect(KGGridClearBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::KGGridClearBtnClick);
    connect(KG_AutoSaveCB, &QCheckBox::toggled, this, &KeywordGeneratorTab::KG_AutoSaveCBChange);
    connect(KGFiltersBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::KGFiltersBtnClick);
    // Clear Filters has no handler of its own. It goes straight to the main window with this tab's
    // grid.
    connect(KGClearFiltersBtn, &QPushButton::clicked, this, [this] { m_hub.ClearFilters(KGGrid); });
    connect(KGInstantSearchEdit, &QLineEdit::textChanged, this,
            &KeywordGeneratorTab::KGInstantSearchEditChangeTracking);
    connect(KGSearchBtn, &QPushButton::clicked, this, &KeywordGeneratorTab::KGSearchBtnClick);
    // The line the picker chose for this tab is kept with the box's item, so the run takes the id
    // of the category the box shows, even after the Product Search tab's picker chose another.
    KeepPickedCategoryLines(KGCategoriesCBX, QStringLiteral("KG"));
    // A click on the category box opens the category picker for this tab.
    new CategoryBoxOpener(KGCategoriesCBX, [this] { KGCategoriesCBXClick(); });
}

void KeywordGeneratorTab::KGFileBtnClick()
{
    // KGFilePopup is the main window's menu. It opens at the point MenuPopupPoint computes for
    // this button.
    m_hub.KGFilePopup->popup(TMainForm::MenuPopupPoint(KGFileBtn));
}

void KeywordGeneratorTab::KG_SaveValues(const QString& filetype)
{
    m_hub.saveValues(KGGrid, filetype);
}

void KeywordGeneratorTab::MenuItem8Click()
{
    m_hub.loadProjectFiles(KGGrid);
}

void KeywordGeneratorTab::KGGridClearBtnClick()
{
    // The main window clears the grid together with this tab's search edit, search bar, autosave
    // switch and KeywordGeneratorFile.
    m_hub.clearTabGrid(KGGrid, false, KGInstantSearchEdit, KGSearchLayout, KG_AutoSaveCB,
                       KeywordGeneratorFile);
}

void KeywordGeneratorTab::KGSearchBtnClick()
{
    // Toggles the search bar: a hidden bar is shown and a shown one is hidden.
    KGSearchLayout->setVisible(KGSearchLayout->isHidden());
}

void KeywordGeneratorTab::KGFiltersBtnClick()
{
    m_hub.openFiltersPopup(KGFiltersBtn);
}

void KeywordGeneratorTab::KGInstantSearchEditChangeTracking()
{
    // The instant search filters KGGrid by the edit's text.
    m_hub.runInstantSearch(KGGrid, KGInstantSearchEdit, nullptr);
}

void KeywordGeneratorTab::KG_AutoSaveCBChange()
{
    // Each toggle writes the switch's state to the settings under its key.
    TMainForm::StoreSwitch(SettingKey::KG_AutoSaveCB, KG_AutoSaveCB);
}

QString KeywordGeneratorTab::KGCategoryLine() const
{
    // Returns the line kept with the box's current item, which KeepPickedCategoryLines set up in
    // bind().
    return PickedCategoryLine(KGCategoriesCBX);
}

void KeywordGeneratorTab::KGCategoriesCBXClick()
{
    // The "KG" tag matches the one given to KeepPickedCategoryLines, so the picker's choice lands
    // on this tab's box and not on the Product Search tab's.
    ShowCategoryPicker(QStringLiteral("KG"));
}

// ---- The runs ---------------------------------------------------------------------------------

void KeywordGeneratorTab::KWGoBtnClick()
{
    // A memo whose trimmed text is empty counts as having no seeds. The check runs before the
    // guard, so no run starts.
    if (TrimLowAscii(SeedMemo->toPlainText()).isEmpty()) {
        ShowInfoMessage(QStringLiteral("You must enter at least one seed keyword"));
        return;
    }
    // A guard that does not start ends the click here. A started guard lives until the method
    // returns, so the run, the flush and the report all happen under it.
    RunGuard guard;
    if (!guard.started())
        return;

    const QString categoryName = KGCategoriesCBX->currentText();
    // The id comes from both the visible name and the line kept with the box's item, which the
    // picker set.
    const QString categoryId = KeywordCategoryId(categoryName, KGCategoryLine());
    KeywordGridRows rows(*KGGrid->grid());
    // When clearing the grid's filters was needed, the instant-search text and its bar are cleared
    // too. This keeps the bar from showing a search that no longer applies.
    if (rows.clearFiltersIfActive()) {
        if (!KGInstantSearchEdit->text().isEmpty())
            KGInstantSearchEdit->clear();
        KGSearchLayout->hide();
    }
    // One query list is built from every memo line, with SearchExt. Deep search changes which
    // queries are built.
    const QStringList queries =
        BuildKeywordQueries(MemoLines(SeedMemo->toPlainText()), SearchExt, secondLevelCB->isChecked());

    KeywordGeneratorRun run(ProgramRunControl(), rows,
                            KeywordGeneratorRun::FetchWithError([](const QString& address, QString& error) {
                                return MyGetContentsSecure(address, &error);
                            }),
                            keywordRunReporter(m_hub, *this, false));
    // The run blocks until done. Progress, status and busy state all go through the reporter built
    // with counts false.
    KeywordRunOutcome outcome = run.run(queries, categoryName, categoryId);
    // Autosaves are flushed even after a failed run. The run's own autosave error takes
    // precedence: if the run reported one, the flush error is dropped; if the run reported none, a
    // flush error is reported instead.
    const QString saveError = m_hub.FlushAutosaves();
    if (outcome.autosaveError.isEmpty())
        outcome.autosaveError = saveError;
    reportAutosaveFailure(outcome);
}

void KeywordGeneratorTab::GetResultsBtnClick()
{
    // Unlike KWGoBtnClick, this run has no empty check of its own; it works on the rows already in
    // KGGrid.
    RunGuard guard;
    if (!guard.started())
        return;
    KeywordGridRows rows(*KGGrid->grid());
    // A failed lookup raises no box of its own: the run's end status counts them.
    ResultCountRun run(
        ProgramRunControl(), rows,
        [](const ResultCountRequest& r, QString& error) {
            // Posts quietly, returning the failure text through error, so the run can count
            // failures instead of stopping on each one.
            return MobileSearchPostQuiet(r.address, r.host, r.referer, r.body, &error);
        },
        keywordRunReporter(m_hub, *this, true));
    KeywordRunOutcome outcome = run.run();
    const QString saveError = m_hub.FlushAutosaves();
    if (outcome.autosaveError.isEmpty())
        outcome.autosaveError = saveError;
    // Runs after the flush and before the warning, so the grid is settled before any box appears.
    DeletePageExtracting(*KGGrid->grid(), 0);
    reportAutosaveFailure(outcome);
}

// ---- Seed list ----------------------------------------------------------------------------------

void KeywordGeneratorTab::ShowTotalSeeds()
{
    // The label text is computed from the raw memo text every time; no count is cached.
    NumSeedsLabel->setText(SeedCountText(SeedMemo->toPlainText()));
}

void KeywordGeneratorTab::SeedMemoChangeTracking()
{
    ShowTotalSeeds();
}

void KeywordGeneratorTab::SeedsCopyBtnClick()
{
    // Only the trimmed text goes to the clipboard. The hint on StatusLabel3 is paired with a start
    // of the window's HintTimer.
    CopyToClip(TrimLowAscii(SeedMemo->toPlainText()));
    m_hub.StatusLabel3->setText(QStringLiteral("Seed keywords copied to clipboard"));
    m_hub.HintTimer->start();
}

void KeywordGeneratorTab::SeedsCopyMIClick()
{
    // The menu command and the button share one path.
    SeedsCopyBtnClick();
}

void KeywordGeneratorTab::SeedsPasteBtnClick()
{
    // The memo becomes whatever SeedsPasteText makes of its current text and the clipboard text.
    // It is the only paste path, shared by button and menu.
    SeedMemo->setPlainText(SeedsPasteText(SeedMemo->toPlainText(), PasteFromClip()));
    ShowTotalSeeds();
}

void KeywordGeneratorTab::SeedsPasteMIClick()
{
    SeedsPasteBtnClick();
}

void KeywordGeneratorTab::SeedsClearBtnClick()
{
    // Clearing already fires textChanged; the explicit refresh below is a second update of the
    // same label.
    SeedMemo->clear();
    ShowTotalSeeds();
}

void KeywordGeneratorTab::SeedsClearALLMIClick()
{
    SeedsClearBtnClick();
}

void KeywordGeneratorTab::SeedsRemoveDuplicatesMIClick()
{
    // The duplicates are removed in the line list, and then the memo is rewritten in one step.
    QStringList lines = MemoLines(SeedMemo->toPlainText());
    RemoveDuplicatesTS(lines);
    setMemoLines(SeedMemo, lines);
}

void KeywordGeneratorTab::SeedsCleanMIClick()
{
    QStringList lines = MemoLines(SeedMemo->toPlainText());
    // CleanMemo edits the list in place; the result replaces the memo.
    CleanMemo(lines);
    setMemoLines(SeedMemo, lines);
}

void KeywordGeneratorTab::AppendLettersMIClick()
{
    const QStringList lines = MemoLines(SeedMemo->toPlainText());
    // Refuses strictly above the limit. With a limit of 100, 100 lines pass and 101 are refused.
    // On refusal the memo is left unchanged.
    if (lines.size() > kAppendLettersLimit) {
        ShowWarningMessage(AppendLettersRefusal());
        return;
    }
    setMemoLines(SeedMemo, AppendToSeeds(lines, kLetters));
}

void KeywordGeneratorTab::AppendNumbersMIClick()
{
    const QStringList lines = MemoLines(SeedMemo->toPlainText());
    // Same rule as the letters command, with its own limit and message.
    if (lines.size() > kAppendNumbersLimit) {
        ShowWarningMessage(AppendNumbersRefusal());
        return;
    }
    setMemoLines(SeedMemo, AppendToSeeds(lines, kDigits));
}

// ---- Keywords to and from the other tabs --------------------------------------------------------

void KeywordGeneratorTab::KG_CopySelectedKeywordsMIClick()
{
    // True collects only the selection; false, below, collects the whole grid. An empty result
    // leaves the clipboard as it was.
    const QString text = CollectKeywords(*KGGrid->grid(), true);
    if (!text.isEmpty())
        CopyToClip(text);
}

void KeywordGeneratorTab::KG_CopyAllKeywordsMIClick()
{
    const QString text = CollectKeywords(*KGGrid->grid(), false);
    if (!text.isEmpty())
        CopyToClip(text);
}

void KeywordGeneratorTab::KG_SendToKeywordToolMIClick()
{
    // The keyword is read from the "Keyword" column of the selection's top row. With no such cell,
    // nothing changes tab.
    const QString keyword = SelectionTopCell(*KGGrid->grid(), QStringLiteral("Keyword"));
    if (keyword.isEmpty())
        return;
    // Fills the search edit of main tab 3 and opens its first inner tab. The Bing command below
    // opens the second inner tab instead.
    m_hub.TabItem4->SearchEdit->setText(keyword);
    m_hub.MainTabControl->setCurrentIndex(3);
    m_hub.TabItem4->KeywordSearchTab->setCurrentIndex(0);
    // Lets the tab switch paint before the handler returns.
    QCoreApplication::processEvents();
}

void KeywordGeneratorTab::KG_SendToBingKeywordToolMIClick()
{
    const QString keyword = SelectionTopCell(*KGGrid->grid(), QStringLiteral("Keyword"));
    if (keyword.isEmpty())
        return;
    m_hub.TabItem4->BingSearchEdit->setText(keyword);
    m_hub.MainTabControl->setCurrentIndex(3);
    m_hub.TabItem4->KeywordSearchTab->setCurrentIndex(1);
    QCoreApplication::processEvents();
}

void KeywordGeneratorTab::SendToKGToolMIClick()
{
    // The grid the menu was opened on.
    const GridView* view = GridView::popupComponent(m_hub.SendToKGToolMI);
    // No view means the menu was not opened on a grid, so there is nothing to read.
    if (!view)
        return;
    // This reads the "Keywords" column of the source grid, unlike the "Keyword" column read from
    // KGGrid above.
    const QString keywords = SelectionTopCell(*view->grid(), QStringLiteral("Keywords"));
    if (keywords.isEmpty())
        return;
    const QStringList lines = MemoLines(SeedMemo->toPlainText());
    // The returned seeds are appended after the existing lines. The memo is rewritten only when
    // there are any.
    const QStringList added = NewSeedsFromKeywords(keywords, lines);
    if (!added.isEmpty())
        setMemoLines(SeedMemo, lines + added);
    // Switches to this tab even when no seed was added, so the user sees the list either way.
    m_hub.MainTabControl->setCurrentIndex(1);
    QCoreApplication::processEvents();
}
