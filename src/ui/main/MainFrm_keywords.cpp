// The Keyword Generator tab's handlers: the generator and result-count runs, the seed list tools,
// and the commands that pass keywords between this tab and the product grids.
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "base/DefaultTables.h"
#include "base/DesktopHelpers.h"
#include "base/PageFetchers.h"
#include "base/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/gui/BusyIndicator.h"
#include "search/KeywordGeneratorRun.h"
#include "search/KeywordGridRows.h"
#include "search/KeywordSuggestions.h"
#include "search/ResultCountRequest.h"
#include "search/ResultCountRun.h"
#include "search/SeedListTools.h"
#include "ui/main/RunGuard.h"
#include "ui/search/CatFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Adds a captioned action and gives it an object name, so the action can be found by name like the
// window's other controls.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// What the runs show, on the window's status bar and the tab's controls. The result counts also
// hide the instant-search bar and show the busy indicator.
KeywordRunReporter keywordRunReporter(TMainForm& f, bool counts)
{
    KeywordRunReporter r;
    // The instant-search bar is hidden only when a result-count run turns busy on; turning busy
    // off never shows it again here. Both kinds of run pass the left and bottom panels to SetBusy,
    // with the counts flag as its last argument.
    r.busy = [&f, counts](bool on) {
        if (on && counts)
            f.KGSearchLayout->hide();
        f.SetBusy(on, {f.KGLeftLayout, f.KGBottomLayout}, -1, counts);
    };
    r.status = [&f](const QString& text) { f.StatusLabel2->setText(text); };
    r.hint = [&f](const QString& text) { f.StatusLabel3->setText(text); };
    r.progressStart = [&f](int maximum) {
        f.ProgressBar1->setMaximum(maximum);
        f.ProgressBar1->setValue(0);
        f.ProgressBar1->show();
    };
    r.progress = [&f](int value) { f.ProgressBar1->setValue(value); };
    r.progressEnd = [&f] { f.ProgressBar1->hide(); };
    r.processEvents = [] { QCoreApplication::processEvents(); };
    r.warning = [](const QString& text) { ShowWarningMessage(text); };
    // The run gets whatever WriteTabAutosave returns for the keyword grid.
    r.autosave = [&f] { return f.WriteTabAutosave(f.KGGrid); };
    return r;
}

// A run stopped by a failed autosave says why once it has ended.
void reportAutosaveFailure(const KeywordRunOutcome& outcome)
{
    // An empty autosave error shows nothing, so a run that saved cleanly ends silently; the file
    // path is shown with native separators.
    if (!outcome.autosaveError.isEmpty())
        ShowWarningMessage(QStringLiteral("The run stopped: the autosave file %1 could not be written: %2")
                               .arg(QDir::toNativeSeparators(KeywordGeneratorFile), outcome.autosaveError));
}

void setMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    // Lines are joined with single newlines, and an empty list gives an empty memo. Replacing the
    // text fires textChanged, so the seed total refreshes through SeedMemoChangeTracking.
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

} // namespace

