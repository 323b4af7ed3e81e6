// The main window's frame: toolbar, tab control, status bar, and the controls that float over them.
#include "ui/main/MainFrm.h"

#include "platform/gui/BusyIndicator.h"
#include "platform/gui/CheckGroupPicker.h"
#include "platform/gui/ElidedLabel.h"
#include "ui/common/FormBuilder.h"
#include "ui/shell/WelcomeTab.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The toolbar height also fixes HelpBtn2's height and the vertical offset of the floating
// controls.
constexpr int kToolbarHeight = 50;
// The floating controls are centred vertically on a strip of this height just below the toolbar.
constexpr int kTabHeight = 35;
constexpr int kStatusBarHeight = 22;
// This is the bar's widest size; placeFloatingControls shortens it when the tab captions reach
// further right.
constexpr int kProgressBarWidth = 256;

QToolButton* speedButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // The 50-pixel size matches kToolbarHeight, so every speed button fills the toolbar's height.
    b->setFixedSize(50, 50);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(26, 26));
    b->setAutoRaise(true);
    b->setToolTip(hint);
    return b;
}
} // namespace

void TMainForm::buildLayout()
{
    // Toolbar, tabs and status bar are stacked top to bottom in this column. The floating controls
    // are placed last, once the tab bar holds all its tabs and ToolBar1 exists.
    auto* central = FormBuilder::panel(this, "MainLayout");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    buildToolbar();
    column->addWidget(ToolBar1);

    MainTabControl = new QTabWidget(central);
    MainTabControl->setObjectName(QStringLiteral("MainTabControl"));
    MainTabControl->setDocumentMode(true);
    MainTabControl->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { height: %1px; padding: 0 16px; }").arg(kTabHeight));
    // Stretch 1 gives the tab control all the height left over by the fixed-height toolbar and
    // status bar.
    column->addWidget(MainTabControl, 1);
    buildTabs();
    // The search boxes under the grids keep room for a phrase; the column pickers beside them take
    // what is left instead of the width of their whole summary, which would squeeze the tab's panels.
    for (QLineEdit* box : {TabItem2->InstantSearchEdit, TabItem4->KSInstantSearchEdit,
                           TabItem3->FavsInstantSearchEdit, TabItem1->KGInstantSearchEdit})
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 24);
    // Widths follow the font: with a 7-pixel average character, the search boxes get at least 168
    // pixels and the pickers at least 112.
    for (CheckGroupPicker* picker : {TabItem2->BSColsCCBX, TabItem4->KSColsCCBX, TabItem3->FavsColsCCBX})
        picker->setMinimumWidth(picker->fontMetrics().averageCharWidth() * 16);

    // At the window's minimum width the button rows under the grids and of the Manual Input panel
    // lack room for the style's 80-pixel buttons.
    for (QWidget* row : {TabItem1->KGBottomLayout, TabItem2->BSBottomLayout, TabItem4->KSBottomLayout,
                         TabItem3->FavsBottomLayout, TabItem4->ManualTab})
        FormBuilder::shrinkButtonsToCaptions(row);

    buildStatusBar();
    column->addWidget(StatusBar1);

    // Over the tab strip, at the right just below the toolbar.
    ProgressBar1 = new QProgressBar(central);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // An 18-pixel bar centred on the 35-pixel strip sits (35 - 18) / 2 = 8 pixels below the
    // toolbar.
    ProgressBar1->setFixedSize(kProgressBarWidth, 18);
    ProgressBar1->setTextVisible(false);
    MyIndicator = new BusyIndicator(central);
    MyIndicator->setObjectName(QStringLiteral("MyIndicator"));
    MyIndicator->setFixedSize(38, 30);
    // The indicator starts hidden and is shown only while a run is busy.
    MyIndicator->hide();

    buildHiddenHelpers();
    placeFloatingControls();
}

