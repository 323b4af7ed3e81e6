#pragma once

#include "base/settings/Globals.h"
#include "grids/GridFilters.h"
#include "platform/gui/ElidedLabel.h"
#include "search/SearchPagesRun.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/BestSellersTab.h"
#include "ui/main/FavoritesTab.h"
#include "ui/main/KeywordGeneratorTab.h"
#include "ui/main/ProductSearchTab.h"
#include "ui/main/ResultGridFactory.h"
#include "ui/main/RunGuard.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

enum class SettingKey;
class BusyIndicator;
class HttpClient;
class BestSellersCategoryPanel;
class WelcomeTabView;
class CheckGroupPicker;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

// The main window: the hub that holds the toolbar, the tabs with their start controls and result
// grids, and the status bar. Its methods are spread over files by concern (MainFrm_*.cpp).
//
// Constructing it only builds the controls; FormCreate runs the start-up and FormShow the steps
// after the window is shown, so tests can build the window without starting the program.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- Start-up, show, shut-down --------------------------------------------------------------
    // The start-up sequence. False when the program must end here (the maker's server did not
    // answer); then no other window may be created.
    bool FormCreate();
    // After the window is shown. False when the program must end (a required update).
    bool FormShow();
    void FormActivate() {}
    void FormDestroy();

    // FormCreate's steps, in the order FormCreate runs them.
    void SetRunGlobalsAtStart();     // doMessages, the run flags
    void ShowSplash();               // the splash window with the version
    void SetWindowBasics();          // minimum size, caption, the help item's text
    void PrepareFolderGlobals();     // folders, data file names, the old data carried over
    bool ReadRemoteData();           // the maker's server; false: the program must end
    void ResetStatusAndSearchBars(); // status labels, progress, search bars, hidden memos
    void ApplyStartupSettings();     // working folder, autosave switches, column pickers
    void FillTables();               // the default tables
    void PrepareWelcomeTab();        // the welcome content, the first tab
    void BuildEmptyGrids();          // every result grid empty from its column layout
    void ReloadAutosaves();          // the ticked tabs' autosave files
    void LoadCategoryTree();         // the best-seller category tree
    void LoadGroups();               // the favorite groups
    void ClearSelectionGlobals();    // the open group, doOrders, useBrowserScraper

    // Shut-down: what a close does once it is allowed to go on. Public for the close button.
    void CloseBtnClick();
    // True while a close waits for a run to stop.
    bool closePending() const { return m_closePending; }

    // ---- Result grids (the grid routines under the names the other windows call) --------------
    void SetGrid(const QString& GridName); // one grid by name, or "all"
    void ResetGrid(ResultGrid* Grid);
    void ClearFilters(ResultGrid* Grid);
    void SetGroupsGrid();
    // Saves the open favorites group; a failed write is shown as a warning.
    void SaveFavorites();
    // Loads an autosave or project file into a grid and gives its rows unticked boxes; the error
    // text, empty when loaded.
    QString LoadAutoSaveData(ResultGrid* theGrid, const QString& theFile);

    // Writes the grid to its tab's autosave file when the tab's switch is ticked (KGGrid, DataGrid,
    // KSGrid; nothing for other grids). After the close has written the autosave files nothing is
    // written any more. Returns the write error, empty when written or when there was nothing to do.
    QString WriteTabAutosave(ResultGrid* grid);

    // True while rows are loading into the grid (a project load, the start-up's autosave reload):
    // runs, its row commands, project loads and Clear wait until they are in.
    bool tabLoading(const ResultGrid* grid) const;
    bool anyTabLoading() const;
    class TabLoads* tabLoads();

    // ---- Busy state ---------------------------------------------------------------------------
    // "enable" switches to idle; any other text to busy.
    void ControlsState(const QString& cstate);
    // The one switch between busy and idle: the Abort button, the busy indicator (unless
    // showIndicator is false), the progress bar (shown from 0 when a maximum is given, hidden when
    // idle) and the controls a run turns off while it works.
    void SetBusy(bool busy, const QList<QWidget*>& runControls = {}, int progressMaximum = -1,
                 bool showIndicator = true);
    // The progress bar alone: shown from 0 up to maximum, moved (a new maximum when one is given),
    // hidden.
    void StartProgress(int maximum);
    void SetProgress(int position, int maximum = -1);
    void EndProgress();
    void AbortBtnClick();
    void AbortBtnMouseDown();
    // True while a run or a load holds the stop flag (myabort) and the Abort button; a command
    // that is not a run then leaves both, and the busy state, alone.
    bool StopInUse() const;

    // ---- Settings -----------------------------------------------------------------------------
    void SaveWorkingDir();
    void OpenWorkingDir();
    // Stores a tab's switch under key; a failed write is shown as a warning.
    static void StoreSwitch(SettingKey key, const QCheckBox* box);

    // ---- Categories ---------------------------------------------------------------------------
    // The category list CatsMemo holds: "All", then one category line per category.
    QStringList CategoryLines() const;
    void DownloadCategoriesBtnClick();

    // ---- Toolbar and menus --------------------------------------------------------------------
    void InfoBtnClick();
    void MessagesBtnClick();
    void TMSFMXBadge1Click();
    void HelpBtnClick();
    void HelpBtn2Click();
    void ToolsBtnClick();
    void HelpVideosMIClick();
    void SoftwareUpdatesMIClick();
    void OpenDataFolderClick();
    void OpenInstallFolderClick();
    void HintTimerTimer();
    void BrowserTimerTimer();
    void DCheckTimerTimer() {}
    // Where a menu opened by button appears: the button's bottom-left corner on the screen.
    static QPoint MenuPopupPoint(const QWidget* button);
    // The data-extraction browser, shown and brought to the front.
    static void ShowScrapeBrowser();
    // The button that opened KSFilePopup last (Button1 or FavsFileBtn): the menu's commands act
    // on that button's tab.
    QWidget* KSFilePopupOpener = nullptr;

    // ---- Toolbar ------------------------------------------------------------------------------
    QFrame* ToolBar1 = nullptr;
    QToolButton* CloseBtn = nullptr;
    QToolButton* InfoBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
    QToolButton* MessagesBtn = nullptr;
    QToolButton* ToolsBtn = nullptr;
    QToolButton* AbortBtn = nullptr;
    QToolButton* HelpBtn2 = nullptr;
    QToolButton* TMSFMXBadge1 = nullptr; // unread messages over MessagesBtn

    // ---- Menus --------------------------------------------------------------------------------
    QMenu* HelpPopup = nullptr;
    QAction* HelpVideosMI = nullptr;
    QAction* SoftwareUpdatesMI = nullptr;
    QAction* ShowBrowserMI = nullptr;

    QMenu* ToolsPopup = nullptr;
    QAction* ProductDetailsToolMI = nullptr;
    QAction* ProductSalesHistoryMI = nullptr;
    QAction* DownloadToolMI = nullptr;
    QAction* ReviewsImportToolMI = nullptr;
    QAction* WooReviewsImportToolMI = nullptr;

    QMenu* KGFilePopup = nullptr;
    QAction* KG_SaveProjectFileMI = nullptr;
    QAction* MenuItem8 = nullptr; // "Load project file"
    QAction* KG_SaveCSVMI = nullptr;
    QAction* KG_SaveTXTMI = nullptr;
    QAction* KG_OpenWorkingMI = nullptr;
    QAction* KG_OpenInstallMI = nullptr;
    QAction* KG_OpenDataMI = nullptr;

    QMenu* BSFilePopup = nullptr;
    QAction* BS_SaveProjectFileMI = nullptr;
    QAction* BS_LoadProjectFileMI = nullptr;
    QAction* BS_SaveCSVMI = nullptr;
    QAction* BS_SaveTXTMI = nullptr;
    QAction* BS_HTMLFileMI = nullptr;
    QAction* BS_OpenWorkingMI = nullptr;
    QAction* BS_OpenInstallMI = nullptr;
    QAction* BS_OpenDataMI = nullptr;

    QMenu* KSFilePopup = nullptr;
    QAction* KS_SaveProjectFileMI = nullptr;
    QAction* KS_LoadProjectFileMI = nullptr;
    QAction* KS_SaveCSVMI = nullptr;
    QAction* KS_SaveTXTMI = nullptr;
    QAction* KS_HTMLFileMI = nullptr;
    QAction* KS_OpenWorkingMI = nullptr;
    QAction* KS_OpenInstallMI = nullptr;
    QAction* KS_OpenDataMI = nullptr;

    QMenu* ManualFilePopup = nullptr;
    QAction* SaveLinksToTXTMI = nullptr;
    QAction* ImportLinksFromTXTMI = nullptr;
    QAction* ImportLinksFromProjectFileMI = nullptr;
    QAction* MenuItem63 = nullptr; // "Open last working folder"
    QAction* MenuItem64 = nullptr; // "Open install folder"

    // ---- Status bar and busy controls ---------------------------------------------------------
    QFrame* StatusBar1 = nullptr;
    QLabel* StatusLabel1 = nullptr;
    ElidedLabel* StatusLabel2 = nullptr;
    QLabel* StatusLabel3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    BusyIndicator* MyIndicator = nullptr;

    // ---- Tabs ---------------------------------------------------------------------------------
    QTabWidget* MainTabControl = nullptr;
    QWidget* WelcomeTabItem = nullptr;
    KeywordGeneratorTab* TabItem1 = nullptr; // Keyword Generator
    BestSellersTab* TabItem2 = nullptr;      // Best Sellers
    ProductSearchTab* TabItem4 = nullptr;    // Product Search
    FavoritesTab* TabItem3 = nullptr;        // Favorites
    QPushButton* DownloadCategoriesBtn = nullptr;
    WelcomeTabView* WelcomeTab = nullptr; // the welcome tab's banner and text

    // The tabs' result grids, which the shared grid menus, filters and file commands work on;
    // each is owned by its tab.
    ResultGrid* KGGrid = nullptr;
    ResultGrid* DataGrid = nullptr;
    ResultGrid* KSGrid = nullptr;
    ResultGrid* FavsGrid = nullptr;

    // ---- Hidden helpers -----------------------------------------------------------------------
    QPlainTextEdit* CatsMemo = nullptr;       // the category list
    QPlainTextEdit* ReportCodeMemo = nullptr; // the HTML report template
    ResultGrid* TempGrid = nullptr;           // scratch grid of the project loaders

    // ---- HTTP clients of the main window ------------------------------------------------------
    HttpClient* IdHTTP1 = nullptr; // product pictures: no redirects
    HttpClient* MyHTTP2 = nullptr; // product videos: follows redirects
    HttpClient* MyHTTP = nullptr;
    HttpClient* MyHTTP3 = nullptr; // the plain page scraper

    // ---- Timers -------------------------------------------------------------------------------
    QTimer* HintTimer = nullptr;
    QTimer* SortTimer = nullptr;
    QTimer* LoadFiltersTimer = nullptr;
    QTimer* BrowserTimer = nullptr;
    QTimer* DCheckTimer = nullptr;
    QTimer* BrowserScrapeTimer = nullptr;

