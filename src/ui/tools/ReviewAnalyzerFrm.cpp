/*
 * Collects the reviews of one product page by page from a review service into a grid model, and
 * draws them as two charts: reviews over time and reviews by country, optionally turned into
 * estimated orders or revenue. A run starts in GoBtnClick: it checks the link and figures, probes
 * page 1, may read the product page for price, review and order figures, then resets the grid and
 * appends each page's reviews. A scope guard then fills the country picker, draws the charts and
 * writes the status. The page loop and the probe both stop on the shared myabort flag, which Stop
 * and a non-spontaneous hide set, and m_running makes TakeProduct ignore new products while a run
 * is going. Chart options are kept in the SETTINGS section of SoftIniFile, and an event filter on
 * the grid panel adjusts the splitter after each resize.
 */
#include "ui/tools/ReviewAnalyzerFrm.h"

#include "base/settings/AutosaveRecovery.h"
#include "base/settings/Settings.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "base/web/PageFetchers.h"
#include "grids/GridHelpers.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"
#include "platform/core/IniFile.h"
#include "platform/core/SaveFile.h"
#include "platform/gui/GridView.h"
#include "platform/gui/PopupComboBox.h"
#include "search/ProductFieldList.h"
#include "tools/ReviewCharts.h"
#include "tools/ReviewGrid.h"
#include "tools/ReviewHandOver.h"
#include "tools/ReviewService.h"
#include "ui/browser/BrowserItemPageLoad.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FormBuilder.h"
#include "ui/main/RunGuard.h"
#include "ui/tools/ReviewChartView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// Starts null; nothing in this file assigns it.
TReviewAnalyzerForm* ReviewAnalyzerForm = nullptr;

namespace {
// The INI section that readChartSettings reads from and writeSetting writes to, for every chart
// option and the manual rate.
const QString kSection = QStringLiteral("SETTINGS");
// The grid panel's narrowest width, and the chart panel's width at or below which the grid
// panel gives the charts all but its room.
constexpr int kGridPanelMin = 265;
constexpr int kChartPanelNarrow = 462;
// The width left to the chart panel when Layout4Resized widens the grid panel: the grid gets the
// dialog width minus this, e.g. 900 - 480 = 420.
constexpr int kChartPanelRoom = 480;
// Each save and open filter lists the lower- and upper-case extension, followed by an entry that
// shows all files.
const QString kDataFilter = QStringLiteral("Pelorin Review Data Project File (*.plrd *.PLRD);;All Files (*)");
const QString kCsvFilter = QStringLiteral("Comma Delimited Files (*.csv *.CSV);;All Files (*)");
const QString kTxtFilter = QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)");
const QString kPngFilter = QStringLiteral("PNG Image Files (*.png *.PNG);;All Files (*)");
const QString kJpgFilter = QStringLiteral("JPG Image Files (*.jpg *.JPG);;All Files (*)");

// The object name lets findChild reach the action later; the folder items are only reached that
// way, since addFolderItems returns nothing.
QAction* menuItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// A margin-free row installed directly on the panel, so the panel's widgets sit flush with its
// edges.
QHBoxLayout* row(QWidget* panel)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// Called once for each file menu, so each menu owns its own three actions with the same object
// names; bindControls connects each menu's copies separately.
void addFolderItems(QMenu* menu)
{
    menuItem(menu, "OpenWorkingMI", QStringLiteral("Open last working folder"));
    menuItem(menu, "OpenInstallMI", QStringLiteral("Open install folder"));
    menuItem(menu, "OpenDataMI", QStringLiteral("Open data folder"));
}

// The picker starts on its first item, or on no item (-1) when the list is empty, as CountryCB is
// until a run or load fills it.
PopupComboBox* picker(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new PopupComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
    return box;
}

// The folder goes both into the global WorkingDir, which the next file dialog opens in, and into
// the INI file through StoreWorkingDir.
void rememberFolder(const QString& fileName)
{
    WorkingDir = QFileInfo(fileName).absolutePath();
    StoreWorkingDir(SoftIniFile, WorkingDir);
}

// The default product-page reader, stored in m_readProductPage. Without the scrape browser window
// it reports Aborted, which readProductFigures takes as "no figures".
ItemPageOutcome readInBrowser(const QString& pid, ProductFieldList& fields)
{
    if (!ScrapeBrowserForm)
        return ItemPageOutcome::Aborted;
    // A pid containing "http" in any letter case is used as the link itself; anything else is
    // turned into a link by DesktopItemLink.
    const QString url = LowerAscii(pid).contains(QLatin1String("http")) ? pid : DesktopItemLink(pid);
    const ItemPageLoad load =
        BrowserItemPageLoad(*ScrapeBrowserForm, CaptchaKind::Overlay, [] { return QString(); });
    return load(url, QString(), fields);
}
} // namespace

// The reader is held as a member and called through it in readProductFigures, which treats an
// empty one as Aborted. buildControls must come before bindControls, which connects the widgets it
// creates, and readChartSettings comes last because its setChecked calls run the handlers
// bindControls connected.
TReviewAnalyzerForm::TReviewAnalyzerForm(QWidget* parent)
    : QDialog(parent), m_grid(std::make_unique<GridModel>(1, 0)), m_readProductPage(readInBrowser)
{
    setObjectName(QStringLiteral("ReviewAnalyzerForm"));
    setWindowTitle(QStringLiteral("Analyze Reviews / Estimate Sales"));
    resize(900, 600);
    setMinimumSize(800, 600);
    m_grid->setName(QStringLiteral("ReviewGrid"));
    buildControls();
    bindControls();
    StatusLabel1->clear();
    StatusLabel2->clear();
    StatusLabel3->clear();
    ChartTabs->setCurrentIndex(0);
    SetReviewGrid();
    ProgressLayout->hide();
    readChartSettings();
}

TReviewAnalyzerForm::~TReviewAnalyzerForm()
{
    // The view goes before the grid it shows.
    delete ReviewGrid;
    // fitReviewColumns checks this pointer, so a later updateItemCount skips the column fitting
    // instead of reaching a deleted view.
    ReviewGrid = nullptr;
}