void TMainForm::bindKeywordGenerator()
{
    // The seed memo's menu has three separated groups: copy and paste, clean-up, and appending
    // letters or numbers, with clearing last.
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
    // A custom context menu policy replaces the memo's built-in editing menu. The request position
    // is in memo coordinates, so it is mapped to global coordinates before the popup opens.
    SeedMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SeedMemo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { SeedsPopup->popup(SeedMemo->mapToGlobal(pos)); });

    KGGridPopup = new QMenu(this);
    KGGridPopup->setObjectName(QStringLiteral("KGGridPopup"));
    // The copy actions sit in a submenu. The two send actions pass the top selected keyword to one
    // of the two keyword search sub-tabs.
    QMenu* copyMenu = KGGridPopup->addMenu(QStringLiteral("Copy"));
    copyMenu->setObjectName(QStringLiteral("KGGridCopyMenu"));
    KG_CopySelectedKeywordsMI = menuItem(copyMenu, "KG_CopySelectedKeywordsMI",
                                         QStringLiteral("Copy SELECTED keywords to clipboard"));
    KG_CopyAllKeywordsMI =
        menuItem(copyMenu, "KG_CopyAllKeywordsMI", QStringLiteral("Copy ALL keywords to clipboard"));
    KG_SendToKeywordToolMI = menuItem(KGGridPopup, "KG_SendToKeywordToolMI",
                                      QStringLiteral("Send to AliExpress keyword search tool"));
    KG_SendToBingKeywordToolMI = menuItem(KGGridPopup, "KG_SendToBingKeywordToolMI",
                                          QStringLiteral("Send to Bing keyword search tool"));
    KGGrid->setPopupMenu(KGGridPopup);

    GridPopup = new QMenu(this);
    GridPopup->setObjectName(QStringLiteral("GridPopup"));
    SendToKGToolMI =
        menuItem(GridPopup, "SendToKGToolMI", QStringLiteral("Send keywords to keyword generator tool"));
    // The three product grids share one popup menu; SendToKGToolMIClick finds the grid that opened
    // it through GridView::popupComponent.
    for (ResultGrid* grid : {DataGrid, KSGrid, FavsGrid})
        grid->setPopupMenu(GridPopup);

    // Each menu action that has a matching button connects to a handler that forwards to the
    // button's handler, so every command has a single body.
    connect(KWGoBtn, &QPushButton::clicked, this, &TMainForm::KWGoBtnClick);
    connect(GetResultsBtn, &QPushButton::clicked, this, &TMainForm::GetResultsBtnClick);
    connect(SeedMemo, &QPlainTextEdit::textChanged, this, &TMainForm::SeedMemoChangeTracking);
    connect(SeedsCopyBtn, &QPushButton::clicked, this, &TMainForm::SeedsCopyBtnClick);
    connect(SeedsPasteBtn, &QPushButton::clicked, this, &TMainForm::SeedsPasteBtnClick);
    connect(SeedsClearBtn, &QPushButton::clicked, this, &TMainForm::SeedsClearBtnClick);
    connect(SeedsCopyMI, &QAction::triggered, this, &TMainForm::SeedsCopyMIClick);
    connect(SeedsPasteMI, &QAction::triggered, this, &TMainForm::SeedsPasteMIClick);
    connect(SeedsRemoveDuplicatesMI, &QAction::triggered, this, &TMainForm::SeedsRemoveDuplicatesMIClick);
    connect(SeedsCleanMI, &QAction::triggered, this, &TMainForm::SeedsCleanMIClick);
    connect(AppendLettersMI, &QAction::triggered, this, &TMainForm::AppendLettersMIClick);
    connect(AppendNumbersMI, &QAction::triggered, this, &TMainForm::AppendNumbersMIClick);
    connect(SeedsClearALLMI, &QAction::triggered, this, &TMainForm::SeedsClearALLMIClick);
    connect(KG_CopySelectedKeywordsMI, &QAction::triggered, this, &TMainForm::KG_CopySelectedKeywordsMIClick);
    connect(KG_CopyAllKeywordsMI, &QAction::triggered, this, &TMainForm::KG_CopyAllKeywordsMIClick);
    connect(KG_SendToKeywordToolMI, &QAction::triggered, this, &TMainForm::KG_SendToKeywordToolMIClick);
    connect(KG_SendToBingKeywordToolMI, &QAction::triggered, this,
            &TMainForm::KG_SendToBingKeywordToolMIClick);
    connect(SendToKGToolMI, &QAction::triggered, this, &TMainForm::SendToKGToolMIClick);
}

// ---- The runs ---------------------------------------------------------------------------------