Q_SIGNALS:
    // The window closed for good: the program ends.
    void closedForGood();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (MainFrm_layout.cpp and the tab files).
    void buildLayout();
    void buildToolbar();
    void buildStatusBar();
    void buildTabs();
    void buildHiddenHelpers();
    void buildTimers();
    void buildHttpClients();
    void disconnectHttpClients();
    void buildMenus();     // the toolbar's and the tabs' pop-up menus
    void buildGridMenus(); // GridPopup and KGGridPopup
    void bindHandlers();
    void buildCategoryControls();
    void placeFloatingControls();

    // The three tabs with autosave files.
    struct AutosaveTab {
        QCheckBox* box;
        ResultGrid* grid;
        QString file;
    };
    QList<AutosaveTab> autosaveTabs() const;
    // The end of one tab's reload, on the window's thread: its rows in, or the damaged file's handling.
    void autosaveReloaded(const AutosaveTab& tab, const struct AutosaveReload& r, class GridModel& rows);
    bool reloadingAutosave(const AutosaveTab& tab) const;
    int m_autosaveReloads = 0;      // tabs whose start-up reload has not ended
    QStringList m_autosaveWarnings; // of the reloads still going; shown together at their end
    bool m_startupWarningsShown = false;

    // Shut-down (MainFrm_shutdown.cpp).
    bool anyResultGridHoldsData() const;
    bool writeAutosavesAtClose(); // false: the user keeps the window open after a failed write
    bool finishClose();
    void waitForRunThenClose();

    // Result grid access (MainFrm_grids.cpp).
    void installGridHost();
    void removeGridHost();
    static bool gridHoldsData(const ResultGrid* grid);
    static QString saveGridToFile(ResultGrid* grid, const QString& fileName);
    static QString loadAutosaveIntoGrid(ResultGrid* grid, const QString& fileName);
    void rebuildGridEmpty(ResultGrid* grid);

    bool m_gridHostInstalled = false;
    bool m_created = false;        // FormCreate ran to its end
    QStringList m_startupWarnings; // shown once the splash is gone
    // A settings problem: shown, or held with the start-up problems while the splash is up.
    void ShowSettingsProblem(const QString& problem);
    bool m_closePending = false;   // a close waits for the run to stop and the loads to end
    bool m_closeConfirmed = false; // the save question was answered (No) or not needed
    bool m_closedForGood = false;
    QTimer m_closeWaitTimer;

    // ---- The grids' own menus (built in MainFrm_menus.cpp) ----------------------------------------