// Builds a top-to-bottom column: the link row, the figures row, a splitter holding the grid panel
// and the chart panel, and the status bar. SetControls later disables Layout1, Layout5 and Layout6
// as whole panels during a run.
void TReviewAnalyzerForm::buildControls()
{
    auto* column = new QVBoxLayout(this);

    Layout1 = FormBuilder::panel(this, "Layout1");
    UrlEdit = FormBuilder::edit(Layout1, "UrlEdit");
    ViewBtn = FormBuilder::button(Layout1, "ViewBtn", QStringLiteral("View"));
    // The chosen entry's text, "All" or a number, goes to ReviewPagesToRead in GoBtnClick together
    // with the probe's page total.
    MaxReviewsCB = FormBuilder::comboBox(
        Layout1, "MaxReviewsCB",
        {QStringLiteral("All"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100"),
         QStringLiteral("200"), QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("1500"),
         QStringLiteral("2000"), QStringLiteral("2500"), QStringLiteral("3000"), QStringLiteral("5000")},
        5);
    GoBtn = FormBuilder::button(Layout1, "GoBtn", QStringLiteral("Go"));
    QHBoxLayout* top = row(Layout1);
    FormBuilder::addLabelled(top, Layout1, QStringLiteral("AliExpress product link:"), UrlEdit);
    top->addWidget(ViewBtn);
    FormBuilder::addLabelled(top, Layout1, QStringLiteral("Max reviews:"), MaxReviewsCB);
    top->addWidget(GoBtn);
    column->addWidget(Layout1);

    QWidget* figures = FormBuilder::panel(this, "Layout2");
    PriceEdit = FormBuilder::edit(figures, "PriceEdit");
    ReviewsEdit = FormBuilder::edit(figures, "ReviewsEdit");
    OrdersEdit = FormBuilder::edit(figures, "OrdersEdit");
    QHBoxLayout* figureRow = row(figures);
    FormBuilder::addLabelled(figureRow, figures, QStringLiteral("Product price:"), PriceEdit);
    FormBuilder::addLabelled(figureRow, figures, QStringLiteral("Total reviews:"), ReviewsEdit);
    FormBuilder::addLabelled(figureRow, figures, QStringLiteral("Total orders:"), OrdersEdit);
    column->addWidget(figures);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    // Kept for Layout4Resized, which reads its width and sets both panel sizes.
    m_splitter = splitter;
    splitter->setObjectName(QStringLiteral("MainSplitter"));
    column->addWidget(splitter, 1);

    // The grid panel.
    Layout4 = FormBuilder::panel(splitter, "Layout4");
    // Every resize of the grid panel reaches eventFilter, which queues Layout4Resized.
    Layout4->installEventFilter(this);
    auto* gridColumn = new QVBoxLayout(Layout4);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    // The view shows m_grid without owning it; the destructor deletes it explicitly before the
    // model goes.
    ReviewGrid = new GridView(m_grid.get(), Layout4);
    ReviewGrid->setObjectName(QStringLiteral("ReviewGrid"));
    ReviewGrid->setSelectionKind(GridView::SelectionKind::Row);
    gridColumn->addWidget(ReviewGrid, 1);
    Layout5 = FormBuilder::panel(Layout4, "Layout5");
    FileBtn = FormBuilder::button(Layout5, "FileBtn", QStringLiteral("File"));
    QHBoxLayout* underGrid = row(Layout5);
    underGrid->addWidget(FileBtn);
    underGrid->addStretch();
    gridColumn->addWidget(Layout5);
    FilePopup = new QMenu(this);
    FilePopup->setObjectName(QStringLiteral("FilePopup"));
    SaveProjectFileMI = menuItem(FilePopup, "SaveProjectFileMI", QStringLiteral("Save to project file"));
    LoadProjectFileMI = menuItem(FilePopup, "LoadProjectFileMI", QStringLiteral("Load project file"));
    FilePopup->addSeparator();
    SaveCSVMI = menuItem(FilePopup, "SaveCSVMI", QStringLiteral("Save to CSV"));
    SaveTXTMI = menuItem(FilePopup, "SaveTXTMI", QStringLiteral("Save to TXT"));
    FilePopup->addSeparator();
    addFolderItems(FilePopup);
    // These three name FilePopup's copies only; ChartFilePopup's copies are reached by findChild
    // in bindControls.
    OpenWorkingMI = FilePopup->findChild<QAction*>(QStringLiteral("OpenWorkingMI"));
    OpenInstallMI = FilePopup->findChild<QAction*>(QStringLiteral("OpenInstallMI"));
    OpenDataMI = FilePopup->findChild<QAction*>(QStringLiteral("OpenDataMI"));

    // The chart panel.
    Layout3 = FormBuilder::panel(splitter, "Layout3");
    auto* chartColumn = new QVBoxLayout(Layout3);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    ChartTabs = new QTabWidget(Layout3);
    ChartTabs->setObjectName(QStringLiteral("ChartTabs"));
    chartColumn->addWidget(ChartTabs, 1);

    QWidget* reviewsTab = FormBuilder::panel(ChartTabs, "ReviewsTab");
    auto* reviewsColumn = new QVBoxLayout(reviewsTab);
    QWidget* pickers = FormBuilder::panel(reviewsTab, "PickersLayout");
    QHBoxLayout* pickerRow = row(pickers);
    CountryLabel = FormBuilder::label(pickers, "CountryLabel", QStringLiteral("Country:"));
    CountryCB = picker(pickers, "CountryCB", {});
    // The drop-down list is at least 280 pixels wide, whatever the width of the box.
    CountryCB->view()->setMinimumWidth(280);
    PeriodLabel = FormBuilder::label(pickers, "PeriodLabel", QStringLiteral("Period:"));
    PeriodCB = picker(pickers, "PeriodCB", {QStringLiteral("by Day"), QStringLiteral("by Month")});
    pickerRow->addWidget(CountryLabel);
    pickerRow->addWidget(CountryCB, 1);
    pickerRow->addWidget(PeriodLabel);
    pickerRow->addWidget(PeriodCB);
    reviewsColumn->addWidget(pickers);
    ReviewChart = new ReviewChartView(QStringLiteral("Date"), reviewsTab);
    ReviewChart->setObjectName(QStringLiteral("ReviewChart"));
    reviewsColumn->addWidget(ReviewChart, 1);
    ChartTabs->addTab(reviewsTab, QStringLiteral("Reviews"));

    CountryChart = new ReviewChartView(QStringLiteral("Country"), ChartTabs);
    CountryChart->setObjectName(QStringLiteral("CountryChart"));
    ChartTabs->addTab(CountryChart, QStringLiteral("By Country"));

    QWidget* settingsTab = FormBuilder::panel(ChartTabs, "ChartSettingsTab");
    auto* settingsColumn = new QVBoxLayout(settingsTab);
    QWidget* rateRow = FormBuilder::panel(settingsTab, "RateLayout");
    QHBoxLayout* rateLayout = row(rateRow);
    // The review rate in percent, from 1 to 100 with two decimals; rate() hands its value to the
    // chart builders and the crosshair readout. GoBtnClick overwrites it when the automatic rate
    // is on and the figures are known.
    RateNB = new QDoubleSpinBox(rateRow);
    RateNB->setObjectName(QStringLiteral("RateNB"));
    RateNB->setRange(1, 100);
    RateNB->setDecimals(2);
    RateNB->setValue(5.0);
    rateLayout->addWidget(
        new QLabel(QStringLiteral("Average percent of buyers that leave reviews:"), rateRow));
    rateLayout->addWidget(RateNB);
    rateLayout->addWidget(new QLabel(QStringLiteral("%"), rateRow));
    rateLayout->addStretch();
    settingsColumn->addWidget(rateRow);
    AutoPercentCB = FormBuilder::checkBox(settingsTab, "AutoPercentCB",
                                          QStringLiteral("Automatically calculate percentage"));
    PanZoomCB = FormBuilder::checkBox(
        settingsTab, "PanZoomCB",
        QStringLiteral("Enable pan and zoom (hold down CTRL key and left mouse and drag to zoom)"));
    CrossCB = FormBuilder::checkBox(settingsTab, "CrossCB", QStringLiteral("Enable crosshairs"));
    DoubleClickCB =
        FormBuilder::checkBox(settingsTab, "DoubleClickCB", QStringLiteral("Reset chart on double-click"));
    // All four boxes start checked, which matches readChartSettings' defaults, so a missing INI
    // value changes nothing and fires no handler.
    for (QCheckBox* box : {AutoPercentCB, PanZoomCB, CrossCB, DoubleClickCB}) {
        box->setChecked(true);
        settingsColumn->addWidget(box);
    }
    settingsColumn->addStretch();
    ChartTabs->addTab(settingsTab, QStringLiteral("Chart Settings"));

    ChartPopup = new QMenu(this);
    ChartPopup->setObjectName(QStringLiteral("ChartPopup"));
    ResetChartMI = menuItem(ChartPopup, "ResetChartMI", QStringLiteral("Reset chart"));
    ChartPopup->addSeparator();
    ReviewsMI = menuItem(ChartPopup, "ReviewsMI", QStringLiteral("Change to number of reviews"));
    SalesMI = menuItem(ChartPopup, "SalesMI", QStringLiteral("Change to estimated sales"));
    RevenueMI = menuItem(ChartPopup, "RevenueMI", QStringLiteral("Change to estimated revenue"));
    // The separator is kept as a member so ChartPopupPopup can hide it together with the two
    // period items.
    MenuItem7 = ChartPopup->addSeparator();
    MenuItem7->setObjectName(QStringLiteral("MenuItem7"));
    DaysMI = menuItem(ChartPopup, "DaysMI", QStringLiteral("Change period to days"));
    MonthsMI = menuItem(ChartPopup, "MonthsMI", QStringLiteral("Change period to months"));

    Layout6 = FormBuilder::panel(Layout3, "Layout6");
    TypeCB = picker(
        Layout6, "TypeCB",
        {QStringLiteral("Reviews"), QStringLiteral("Estimated Orders"), QStringLiteral("Estimated Revenue")});
    KSBrowserBtn = FormBuilder::button(Layout6, "KSBrowserBtn", QStringLiteral("Browser"));
    ChartFileBtn = FormBuilder::button(Layout6, "ChartFileBtn", QStringLiteral("File"));
    ClearBtn = FormBuilder::button(Layout6, "ClearBtn", QStringLiteral("Clear"));
    CloseBtn = FormBuilder::button(Layout6, "CloseBtn", QStringLiteral("Close"));
    QHBoxLayout* underCharts = row(Layout6);
    FormBuilder::addLabelled(underCharts, Layout6, QStringLiteral("Data type:"), TypeCB);
    underCharts->addStretch();
    for (QPushButton* button : {KSBrowserBtn, ChartFileBtn, ClearBtn, CloseBtn})
        underCharts->addWidget(button);
    chartColumn->addWidget(Layout6);
    ChartFilePopup = new QMenu(this);
    ChartFilePopup->setObjectName(QStringLiteral("ChartFilePopup"));
    SavePNGMI = menuItem(ChartFilePopup, "SavePNGMI", QStringLiteral("Save chart to PNG"));
    SaveJPGMI = menuItem(ChartFilePopup, "SaveJPGMI", QStringLiteral("Save chart to JPG"));
    ChartFilePopup->addSeparator();
    addFolderItems(ChartFilePopup);
    // Both panels grow equally with the splitter; Layout4Resized may then override their sizes.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    // The status bar.
    QWidget* status = FormBuilder::panel(this, "StatusBar");
    QHBoxLayout* statusRow = row(status);
    StatusLabel1 = FormBuilder::label(status, "StatusLabel1", QString());
    StatusLabel2 = FormBuilder::label(status, "StatusLabel2", QString());
    StatusLabel3 = FormBuilder::label(status, "StatusLabel3", QString());
    // The Stop button and progress bar, shown only while GoBtnClick runs; the status bar stays
    // enabled so Stop can be clicked.
    ProgressLayout = FormBuilder::panel(status, "ProgressLayout");
    StopBtn = FormBuilder::button(ProgressLayout, "StopBtn", QStringLiteral("Stop"));
    ProgressBar1 = new QProgressBar(ProgressLayout);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    QHBoxLayout* progressRow = row(ProgressLayout);
    progressRow->addWidget(StopBtn);
    progressRow->addWidget(ProgressBar1);
    statusRow->addWidget(StatusLabel1);
    statusRow->addWidget(StatusLabel2);
    statusRow->addWidget(ProgressLayout);
    // The third label takes the rest of the width; it carries the crosshair readout and the count
    // of reviews without a date.
    statusRow->addWidget(StatusLabel3, 1);
    column->addWidget(status);
}

void TReviewAnalyzerForm::bindControls()
{
    connect(GoBtn, &QPushButton::clicked, this, &TReviewAnalyzerForm::GoBtnClick);
    connect(ViewBtn, &QPushButton::clicked, this, &TReviewAnalyzerForm::ViewBtnClick);
    connect(StopBtn, &QPushButton::clicked, this, &TReviewAnalyzerForm::StopBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TReviewAnalyzerForm::ClearBtnClick);
    // Closing hides the dialog in code, so hideEvent sets myabort if a run is going.
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(KSBrowserBtn, &QPushButton::clicked, this, &TReviewAnalyzerForm::KSBrowserBtnClick);
    connect(FileBtn, &QPushButton::clicked, this, &TReviewAnalyzerForm::FileBtnClick);
    connect(ChartFileBtn, &QPushButton::clicked, this, &TReviewAnalyzerForm::ChartFileBtnClick);
    connect(SaveProjectFileMI, &QAction::triggered, this, &TReviewAnalyzerForm::SaveProjectFileMIClick);
    connect(LoadProjectFileMI, &QAction::triggered, this, &TReviewAnalyzerForm::LoadProjectFileMIClick);
    // Each action passes itself so SaveMIClick can choose the format from its text.
    for (QAction* item : {SaveCSVMI, SaveTXTMI})
        connect(item, &QAction::triggered, this, [this, item] { SaveMIClick(item); });
    for (QAction* item : {SavePNGMI, SaveJPGMI})
        connect(item, &QAction::triggered, this, [this, item] { SaveChartImageMIClick(item); });
    // Each menu has its own copies of the three folder actions, so each copy is connected here.
    for (QMenu* menu : {FilePopup, ChartFilePopup}) {
        connect(menu->findChild<QAction*>(QStringLiteral("OpenWorkingMI")), &QAction::triggered, this,
                [] { OpenWorkingDir(SoftIniFile, WorkingDir); });
        connect(menu->findChild<QAction*>(QStringLiteral("OpenInstallMI")), &QAction::triggered, this,
                [] { ShellOpen(CurDir); });
        connect(menu->findChild<QAction*>(QStringLiteral("OpenDataMI")), &QAction::triggered, this,
                [] { ShellOpen(DataDir); });
    }
    // Each change to the grid refreshes the item count and the column widths.
    connect(m_grid.get(), &GridModel::changed, this, &TReviewAnalyzerForm::updateItemCount);

    connect(CountryCB, &PopupComboBox::popupClosed, this, &TReviewAnalyzerForm::CountryCBClosePopup);
    connect(PeriodCB, &PopupComboBox::popupClosed, this, &TReviewAnalyzerForm::PeriodCBClosePopup);
    connect(TypeCB, &PopupComboBox::popupClosed, this, &TReviewAnalyzerForm::TypeCBClosePopup);
    // Both charts share one context menu; ChartPopupPopup records the chart it was opened on and
    // shapes the menu before it appears.
    for (ReviewChartView* chart : {ReviewChart, CountryChart}) {
        chart->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chart, &QWidget::customContextMenuRequested, this, [this, chart](const QPoint& pos) {
            ChartPopupPopup(chart);
            ChartPopup->popup(chart->mapToGlobal(pos));
        });
    }
    connect(ReviewChart, &ReviewChartView::doubleClicked, this, &TReviewAnalyzerForm::ReviewChartDblClick);
    connect(CountryChart, &ReviewChartView::doubleClicked, this, &TReviewAnalyzerForm::CountryChartDblClick);
    connect(ReviewChart, &ReviewChartView::mouseMoved, this, &TReviewAnalyzerForm::ReviewChartMouseMove);
    connect(CountryChart, &ReviewChartView::mouseMoved, this, &TReviewAnalyzerForm::CountryChartMouseMove);
    connect(ReviewChart, &ReviewChartView::crosshairMoved, this,
            &TReviewAnalyzerForm::ReviewChartGetSerieYAxisCrosshairText);
    connect(CountryChart, &ReviewChartView::crosshairMoved, this,
            &TReviewAnalyzerForm::CountryChartGetSerieYAxisCrosshairText);
    connect(ResetChartMI, &QAction::triggered, this, &TReviewAnalyzerForm::ResetChartMIClick);
    for (QAction* item : {ReviewsMI, SalesMI, RevenueMI})
        connect(item, &QAction::triggered, this, [this, item] { ChangeDataTypeMIClick(item); });
    for (QAction* item : {DaysMI, MonthsMI})
        connect(item, &QAction::triggered, this, [this, item] { PeriodMIClick(item); });

    connect(PanZoomCB, &QCheckBox::toggled, this, &TReviewAnalyzerForm::PanZoomCBChange);
    connect(CrossCB, &QCheckBox::toggled, this, &TReviewAnalyzerForm::CrossCBChange);
    connect(DoubleClickCB, &QCheckBox::toggled, this, &TReviewAnalyzerForm::DoubleClickCBChange);
    connect(AutoPercentCB, &QCheckBox::toggled, this, &TReviewAnalyzerForm::AutoPercentCBChange);
}