void TMainForm::buildToolbar()
{
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kToolbarHeight);
    ToolBar1->setStyleSheet(
        QStringLiteral("#ToolBar1 { background: palette(window); border-bottom: 1px solid "
                       "palette(mid); }"));
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);

    // The double ampersand of the hints stands for one shown ampersand; tool tips show text as is.
    CloseBtn =
        speedButton(ToolBar1, "CloseBtn", QStyle::SP_DialogCloseButton, QStringLiteral("Close the software"));
    InfoBtn = speedButton(ToolBar1, "InfoBtn", QStyle::SP_MessageBoxInformation,
                          QStringLiteral("Software information & Settings"));
    HelpBtn = speedButton(ToolBar1, "HelpBtn", QStyle::SP_DialogHelpButton,
                          QStringLiteral("Help videos & support"));
    MessagesBtn = speedButton(ToolBar1, "MessagesBtn", QStyle::SP_FileDialogContentsView,
                              QStringLiteral("Software information & Settings"));
    ToolsBtn = speedButton(ToolBar1, "ToolsBtn", QStyle::SP_FileDialogDetailedView, QStringLiteral("Tools"));
    AbortBtn = speedButton(ToolBar1, "AbortBtn", QStyle::SP_BrowserStop, QStringLiteral("Stop extraction"));
    // AbortBtn starts disabled, so stopping is unavailable until something enables it.
    AbortBtn->setEnabled(false);
    for (QToolButton* b : {CloseBtn, InfoBtn, HelpBtn, MessagesBtn, ToolsBtn, AbortBtn})
        row->addWidget(b);
    // The stretch pushes HelpBtn2 to the toolbar's right edge.
    row->addStretch(1);

    HelpBtn2 = new QToolButton(ToolBar1);
    HelpBtn2->setObjectName(QStringLiteral("HelpBtn2"));
    HelpBtn2->setText(QStringLiteral("Help"));
    HelpBtn2->setAutoRaise(true);
    HelpBtn2->setFixedHeight(kToolbarHeight);
    HelpBtn2->setMinimumWidth(60);
    row->addWidget(HelpBtn2);

    // The unread-messages badge sits over the messages button's top-right corner.
    TMSFMXBadge1 = new QToolButton(ToolBar1);
    TMSFMXBadge1->setObjectName(QStringLiteral("TMSFMXBadge1"));
    TMSFMXBadge1->setFixedSize(20, 20);
    TMSFMXBadge1->setText(QStringLiteral("0"));
    TMSFMXBadge1->setStyleSheet(
        QStringLiteral("QToolButton { background: #d9382c; color: white; border: none; "
                       "border-radius: 10px; font-size: 9px; font-weight: bold; }"));
    TMSFMXBadge1->hide();
    // The window filters the messages button's events, and the badge is positioned against that
    // button.
    MessagesBtn->installEventFilter(this);
}

void TMainForm::buildStatusBar()
{
    StatusBar1 = new QFrame(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusBarHeight);
    StatusBar1->setStyleSheet(
        QStringLiteral("#StatusBar1 { background: #3b4046; } #StatusBar1 QLabel { color: white; }"));
    auto* row = new QHBoxLayout(StatusBar1);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    // All three labels share an 11-point Verdana font.
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(11);
    StatusLabel1 = FormBuilder::label(StatusBar1, "StatusLabel1", QString());
    StatusLabel2 = FormBuilder::named(new ElidedLabel(StatusBar1), "StatusLabel2");
    StatusLabel3 = FormBuilder::label(StatusBar1, "StatusLabel3", QString());
    for (QLabel* l : {StatusLabel1, static_cast<QLabel*>(StatusLabel2), StatusLabel3})
        l->setFont(font);
    // StatusLabel1 keeps a fixed width, and StatusLabel3 takes the row's stretch.
    StatusLabel1->setFixedWidth(250);
    // A run's last word ("There are no product links in the list") may need more than its 250;
    // what the window's width leaves no room for ends in "…", the whole text in the tooltip.
    StatusLabel2->setMinimumWidth(250);
    row->addWidget(StatusLabel1);
    row->addWidget(StatusLabel2);
    row->addWidget(StatusLabel3, 1);
}

void TMainForm::buildTabs()
{
    // The tab pointer is taken by reference, so the lambda assigns the member itself.
    auto addTab = [this](QWidget*& tab, const char* name, const QString& caption) {
        tab = FormBuilder::panel(MainTabControl, name);
        MainTabControl->addTab(tab, caption);
    };
    addTab(WelcomeTabItem, "WelcomeTabItem", QStringLiteral("Welcome News"));
    // The tabs are added in this order: Welcome 0, Keyword Generator 1, Best Sellers 2, Product
    // Search 3, Favorites 4. The handlers that switch tabs by index rely on it, and TabItem4 comes
    // before TabItem3.
    TabItem1 = new KeywordGeneratorTab(*this, MainTabControl);
    MainTabControl->addTab(TabItem1, QStringLiteral("Keyword Generator"));
    // These members point at the grids that the tabs own.
    KGGrid = TabItem1->KGGrid;
    TabItem2 = new BestSellersTab(*this, MainTabControl);
    MainTabControl->addTab(TabItem2, QStringLiteral("Best Sellers"));
    DataGrid = TabItem2->DataGrid;
    TabItem4 = new ProductSearchTab(*this, MainTabControl);
    MainTabControl->addTab(TabItem4, QStringLiteral("Product Search"));
    KSGrid = TabItem4->KSGrid;
    TabItem3 = new FavoritesTab(*this, MainTabControl);
    MainTabControl->addTab(TabItem3, QStringLiteral("Favorites"));
    FavsGrid = TabItem3->FavsGrid;

    // The maintainer's category download; start-up hides it so no control opens the tool.
    DownloadCategoriesBtn =
        FormBuilder::button(WelcomeTabItem, "DownloadCategoriesBtn", QStringLiteral("Category Download"));

    // The welcome view receives the Product Search tab's keyword sub-tab widget as well as the tab
    // control.
    WelcomeTab = new WelcomeTabView(MainTabControl, WelcomeTabItem, TabItem4->KeywordSearchTab, this);
}