public:
    // The Keyword Generator tab handles the items below.
    QMenu* KGGridPopup = nullptr; // KGGrid's menu
    QAction* KG_CopySelectedKeywordsMI = nullptr;
    QAction* KG_CopyAllKeywordsMI = nullptr;
    QAction* KG_SendToKeywordToolMI = nullptr;
    QAction* KG_SendToBingKeywordToolMI = nullptr;
    QMenu* GridPopup = nullptr; // the menu of DataGrid, KSGrid and FavsGrid
    QAction* SendToKGToolMI = nullptr;

    // ---- The search runs the tabs share (MainFrm_search.cpp) -----------------------------------
public:
    // The opening every search handler shares: a warning about the typed input ends it, as do a
    // missing data-extraction browser and another run going on; guard then holds the run.
    bool SearchMayStart(const QString& warning, std::optional<RunGuard>& guard);
    // Reads the search pages of setup into tab's grid, every row's figures with the mark-up text
    // the run took when it started; returns the error that ended the run, else the autosave's,
    // else "".
    QString RunSearchPages(const SearchPagesRun::Setup& setup, ResultGrid* tab, const QString& markupText);
    // What the search runs show on the status bar and the progress bar.
    struct RunReporter searchRunReporter();

private:
    struct RunReporter olderRunReporter();
    struct RunReporter olderDownloadReporter();

    // ---- More Data of the result grids (MainFrm_moredata.cpp) -------------------------------------