void TMainForm::KWGoBtnClick()
{
    // A memo that trims to nothing is refused before the run guard is taken.
    if (TrimLowAscii(SeedMemo->toPlainText()).isEmpty()) {
        ShowInfoMessage(QStringLiteral("You must enter at least one seed keyword"));
        return;
    }
    // When the guard reports it did not start, the click does nothing. The guard lives until the
    // handler returns, so it covers both the run and the autosave flush.
    RunGuard guard;
    if (!guard.started())
        return;

    const QString categoryName = KGCategoriesCBX->currentText();
    // The category id is looked up by the combo box's shown name in SelectedCatData.
    const QString categoryId = KeywordCategoryId(categoryName, SelectedCatData);
    KeywordGridRows rows(*KGGrid->grid());
    // When active filters had to be cleared, the instant-search box is emptied and its bar hidden,
    // so the controls match the unfiltered grid. The box is cleared only when it holds text.
    if (rows.clearFiltersIfActive()) {
        if (!KGInstantSearchEdit->text().isEmpty())
            KGInstantSearchEdit->clear();
        KGSearchLayout->hide();
    }
    // The queries depend on the memo's lines, SearchExt, and whether the second-level checkbox is
    // ticked.
    const QStringList queries =
        BuildKeywordQueries(MemoLines(SeedMemo->toPlainText()), SearchExt, secondLevelCB->isChecked());

    // The fetcher reports failure through its error out-parameter, and the run receives that error
    // together with the fetched content.
    KeywordGeneratorRun run(ProgramRunControl(), rows,
                            KeywordGeneratorRun::FetchWithError([](const QString& address, QString& error) {
                                return MyGetContentsSecure(address, &error);
                            }),
                            keywordRunReporter(*this, false));
    KeywordRunOutcome outcome = run.run(queries, categoryName, categoryId);
    // Autosaves are flushed even when the run stopped early. A flush error is kept only if the run
    // had no error of its own, so the run's first failure is the one reported.
    const QString saveError = FlushAutosaves();
    if (outcome.autosaveError.isEmpty())
        outcome.autosaveError = saveError;
    reportAutosaveFailure(outcome);
}

void TMainForm::GetResultsBtnClick()
{
    RunGuard guard;
    if (!guard.started())
        return;
    KeywordGridRows rows(*KGGrid->grid());
    // Each count request's address, host, referer and body go to MobileSearchPostAPI. Because the
    // counts flag is true, the reporter hides the search bar while the run is busy.
    ResultCountRun run(
        ProgramRunControl(), rows,
        [](const ResultCountRequest& r) { return MobileSearchPostAPI(r.address, r.host, r.referer, r.body); },
        keywordRunReporter(*this, true));
    KeywordRunOutcome outcome = run.run();
    const QString saveError = FlushAutosaves();
    if (outcome.autosaveError.isEmpty())
        outcome.autosaveError = saveError;
    // The page-extraction cleanup on the keyword grid runs after the flush and before any autosave
    // warning appears.
    DeletePageExtracting(*KGGrid->grid(), 0);
    reportAutosaveFailure(outcome);
}

// ---- Seed list ----------------------------------------------------------------------------------

void TMainForm::ShowTotalSeeds()
{
    // The label text is recomputed from the memo's whole text each time.
    NumSeedsLabel->setText(SeedCountText(SeedMemo->toPlainText()));
}

void TMainForm::SeedMemoChangeTracking()
{
    // This handler is connected to textChanged, so typing, pasting or any setPlainText call
    // refreshes the total.
    ShowTotalSeeds();
}

void TMainForm::SeedsCopyBtnClick()
{
    // The trimmed text is what gets copied. The hint goes to StatusLabel3, and HintTimer, with its
    // 3000 ms interval, is started again.
    CopyToClip(TrimLowAscii(SeedMemo->toPlainText()));
    StatusLabel3->setText(QStringLiteral("Seed keywords copied to clipboard"));
    HintTimer->start();
}

void TMainForm::SeedsCopyMIClick()
{
    SeedsCopyBtnClick();
}

void TMainForm::SeedsPasteBtnClick()
{
    // SeedsPasteText combines the current text with the clipboard's. Because setPlainText replaces
    // the whole document, the memo's undo history is lost.
    SeedMemo->setPlainText(SeedsPasteText(SeedMemo->toPlainText(), PasteFromClip()));
    ShowTotalSeeds();
}

void TMainForm::SeedsPasteMIClick()
{
    SeedsPasteBtnClick();
}

void TMainForm::SeedsClearBtnClick()
{
    SeedMemo->clear();
    ShowTotalSeeds();
}