void TMainForm::buildHiddenHelpers()
{
    // The helpers are children of the central widget and stay hidden, so they never appear in the
    // layout.
    CatsMemo = FormBuilder::memo(centralWidget(), "CatsMemo");
    CatsMemo->hide();
    ReportCodeMemo = FormBuilder::memo(centralWidget(), "ReportCodeMemo");
    ReportCodeMemo->hide();
    TempGrid = CreateResultGrid(centralWidget(), QStringLiteral("TempGrid"), 1);
    TempGrid->hide();
}

void TMainForm::buildTimers()
{
    // The timers are parented to the window and only configured here; none is started.
    auto timer = [this](const char* name, int interval, bool singleShot) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        t->setSingleShot(singleShot);
        return t;
    };
    // HintTimer repeats every 3000 ms, while LoadFiltersTimer fires once, 300 ms after it is
    // started.
    HintTimer = timer("HintTimer", 3000, false);
    SortTimer = timer("SortTimer", 2000, false);
    LoadFiltersTimer = timer("LoadFiltersTimer", 300, true);
    BrowserTimer = timer("BrowserTimer", 1000, false);
    DCheckTimer = timer("DCheckTimer", 1000, false);
    BrowserScrapeTimer = timer("BrowserScrapeTimer", 1500, false); // nothing enables it
    connect(BrowserScrapeTimer, &QTimer::timeout, this, &TMainForm::BrowserScrapeTimerTimer);
}

void TMainForm::placeFloatingControls()
{
    // The method returns early until these three exist; buildLayout creates all of them before
    // calling it.
    if (!ProgressBar1 || !MyIndicator || !MainTabControl)
        return;
    const int right = centralWidget()->width() - 6;
    const int stripTop = ToolBar1->height();
    // Example: with a central width of 1000, right is 994, so the 38-by-30 indicator sits at x 956
    // and y 50 + (35 - 30) / 2 = 52.
    MyIndicator->move(right - MyIndicator->width(), stripTop + (kTabHeight - MyIndicator->height()) / 2);
    // The bar keeps clear of the tabs: where their captions reach further, it is shortened.
    const QTabBar* tabs = MainTabControl->tabBar();
    // This is the last tab's right edge, mapped into central-widget coordinates, plus an 8-pixel
    // gap.
    const int tabsRight =
        tabs->mapTo(centralWidget(), QPoint(tabs->tabRect(tabs->count() - 1).right(), 0)).x() + 8;
    const int barRight = MyIndicator->x() - 8;
    // Example: barRight is 956 - 8 = 948, so the left edge is normally 692. With tabsRight at 750
    // the width becomes 198. It never drops below 40, so tabs reaching 930 leave a 40-wide bar
    // starting at 908.
    const int barLeft = qMax(barRight - kProgressBarWidth, tabsRight);
    ProgressBar1->setFixedWidth(qMax(barRight - barLeft, 40));
    ProgressBar1->move(barRight - ProgressBar1->width(),
                       stripTop + (kTabHeight - ProgressBar1->height()) / 2);
    // Raising keeps both controls above the tab widget, which was created earlier in the same
    // parent.
    ProgressBar1->raise();
    MyIndicator->raise();
    if (TMSFMXBadge1 && MessagesBtn) {
        const QRect b = MessagesBtn->geometry();
        // Geometry is in ToolBar1 coordinates, the badge's own parent. The badge ends 4 pixels
        // past the button's right edge and sits 2 pixels below its top.
        TMSFMXBadge1->move(b.right() - TMSFMXBadge1->width() + 4, b.top() + 2);
        TMSFMXBadge1->raise();
    }
}