public:
    void GetMoreDataNew(ResultGrid* theGrid, const QString& dtype); // dtype "ALL", "NOT-EXTRACTED", ...
    // The older detail runs (ui/main/MainFrm_olderRuns.cpp); nothing in the window starts them.
    void GetMoreData(ResultGrid* theGrid, const QString& dtype);
    void GetMoreDataBestSellers(ResultGrid* theGrid, const QString& dtype);
    void GetMoreDataBrowser(ResultGrid* aGrid, const QString& sShipTo, const QString& dtype);
    // One tick: the grid and ship-to code from the timer's "TagString" property
    // ("<GridName>|<ShipTo>|"), then GetMoreDataBrowser. Nothing enables the timer.
    void BrowserScrapeTimerTimer();
    // The earlier product-folder and review downloads (ui/main/MainFrm_olderRuns.cpp).
    void DownloadProductDetails(const QString& theUrl, const QString& folderPath);
    void DownloadReviewsData(const QString& theUrl, const QString& theFilename, const QString& productUrl,
                             int numPages);
    QString ExtractionType;                                         // the row mode of the timer's runs
    void MoreDataPopupItemClick(const QString& dtype);              // on the opening button's grid
    void PS_MoreDataItemClick(QAction* item, const QString& dtype); // on GridPopup's grid

    QMenu* MoreDataPopup = nullptr; // the menu of both "More Data" buttons
    QAction* ExtractAllMI = nullptr;
    QAction* ExtractAllNotExtractedMI = nullptr;
    QAction* ExtractSelectedMI = nullptr;
    QAction* ExtractHighlightedMI = nullptr;
    QMenu* MoreDataSubMenu = nullptr; // "More data" of GridPopup
    QAction* PS_ExtractAllRowsMI = nullptr;
    QAction* PS_ExtractNotExtractedRowsMI = nullptr;
    QAction* PS_ExtractSelectedRowsMI = nullptr;
    QAction* PS_ExtractHighlightedRowsMI = nullptr;