// Applies the option to both charts and stores it as "1" or "0", the form readChartSettings reads
// back.
void TReviewAnalyzerForm::PanZoomCBChange()
{
    const bool on = PanZoomCB->isChecked();
    ReviewChart->setPanZoom(on);
    CountryChart->setPanZoom(on);
    writeSetting(QStringLiteral("PanZoomCB"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TReviewAnalyzerForm::CrossCBChange()
{
    const bool on = CrossCB->isChecked();
    ReviewChart->setCrosshair(on);
    CountryChart->setCrosshair(on);
    writeSetting(QStringLiteral("CrossCB"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TReviewAnalyzerForm::DoubleClickCBChange()
{
    writeSetting(QStringLiteral("DoubleClickCB"),
                 DoubleClickCB->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// With the automatic rate on, the spin box is disabled, since GoBtnClick sets its value itself
// when the figures are known.
void TReviewAnalyzerForm::AutoPercentCBChange()
{
    const bool on = AutoPercentCB->isChecked();
    writeSetting(QStringLiteral("AutoPercentCB"), on ? QStringLiteral("1") : QStringLiteral("0"));
    RateNB->setEnabled(!on);
}

// ---- Settings -------------------------------------------------------------------------------------

void TReviewAnalyzerForm::readChartSettings()
{
    // Without a file name or an existing INI file, the boxes keep their checked start values.
    if (!SoftIniFile.isEmpty() && QFile::exists(SoftIniFile)) {
        const IniFile ini(SoftIniFile);
        // A value that differs from the box's start value runs its change handler, which applies
        // it and writes it back.
        PanZoomCB->setChecked(ini.readBool(kSection, QStringLiteral("PanZoomCB"), true));
        CrossCB->setChecked(ini.readBool(kSection, QStringLiteral("CrossCB"), true));
        DoubleClickCB->setChecked(ini.readBool(kSection, QStringLiteral("DoubleClickCB"), true));
        AutoPercentCB->setChecked(ini.readBool(kSection, QStringLiteral("AutoPercentCB"), true));
        // The stored rate is read only for a manual rate; a missing or non-numeric value gives
        // 5.0.
        if (!AutoPercentCB->isChecked())
            RateNB->setValue(TextToNumberDef(ini.readString(kSection, QStringLiteral("RateNB")), 5.0));
    }
    // Runs even without an INI file, since an unchanged box never fires AutoPercentCBChange to set
    // this.
    RateNB->setEnabled(!AutoPercentCB->isChecked());
}

// Opens the INI file again for each write. Without a file name nothing is stored and nothing is
// said; a failed write shows the file's last error.
void TReviewAnalyzerForm::writeSetting(const QString& key, const QString& value)
{
    if (SoftIniFile.isEmpty())
        return;
    IniFile ini(SoftIniFile);
    if (!ini.writeString(kSection, key, value))
        ShowSettingsWarning(ini.lastError());
}

// The rate spin box has no change handler, so a manual rate is stored only here, when the dialog
// loses activation, formatted by FormatGeneral.
void TReviewAnalyzerForm::FormDeactivate()
{
    if (!AutoPercentCB->isChecked())
        writeSetting(QStringLiteral("RateNB"), FormatGeneral(RateNB->value()));
}

void TReviewAnalyzerForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange arrives on both gaining and losing focus; only the loss saves the rate.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

void TReviewAnalyzerForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The count and column widths are refreshed on each showing, so they match the grid however it
    // changed while hidden.
    updateItemCount();
}

// Hiding the dialog in code during a run, as Close does, sets the shared stop flag that the probe
// check and the page loop read.
void TReviewAnalyzerForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A minimized window (a hide by the window system) keeps its run.
    if (m_running && !event->spontaneous())
        myabort = 1;
}

void TReviewAnalyzerForm::TakeProduct(const ReviewHandOver& product)
{
    // The run reads its figures from these edits as it goes: another product would mix in.
    if (m_running)
        return;
    // GoBtnClick hands this id to ReviewRunNeedsProductPage, and readProductFigures compares it
    // with the link's id to decide whether the edits' figures belong to the same product.
    productNumber = product.productId;
    UrlEdit->setText(product.link);
    PriceEdit->setText(product.price);
    OrdersEdit->setText(product.orders);
    ReviewsEdit->setText(product.reviews);
}

// ---- The collection run ---------------------------------------------------------------------------

void TReviewAnalyzerForm::GoBtnClick()
{
    // The trimmed link must contain "http" in some letter case; nothing is fetched otherwise.
    const QString link = TrimLowAscii(UrlEdit->text());
    if (link.isEmpty() || !LowerAscii(link).contains(QLatin1String("http"))) {
        ShowInfoMessage(QStringLiteral("Enter an AliExpress product link. Example: ") + ReviewExampleLink());
        return;
    }
    // The three figures are checked before anything starts; an empty text means they passed.
    const QString figuresError =
        ReviewFiguresError(PriceEdit->text(), ReviewsEdit->text(), OrdersEdit->text());
    if (!figuresError.isEmpty()) {
        ShowInfoMessage(figuresError);
        return;
    }
    // When the guard does not start, the function returns without touching anything; the guard
    // lives until the function ends.
    RunGuard run;
    if (!run.started())
        return;
    m_running = true;
    // Resets m_running on every return path. The closing guard below is declared later, so it runs
    // first, while m_running is still true.
    const auto notRunning = qScopeGuard([this] { m_running = false; });
    const QString productId = ReviewProductId(link);

    StatusLabel2->setText(QStringLiteral("Extracting reviews data"));
    // Lets the status text paint, and pending clicks such as Stop be handled, before the blocking
    // fetch.
    QCoreApplication::processEvents();
    QString error;
    // The probe asks for page 1 with an empty second argument, where the page loop passes "US";
    // only its parsed page data is used further.
    const QString probeAnswer = MyGetContentsSecure(ReviewServiceUrl(productId, QString(), 1), &error);
    const ReviewPage probe = ParseReviewPage(probeAnswer);
    // A failed probe is reported only when no stop was asked; with a stop it falls through to the
    // quiet end below.
    if (!probe.hasData && myabort != 1) {
        const QString said = ReviewProbeFailureText(ReviewAnswerFailure(probeAnswer, error, probe));
        StatusLabel2->setText(said);
        ShowInfoMessage(said);
        return;
    }
    // A stop asked for while the probe was on its way (Stop, the window or the program closed)
    // ends the run before it touches the grid.
    if (myabort == 1) {
        StatusLabel2->setText(ReviewRunDoneText(0, 0, QString()));
        return;
    }
    // The number of pages comes from the Max reviews text and the probe's totalPage.
    const int pages = ReviewPagesToRead(MaxReviewsCB->currentText(), probe.totalPage);

    ProgressLayout->show();
    // The bar starts at 0, and the loop sets it to each page number it reads; the maximum is at
    // least 1.
    ProgressBar1->setRange(0, qMax(pages - 1, 1));
    ProgressBar1->setValue(0);
    // Disables the link row, the controls under the charts and the file button, which keeps the
    // edits that the run reads from changing.
    SetControls(QStringLiteral("disable"));
    int pagesAsked = 0;
    int pagesNotRead = 0;
    QString why;
    // Runs on every exit from here on, whether the run finished, stopped or failed; the counters
    // it reads are declared before it, so they outlive it.
    const auto closing = qScopeGuard([this, &pagesAsked, &pagesNotRead, &why] {
        SetCountriesComboBox();
        // Pages that failed are said in the status; an empty grid then is no "empty table".
        if (pagesNotRead == 0 || !isGridEmpty(*m_grid))
            MakeChart();
        // Gets the number of pages not read, the number of pages asked and the first failure's
        // text.
        StatusLabel2->setText(ReviewRunDoneText(pagesNotRead, pagesAsked, why));
        ProgressLayout->hide();
        SetControls(QStringLiteral("enable"));
    });

    // When no product page is needed, the figures in the edits are used as they are.
    bool figuresKnown = true;
    if (ReviewRunNeedsProductPage(productId, productNumber, PriceEdit->text(), ReviewsEdit->text(),
                                  OrdersEdit->text()))
        figuresKnown = readProductFigures(productId);
    // Without the figures the automatic rate would be made up: the chosen one stays.
    if (AutoPercentCB->isChecked() && figuresKnown)
        RateNB->setValue(ClampReviewRate(AutomaticReviewRate(ReviewsEdit->text(), OrdersEdit->text())));
    // The grid is reset only after the probe and the figures, so a run that ends before this point
    // leaves the previous data in place.
    SetReviewGrid();
    ReviewChart->clearPoints();
    CountryChart->clearPoints();

    // Ends after the last page or as soon as myabort is 1, which this function checks but never
    // clears.
    for (int page = 1; page <= pages && myabort != 1; ++page) {
        StatusLabel2->setText(QStringLiteral("page ") + QString::number(page) + QStringLiteral(" of ") +
                              QString::number(pages));
        const QString answer =
            MyGetContentsSecure(ReviewServiceUrl(productId, QStringLiteral("US"), page), &error);
        const ReviewPage read = ParseReviewPage(answer);
        // Counts every page asked, whether it was read or failed.
        ++pagesAsked;
        const QString failure = ReviewAnswerFailure(answer, error, read);
        if (!failure.isEmpty() && myabort == 1)
            break; // a stop cuts the page short: no failure of the page
        if (!failure.isEmpty()) {
            // A failed page adds no rows; it is counted and said once, and the next page is read.
            if (pagesNotRead++ == 0)
                why = failure;
        } else {
            // Appending changes the grid, which updates the item count through the changed signal.
            AppendReviews(*m_grid, read.reviews);
        }
        ProgressBar1->setValue(page);
    }
}

// Returns false when the reader is missing or aborted, or when the page had no product; otherwise
// fills the edits and returns true. For the same product only empty edits are filled, so typed
// figures stay: with "12.50" typed as price and the reviews edit empty, only the reviews and
// orders come from the page. For another product all three are replaced.
bool TReviewAnalyzerForm::readProductFigures(const QString& productId)
{
    const bool sameProduct = productId == productNumber;
    StatusLabel2->setText(QStringLiteral("Extracting product data"));
    // Lets the status text paint before the product page is loaded.
    QCoreApplication::processEvents();
    ProductFieldList fields;
    const ItemPageOutcome outcome =
        m_readProductPage ? m_readProductPage(productId, fields) : ItemPageOutcome::Aborted;
    if (outcome == ItemPageOutcome::Aborted)
        return false;
    const QList<QLineEdit*> figureEdits = {PriceEdit, ReviewsEdit, OrdersEdit};
    if (ItemPageGaveNoProduct(outcome)) {
        // A page without the product gives no figure: a "0" would be read as one. Another
        // product's figures go, so that nothing is estimated from them.
        ShowInfoMessage(ItemPageFailureText(outcome));
        if (!sameProduct) {
            for (QLineEdit* edit : figureEdits)
                edit->clear();
        }
        return false;
    }
    const ProductFigures figures = ProductFiguresFromFields(fields);
    const QList<QPair<QLineEdit*, QString>> edits = {
        {PriceEdit, figures.price}, {ReviewsEdit, figures.reviews}, {OrdersEdit, figures.orders}};
    for (const auto& [edit, value] : edits) {
        if (!sameProduct || TrimLowAscii(edit->text()).isEmpty())
            edit->setText(value);
    }
    return true;
}

void TReviewAnalyzerForm::StopBtnClick()
{
    // Sets the shared flag that the probe check and the page loop read; processing events lets the
    // running loop's pending work go on.
    myabort = 1;
    QCoreApplication::processEvents();
}

void TReviewAnalyzerForm::SetControls(const QString& ctype)
{
    // Any text other than "disable" enables the panels.
    const bool enabled = ctype != QLatin1String("disable");
    for (QWidget* panel : {Layout1, Layout6, Layout5})
        panel->setEnabled(enabled);
}

void TReviewAnalyzerForm::SetReviewGrid()
{
    ::SetReviewGrid(*m_grid);
}

void TReviewAnalyzerForm::fitReviewColumns()
{
    // Country names and feedback are longer than their designed widths: never cut them shorter.
    if (!ReviewGrid)
        return;
    ReviewGrid->fitColumn(GetColIndex(*m_grid, QStringLiteral("Country")), 60);
    ReviewGrid->fitColumn(GetColIndex(*m_grid, QStringLiteral("Feedback")), 300);
}

void TReviewAnalyzerForm::updateItemCount()
{
    fitReviewColumns();
    // ReviewCount gives the number shown as Total Items.
    const int count = ReviewCount(*m_grid);
    StatusLabel1->setText(QStringLiteral("Total Items: ") + QString::number(count));
    // An empty grid also clears the run and chart messages, so they don't outlive the data they
    // describe.
    if (count == 0) {
        StatusLabel2->clear();
        StatusLabel3->clear();
    }
}

// ---- Buttons and files ----------------------------------------------------------------------------

void TReviewAnalyzerForm::ViewBtnClick()
{
    // The same check as GoBtnClick, shown as a warning; a valid link is opened with ShowWebpage.
    const QString link = TrimLowAscii(UrlEdit->text());
    if (link.isEmpty() || !LowerAscii(link).contains(QLatin1String("http"))) {
        ShowWarningMessage(QStringLiteral("Enter a valid AliExpress product link. Example: ") +
                           ReviewExampleLink());
        return;
    }
    ShowWebpage(link);
}

void TReviewAnalyzerForm::ClearBtnClick()
{
    if (!ConfirmMessage(QStringLiteral("Clear all data and charts?")))
        return;
    // Resets the grid, which refreshes the count through the changed signal, and empties both
    // charts and the country picker, so MakeChart would then use "All".
    SetReviewGrid();
    ReviewChart->clearChart();
    CountryChart->clearChart();
    StatusLabel1->clear();
    StatusLabel2->clear();
    StatusLabel3->clear();
    CountryCB->clear();
    for (QLineEdit* edit : {PriceEdit, ReviewsEdit, OrdersEdit, UrlEdit})
        edit->clear();
    updateItemCount(); // the empty grid's count, as its next paint would show it
}

void TReviewAnalyzerForm::KSBrowserBtnClick()
{
    // Brings up the shared scrape browser window, when there is one.
    if (!ScrapeBrowserForm)
        return;
    ScrapeBrowserForm->show();
    ScrapeBrowserForm->raise();
}

void TReviewAnalyzerForm::FileBtnClick()
{
    // Opens the menu just below the button's bottom-left corner.
    FilePopup->popup(FileBtn->mapToGlobal(FileBtn->rect().bottomLeft()));
}

void TReviewAnalyzerForm::ChartFileBtnClick()
{
    ChartFilePopup->popup(ChartFileBtn->mapToGlobal(ChartFileBtn->rect().bottomLeft()));
}

void TReviewAnalyzerForm::SaveProjectFileMIClick()
{
    const QString chosen = DialogProvider::instance().saveFileName(
        QStringLiteral("Save Review Data"), WorkingDir, kDataFilter, QStringLiteral("review-data.plrd"));
    if (chosen.isEmpty())
        return;
    // ForceExtension gives the chosen name the .plrd extension. The file holds the grid and the
    // price text; WorkingDir changes only after a successful save.
    const QString name = ForceExtension(chosen, QStringLiteral("plrd"));
    const QString error = SaveReviewDataFile(*m_grid, PriceEdit->text(), name);
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    rememberFolder(name);
}

void TReviewAnalyzerForm::LoadProjectFileMIClick()
{
    const QString chosen =
        DialogProvider::instance().openFileName(QStringLiteral("Load Review Data"), WorkingDir, kDataFilter);
    if (chosen.isEmpty())
        return;
    // On an error the edits and charts stay as they were. Only the price comes from the file; the
    // reviews and orders edits keep their text.
    const ReviewDataLoad load = LoadReviewDataFile(*m_grid, chosen);
    if (!load.error.isEmpty()) {
        ShowErrorMessage(load.error);
        return;
    }
    PriceEdit->setText(load.price);
    SetCountriesComboBox();
    MakeChart();
    rememberFolder(chosen);
    // An incomplete file is still shown and charted, and the warning follows.
    if (load.incomplete)
        ShowWarningMessage(IncompleteLoadMessage(QStringLiteral("review data file"), chosen));
}

void TReviewAnalyzerForm::SaveMIClick(QAction* item)
{
    // The format is chosen from the action's text: "Save to CSV" gives CSV, any other text gives
    // TXT.
    const bool csv = item->text().contains(QLatin1String("CSV"));
    const QString ext = csv ? QStringLiteral("csv") : QStringLiteral("txt");
    const QString chosen = DialogProvider::instance().saveFileName(QStringLiteral("Save Reviews"), WorkingDir,
                                                                   csv ? kCsvFilter : kTxtFilter,
                                                                   QStringLiteral("reviews.") + ext);
    if (chosen.isEmpty())
        return;
    const QString name = ForceExtension(chosen, ext);
    const QString error = SaveFile::write(name, csv ? ReviewCsvBytes(*m_grid) : ReviewTextBytes(*m_grid));
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    rememberFolder(name);
}

void TReviewAnalyzerForm::SaveChartImageMIClick(QAction* item)
{
    const int tab = ChartTabs->currentIndex();
    // Only the two chart tabs can be saved; the settings tab, index 2, gets a message instead.
    if (tab != 0 && tab != 1) {
        ShowInfoMessage(QStringLiteral("You must select the chart you want to save"));
        return;
    }
    const bool png = item->text().contains(QLatin1String("PNG"));
    const QString ext = png ? QStringLiteral("png") : QStringLiteral("jpg");
    const QString base = tab == 0 ? QStringLiteral("chart-by-date.") : QStringLiteral("chart-by-country.");
    const QString chosen = DialogProvider::instance().saveFileName(QStringLiteral("Save Chart"), WorkingDir,
                                                                   png ? kPngFilter : kJpgFilter, base + ext);
    if (chosen.isEmpty())
        return;
    const QString name = ForceExtension(chosen, ext);
    // On the date tab the pickers are hidden while the image is saved and shown again afterwards,
    // whether the save worked or not.
    QWidget* const pickers[] = {CountryCB, CountryLabel, PeriodCB, PeriodLabel};
    if (tab == 0) {
        for (QWidget* w : pickers)
            w->hide();
    }
    const QString error = (tab == 0 ? ReviewChart : CountryChart)->saveImage(name, png ? "PNG" : "JPG");
    if (tab == 0) {
        for (QWidget* w : pickers)
            w->show();
    }
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    rememberFolder(name);
}

// ---- Charts ---------------------------------------------------------------------------------------

double TReviewAnalyzerForm::rate() const
{
    return RateNB->value();
}

double TReviewAnalyzerForm::price() const
{
    // An empty or unreadable price gives 0.
    return TextToNumberDef(TrimLowAscii(PriceEdit->text()), 0);
}

void TReviewAnalyzerForm::SetCountriesComboBox()
{
    const QStringList items = CountryPickerItems(*m_grid);
    // An empty list leaves the picker and its current choice as they are.
    if (items.isEmpty())
        return;
    CountryCB->clear();
    CountryCB->addItems(items);
    CountryCB->setCurrentIndex(0);
}

void TReviewAnalyzerForm::MakeChart()
{
    // Also runs after each run whose pages were all read, so an empty result shows this warning.
    if (isGridEmpty(*m_grid)) {
        ShowWarningMessage(QStringLiteral("The data table is empty"));
        return;
    }
    // Index 0 means days; any other index, including -1 for no choice, means months.
    const ReviewPeriod period = PeriodCB->currentIndex() == 0 ? ReviewPeriod::Day : ReviewPeriod::Month;
    // The index is clamped to 0..2, so a picker with nothing chosen (-1) draws reviews.
    const auto type = ReviewDataType(qBound(0, TypeCB->currentIndex(), 2));
    const QString country =
        CountryCB->currentText().isEmpty() ? QStringLiteral("All") : CountryCB->currentText();
    // A chart whose data is not marked drawn keeps the points and titles it had.
    const auto draw = [](ReviewChartView* view, const ReviewChartData& chartData) {
        if (!chartData.drawn)
            return;
        QStringList labels;
        QList<double> values;
        for (const ReviewChartPoint& p : chartData.points) {
            labels.append(p.label);
            values.append(p.value);
        }
        view->setPoints(labels, values, chartData.highest);
        view->setTitle(chartData.title);
        view->setYTitle(chartData.axisTitle);
    };
    const ReviewChartData dates = BuildDateChart(*m_grid, period, country, type, rate(), price());
    draw(ReviewChart, dates);
    draw(CountryChart, BuildCountryChart(*m_grid, type, rate(), price()));
    // Only the date chart counts skipped reviews; the message stays until a mouse move, a
    // crosshair readout or an empty grid clears it.
    if (dates.skipped > 0)
        StatusLabel3->setText(QString::number(dates.skipped) +
                              QStringLiteral(" review(s) without a readable date are not in the chart"));
}

void TReviewAnalyzerForm::ResetChart(ReviewChartView* chart)
{
    // Does nothing when there is no chart, as when the context menu hasn't recorded one.
    if (chart)
        chart->resetRange();
}

void TReviewAnalyzerForm::ResetChartMIClick()
{
    // Resets the chart the context menu was last opened on.
    ResetChart(m_popupChart);
}

void TReviewAnalyzerForm::ReviewChartDblClick()
{
    if (DoubleClickCB->isChecked())
        ResetChart(ReviewChart);
}

void TReviewAnalyzerForm::CountryChartDblClick()
{
    if (DoubleClickCB->isChecked())
        ResetChart(CountryChart);
}

void TReviewAnalyzerForm::ReviewChartMouseMove()
{
    // Clears the last readout; a crosshair move then writes the new one.
    StatusLabel3->clear();
}

void TReviewAnalyzerForm::CountryChartMouseMove()
{
    StatusLabel3->clear();
}

void TReviewAnalyzerForm::CountryCBClosePopup()
{
    // Redraws whenever the popup closes, even when the choice did not change.
    MakeChart();
}

void TReviewAnalyzerForm::PeriodCBClosePopup()
{
    MakeChart();
}

void TReviewAnalyzerForm::TypeCBClosePopup()
{
    MakeChart();
}

void TReviewAnalyzerForm::ChartPopupPopup(ReviewChartView* chart)
{
    m_popupChart = chart;
    // The period items make sense only for the date chart, so they are hidden when the menu was
    // opened on the country chart.
    const bool periods = !chart || chart->objectName() != QLatin1String("CountryChart");
    for (QAction* item : {MenuItem7, DaysMI, MonthsMI})
        item->setVisible(periods);
}

void TReviewAnalyzerForm::ChangeDataTypeMIClick(QAction* item)
{
    const QString text = item->text();
    // Matches a lower-case word in the action's text: "Change to estimated sales" gives index 1,
    // Estimated Orders.
    if (text.contains(QLatin1String("reviews")))
        TypeCB->setCurrentIndex(0);
    else if (text.contains(QLatin1String("sales")))
        TypeCB->setCurrentIndex(1);
    else if (text.contains(QLatin1String("revenue")))
        TypeCB->setCurrentIndex(2);
    MakeChart();
}

void TReviewAnalyzerForm::PeriodMIClick(QAction* item)
{
    const QString text = item->text();
    // "Change period to days" gives index 0 and "Change period to months" gives index 1, as in
    // PeriodCB.
    if (text.contains(QLatin1String("days")))
        PeriodCB->setCurrentIndex(0);
    else if (text.contains(QLatin1String("months")))
        PeriodCB->setCurrentIndex(1);
    MakeChart();
}

void TReviewAnalyzerForm::ReviewChartGetSerieYAxisCrosshairText(double y)
{
    // The crosshair's y value is turned into text for the chosen data type, the current rate and
    // the price.
    const auto type = ReviewDataType(qBound(0, TypeCB->currentIndex(), 2));
    StatusLabel3->setText(CrosshairText(CrosshairReadout(y, type, rate(), price())));
}

void TReviewAnalyzerForm::CountryChartGetSerieYAxisCrosshairText(double y)
{
    ReviewChartGetSerieYAxisCrosshairText(y); // both charts read the same
}

// ---- Layout ---------------------------------------------------------------------------------------

bool TReviewAnalyzerForm::eventFilter(QObject* watched, QEvent* event)
{
    // The queued call runs after this resize has been handled; the event itself passes on
    // unchanged.
    if (watched == Layout4 && event->type() == QEvent::Resize) {
        // After the splitter has finished placing both panels.
        QMetaObject::invokeMethod(this, &TReviewAnalyzerForm::Layout4Resized, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void TReviewAnalyzerForm::Layout4Resized()
{
    // Two cases: a grid panel narrower than 265 is widened to 265, and a chart panel at or below
    // 462 leaves the grid the dialog width minus 480. With a 900-wide dialog and a 500-wide grid
    // panel beside a 400-wide chart panel, the grid gets 420.
    int grid = -1;
    if (Layout4->width() < kGridPanelMin)
        grid = kGridPanelMin;
    else if (Layout3->width() <= kChartPanelNarrow)
        grid = width() - kChartPanelRoom;
    // Nothing to do when neither case applies, or the grid panel already has the wanted width.
    if (grid < 0 || grid == Layout4->width())
        return;
    // The chart panel gets what the handle and the grid leave, never less than 0.
    const int total = m_splitter->width() - m_splitter->handleWidth();
    m_splitter->setSizes({grid, std::max(0, total - grid)});
}