void TMainForm::SeedsClearALLMIClick()
{
    SeedsClearBtnClick();
}

void TMainForm::SeedsRemoveDuplicatesMIClick()
{
    // Both clean-ups work on the memo's lines and write the result back through setMemoLines.
    QStringList lines = MemoLines(SeedMemo->toPlainText());
    RemoveDuplicatesTS(lines);
    setMemoLines(SeedMemo, lines);
}

void TMainForm::SeedsCleanMIClick()
{
    QStringList lines = MemoLines(SeedMemo->toPlainText());
    CleanMemo(lines);
    setMemoLines(SeedMemo, lines);
}

void TMainForm::AppendLettersMIClick()
{
    const QStringList lines = MemoLines(SeedMemo->toPlainText());
    // The comparison is strictly greater-than, so a list of exactly kAppendLettersLimit lines is
    // still extended. A longer list is refused and left unchanged.
    if (lines.size() > kAppendLettersLimit) {
        ShowWarningMessage(AppendLettersRefusal());
        return;
    }
    setMemoLines(SeedMemo, AppendToSeeds(lines, kLetters));
}

void TMainForm::AppendNumbersMIClick()
{
    const QStringList lines = MemoLines(SeedMemo->toPlainText());
    // The same rule applies here with kAppendNumbersLimit: only a list with more lines than the
    // limit is refused.
    if (lines.size() > kAppendNumbersLimit) {
        ShowWarningMessage(AppendNumbersRefusal());
        return;
    }
    setMemoLines(SeedMemo, AppendToSeeds(lines, kDigits));
}

// ---- Keywords to and from the other tabs --------------------------------------------------------

void TMainForm::KG_CopySelectedKeywordsMIClick()
{
    // Passing true collects only the selected keywords. An empty result leaves the clipboard
    // untouched.
    const QString text = CollectKeywords(*KGGrid->grid(), true);
    if (!text.isEmpty())
        CopyToClip(text);
}

void TMainForm::KG_CopyAllKeywordsMIClick()
{
    const QString text = CollectKeywords(*KGGrid->grid(), false);
    if (!text.isEmpty())
        CopyToClip(text);
}

void TMainForm::KG_SendToKeywordToolMIClick()
{
    // An empty top cell, whether from no selection or a blank keyword, leaves the tabs as they
    // are.
    const QString keyword = SelectionTopCell(*KGGrid->grid(), QStringLiteral("Keyword"));
    if (keyword.isEmpty())
        return;
    SearchEdit->setText(keyword);
    // Index 3 is Product Search in buildTabs' order, and sub-tab 0 is its first keyword search.
    // processEvents lets the switch paint before the handler returns.
    MainTabControl->setCurrentIndex(3);
    KeywordSearchTab->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

void TMainForm::KG_SendToBingKeywordToolMIClick()
{
    const QString keyword = SelectionTopCell(*KGGrid->grid(), QStringLiteral("Keyword"));
    if (keyword.isEmpty())
        return;
    BingSearchEdit->setText(keyword);
    MainTabControl->setCurrentIndex(3);
    // This is the same Product Search tab, but sub-tab 1 is the second keyword search.
    KeywordSearchTab->setCurrentIndex(1);
    QCoreApplication::processEvents();
}

void TMainForm::SendToKGToolMIClick()
{
    // The grid the menu was opened on.
    const GridView* view = GridView::popupComponent(SendToKGToolMI);
    if (!view)
        return;
    // The product grids name this column "Keywords", unlike the keyword grid's "Keyword".
    const QString keywords = SelectionTopCell(*view->grid(), QStringLiteral("Keywords"));
    if (keywords.isEmpty())
        return;
    const QStringList lines = MemoLines(SeedMemo->toPlainText());
    // Only seeds the memo does not already hold come back, so sending the same row twice adds
    // nothing. Index 1, the Keyword Generator, is shown even when nothing was added.
    const QStringList added = NewSeedsFromKeywords(keywords, lines);
    if (!added.isEmpty())
        setMemoLines(SeedMemo, lines + added);
    MainTabControl->setCurrentIndex(1);
    QCoreApplication::processEvents();
}