private:
    void buildMoreDataPopup();

public:
    // The "More Data" menu under button: its items act on that button's tab.
    void openMoreDataPopup(QWidget* button);

private:
    QWidget* m_moreDataOpener = nullptr; // the button that opened MoreDataPopup last

    // ---- Product tools: the grids' hand-offs (MainFrm_productTools.cpp) -------------------------
public:
    void ProductDetailsMIClick(QAction* item);  // "Product details" of GridPopup
    void DownloadProductMIClick(QAction* item); // "Export" > "Download product(s) images && description"
    void GridDblClick(ResultGrid* grid, int col, int row);

    QAction* KSProductDetailsMI = nullptr;
    QMenu* ExportSubMenu = nullptr; // "Export" of GridPopup
    QAction* DownloadProductMI = nullptr;

private:
    void bindProductTools();

    // ---- The review analyzer's hand-off (main/MainFrm_reviews.cpp) -----------------------------
public:
    // "Extract product reviews/sales estimation history" of GridPopup: the first selected row of
    // the grid the menu was opened on goes to the review analyzer, which is shown in front.
    void ExtractProductHistoryMIClick();
    QAction* KSExtractProductHistoryMI = nullptr;

    // ---- Page reading that other windows call (MainFrm_pages.cpp) -------------------------------
public:
    // The product page's field list, with the active sub-tab's mark-up and the first review page.
    class ProductFieldList ParseProduct(const QString& aSource);
    QStringList GetProductVariationsNew(const QString& aSource);
    bool CheckCaptcha(const QString& aSource);
    QString GetBrowserSource(class WebBrowser* aBrowser);
    void SwitchScraper(const QString& curl, QString& s);

    // ---- GridPopup's items of the product and favorite commands ------------------------------
public:
    QAction* ProductDetailsMI = nullptr;
    QAction* ExtractProductHistoryMI = nullptr;
    QAction* SendToFavoritesMI = nullptr; // handled by the Favorites tab, as are the two below
    QAction* MoveSelectedFavsToGroupMI = nullptr;
    QAction* CopySelectedFavsToGroupMI = nullptr;

    // ---- Row commands and the mark-up command (MainFrm_rowcommands.cpp) ------------------------
public:
    void DoGridCopyAction(ResultGrid* aGrid, const QString& ctype, const QString& dtype);
    void CopySelectedProductLinksMIClick(QAction* item);
    void CopySelectedKeywordsMIClick(QAction* item);
    void DeleteRowsMIClick(QAction* item, const QString& mode); // "SELECTED", "UNSELECTED", "HIGHLIGHTED"
    void RemoveDuplicatesMIClick(QAction* item);
    void SearchMIClick(QAction* item);    // the product grids, by "Title"
    void KG_SearchMIClick(QAction* item); // KGGrid, by "Keyword"
    void GridPopupPopup(ResultGrid* grid);
    void AutoFitColWidthsMIClick(QAction* item);
    void ResetColWidthsMIClick(QAction* item);
    void ChangeMarkupMIClick(QAction* item);
    // After a delete, a duplicate removal or the mark-up: the tab's autosave file, or the open
    // favorites group.
    void ApplyAutosaveRule(ResultGrid* grid);
    // Older commands that no control starts; they work on DataGrid.
    void AutoFitColsMIClick();
    void ResetColumnWidthsMIClick();
    void ClearCellColorsMIClick();
    void CopyProductLinksMIClick();
    void CopySelectedReviewLinksMIClick();
    void CopySelectedASINsMIClick();
    void ProductHistoryMIClick();
    void GoogleKeywordToolMIClick();

    QMenu* GridCopyMenu = nullptr;
    QMenu* GridExportMenu = nullptr;
    QMenu* SearchWebMenu = nullptr;
    QMenu* GridDeleteMenu = nullptr;
    QMenu* KGSearchMenu = nullptr;
    QMenu* KGDeleteMenu = nullptr;
    QAction* ChangeMarkupMI = nullptr;

private:
    void openWebSearches(const QStringList& urls, const QString& caption);
    void showHint(const QString& text);

    // ---- Result grids: check boxes, column filters, sorting, instant search, filter editor
    // (MainFrm_checks.cpp, MainFrm_filters.cpp, MainFrm_sorting.cpp) --------------------------------
public:
    // The result grid on the tab that encloses the sender (a button, or a menu item whose menu was
    // opened by a control); never GroupsGrid; null when none.
    ResultGrid* GetTabGridObject(QObject* Sender) const;
    // The object name of the nearest tab page that encloses the object; "" when none.
    QString GetTabName(const QObject* object) const;
    // The grid of the current tab (null on the welcome tab).
    ResultGrid* currentTabGrid() const;

    void GridSelectChecksHighlightedMIClick(QAction* item);
    void GridUnSelectChecksHighlightedMIClick(QAction* item);
    void GridSelectChecksAllMIClick(QAction* item);
    void GridUnSelectChecksAllMIClick(QAction* item);
    void SelectChecksHighlightedMIClick();
    void UnSelectChecksHighlightedMIClick();
    void InterestsCheckAllMIClick();
    void InterestsUncheckAllMIClick();
    void GridCellCheckBoxClick(ResultGrid* Grid, int ACol, int ARow);
    void GridCellClick(ResultGrid* Grid, int ACol, int ARow);
    void MainTabControlChange();

    void CellBitmapClick(ResultGrid* Grid, int ACol, int ARow);
    void MyFiltersListBoxItemClick(QListWidgetItem* Item);
    void LoadFiltersTimerTimer();
    // Starts LoadFiltersTimer when the filter editor is shown on Grid: a change of another grid's
    // filter leaves the editor's rows as they are.
    void reloadFilterEditorFor(const ResultGrid* Grid);
    void GridSelectCell(ResultGrid* Grid, int ACol, int ARow);
    // Keeps "Total Items: " current: called on the grid's changes and when its tab is shown.
    void GetCellData(ResultGrid* Grid);
    // The grid's own filter drop-down stays off: these are never raised.
    bool NeedFilterDropDown(ResultGrid* Grid, int Col, int Row);
    QStringList NeedFilterDropDownData(ResultGrid* Grid, int Col);
    void FilterSelect(ResultGrid* Grid, int Col, QString& Condition);
    void GridFilterExecuted(ResultGrid* Grid);

    void FixedCellClick(ResultGrid* Grid, int ACol, int ARow);
    void SortTimerTimer();
    // The grid's own header sorting stays off: never raised.
    bool CanSortColumn(int ACol) const { return !isRunning && ACol != 0; }
    void GridKeyDown(ResultGrid* Grid, int Key, Qt::KeyboardModifiers Shift);
    void GridKeyUp(ResultGrid* Grid, int Key, Qt::KeyboardModifiers Shift);
    bool isShiftDown = false;

    void FileShowFiltersMIClick();
    void FileOpenFilterFileMIClick();
    void GridShowFiltersMIClick(QAction* item);
    void GridLoadFiltersMIClick(QAction* item);
    void DeleteFiltersMIClick(QAction* item);
    // The editor shown on (or loaded for) a grid.
    void ShowFiltersFor(ResultGrid* Grid);
    void LoadFilterFileFor(ResultGrid* Grid);

    QMenu* ChecksPopup = nullptr;
    QAction* SelectChecksHighlightedMI = nullptr;
    QAction* UnSelectChecksHighlightedMI = nullptr;
    QAction* InterestsCheckAllMI = nullptr;
    QAction* InterestsUncheckAllMI = nullptr;
    QMenu* FiltersPopup = nullptr;
    QAction* FileShowFiltersMI = nullptr;
    QAction* FileOpenFilterFileMI = nullptr;
    QMenu* GridChecksMenu = nullptr;  // "Checkboxes" of GridPopup
    QMenu* KGChecksMenu = nullptr;    // "Checkboxes" of KGGridPopup
    QMenu* GridFiltersMenu = nullptr; // "Filters" of GridPopup
    QAction* ShowFiltersMI = nullptr;
    QAction* LoadFilterFileMI = nullptr;
    QAction* DeleteFiltersMI = nullptr;
    QMenu* KGFiltersMenu = nullptr; // "Filters" of KGGridPopup
    QAction* KG__ShowFiltersMI = nullptr;
    QAction* KG_LoadFilterFileMI = nullptr;
    QAction* KG_DeleteFiltersMI = nullptr;
    QFrame* MyFiltersPopup = nullptr;
    QListWidget* MyFiltersListBox = nullptr;

private:
    void bindGridCommands();
    void bulkChecks(ResultGrid* Grid, bool highlighted, bool state);

public:
    // The menu under the tabs' "Filters" buttons, opened by button.
    void openFiltersPopup(QPushButton* button);
    // The grid's instant search with the edit's phrase in the picker's columns ("Keyword" when
    // null). Keys the user typed into the box (it reads as modified) leave a large grid's pass to
    // the thread pool, so the next key need not wait; a text set by code is searched at once.
    void runInstantSearch(ResultGrid* Grid, QLineEdit* Edit, CheckGroupPicker* Picker);
    void runInstantSearch(ResultGrid* Grid, QLineEdit* Edit, CheckGroupPicker* Picker, SearchPass pass);

private:
    QString m_sortTimerGrid;   // SortTimer's TagString
    int m_quickFilterCol = -1; // MyFiltersListBox's TagFloat
    QString m_quickFilterGrid; // MyFiltersListBox's TagString

    // ---- Project files and HTML reports (MainFrm_projects.cpp, MainFrm_exports.cpp) --------------
public:
    // The menu Product Search and Favorites share; filetype: "plpf", "csv" or "txt".
    void KS_SaveValues(ResultGrid* aGrid, const QString& filetype);
    void KS_LoadProjectFileMIClick();
    // The grid of the tab whose File button opened KSFilePopup: FavsGrid or KSGrid.
    ResultGrid* KSFilePopupGrid() const;
    void KS_HTMLFileMIClick();
    // The tabs' file commands on a grid. filetype: the tab's project extension, "csv" or "txt".
    void saveValues(ResultGrid* view, const QString& filetype);
    void loadProjectFiles(ResultGrid* view);
    // Asks, then empties the grid, its search bar and its autosave file; always: also when the grid
    // holds no data.
    void clearTabGrid(ResultGrid* view, bool always, QLineEdit* searchEdit, QWidget* searchLayout,
                      const QCheckBox* autoSaveBox, const QString& autosaveFile);
    // The grid's HTML report to a file the user picks; emptyCol: the column whose first cell
    // tells an empty grid.
    void exportHtml(ResultGrid* view, int emptyCol, const QString& proposedName);
    // The open dialog takes several files until the first project load has ended.
    bool OpenDialogMultiSelect = true;
    // Writes the autosave requests still waiting and waits for those in flight (the end of a run);
    // the first error, empty when all were written.
    QString FlushAutosaves();
    class AutosaveWriter* autosaveWriter();

    void previewGrid(ResultGrid* view); // the grid's HTML report in the browser

private:
    void fillReportTemplate(); // ReportCodeMemo
    struct ProjectLoad;
    void loadNextProjectFile(const std::shared_ptr<ProjectLoad>& load);
    void endProjectLoad(const ProjectLoad& load);
    // Warns and answers true while rows are loading into grid.
    bool refuseWhileLoading(const ResultGrid* grid);
    class TabLoads* m_tabLoads = nullptr;
    class AutosaveWriter* m_autosaveWriter = nullptr;
};

extern TMainForm* MainForm;
