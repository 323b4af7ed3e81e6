// The toolbar's buttons and the pop-up menus that open below their buttons.
#include "ui/main/MainFrm.h"

#include "base/desktop/DesktopHelpers.h"
#include "base/settings/Folders.h"
#include "maker/MessageBadges.h"
#include "platform/gui/CheckGroupPicker.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/messages/TessaryMessagesFrm.h"
#include "ui/shell/AboutFrm.h"
#include "ui/tools/ToolsMenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
QMenu* popupMenu(QWidget* owner, const char* name)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* item(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Rebuilds menu's top level in `order` (missing entries skipped); whatever else it held follows.
void orderMenu(QMenu* menu, const QList<QAction*>& order)
{
    QList<QAction*> rest = menu->actions();
    for (QAction* a : order) {
        if (a)
            rest.removeAll(a);
    }
    for (QAction* a : menu->actions())
        menu->removeAction(a);
    for (QAction* a : order) {
        if (a)
            menu->addAction(a);
    }
    menu->addActions(rest);
}

QAction* menuAction(QMenu* menu)
{
    return menu ? menu->menuAction() : nullptr;
}
} // namespace

void TMainForm::orderGridPopups()
{
    if (GridPopup) {
        orderMenu(GridPopup,
                  {ProductDetailsMI, ExtractProductHistoryMI, SendToFavoritesMI, MoveSelectedFavsToGroupMI,
                   CopySelectedFavsToGroupMI, SendToKGToolMI, menuAction(GridChecksMenu),
                   menuAction(GridCopyMenu), menuAction(MoreDataSubMenu), menuAction(GridExportMenu),
                   menuAction(GridFiltersMenu), menuAction(SearchWebMenu), ChangeMarkupMI,
                   GridPopup->findChild<QAction*>(QStringLiteral("AutoFitColWidthsMI")),
                   GridPopup->findChild<QAction*>(QStringLiteral("ResetColWidthsMI")),
                   menuAction(GridDeleteMenu)});
    }
    if (KGGridPopup) {
        orderMenu(KGGridPopup, {KG_SendToKeywordToolMI, KG_SendToBingKeywordToolMI, menuAction(KGChecksMenu),
                                menuAction(KGFiltersMenu),
                                menuAction(KGGridPopup->findChild<QMenu*>(QStringLiteral("KGGridCopyMenu"))),
                                menuAction(KGSearchMenu),
                                KGGridPopup->findChild<QAction*>(QStringLiteral("KG_AutoFitColWidthsMI")),
                                KGGridPopup->findChild<QAction*>(QStringLiteral("KG_ResetColWidthsMI")),
                                menuAction(KGDeleteMenu)});
    }
}

void TMainForm::buildGridPopupHeads()
{
    KGGridPopup = popupMenu(this, "KGGridPopup");
    QMenu* copyMenu = KGGridPopup->addMenu(QStringLiteral("Copy"));
    copyMenu->setObjectName(QStringLiteral("KGGridCopyMenu"));
    KG_CopySelectedKeywordsMI =
        item(copyMenu, "KG_CopySelectedKeywordsMI", QStringLiteral("Copy SELECTED keywords to clipboard"));
    KG_CopyAllKeywordsMI =
        item(copyMenu, "KG_CopyAllKeywordsMI", QStringLiteral("Copy ALL keywords to clipboard"));
    KG_SendToKeywordToolMI =
        item(KGGridPopup, "KG_SendToKeywordToolMI", QStringLiteral("Send to AliExpress keyword search tool"));
    KG_SendToBingKeywordToolMI =
        item(KGGridPopup, "KG_SendToBingKeywordToolMI", QStringLiteral("Send to Bing keyword search tool"));
    KGGrid->setPopupMenu(KGGridPopup);

    GridPopup = popupMenu(this, "GridPopup");
    SendToKGToolMI =
        item(GridPopup, "SendToKGToolMI", QStringLiteral("Send keywords to keyword generator tool"));
    for (ResultGrid* grid : {DataGrid, KSGrid, FavsGrid})
        grid->setPopupMenu(GridPopup);
}

void TMainForm::buildMenus()
{
    HelpPopup = popupMenu(this, "HelpPopup");
    HelpVideosMI = item(HelpPopup, "HelpVideosMI", QStringLiteral("Help Videos"));
    SoftwareUpdatesMI = item(HelpPopup, "SoftwareUpdatesMI", QStringLiteral("Download and Version Info"));
    HelpPopup->addSeparator();
    ShowBrowserMI = item(HelpPopup, "ShowBrowserMI", QStringLiteral("Show data extraction browser"));

    ToolsPopup = popupMenu(this, "ToolsPopup");
    ProductDetailsToolMI = item(ToolsPopup, "ProductDetailsToolMI", QStringLiteral("Product Details"));
    ProductSalesHistoryMI = item(ToolsPopup, "ProductSalesHistoryMI",
                                 QStringLiteral("Extract product reviews/sales estimation history"));
    ToolsPopup->addSeparator();
    DownloadToolMI =
        item(ToolsPopup, "DownloadToolMI", QStringLiteral("Download product(s) images and description"));
    ToolsPopup->addSeparator();
    ReviewsImportToolMI = item(ToolsPopup, "ReviewsImportToolMI",
                               QStringLiteral("Create Shopify product(s) reviews import file"));
    WooReviewsImportToolMI = item(ToolsPopup, "WooReviewsImportToolMI",
                                  QStringLiteral("Create WooCommerce product(s) reviews import file"));

    KGFilePopup = popupMenu(this, "KGFilePopup");
    KG_SaveProjectFileMI = item(KGFilePopup, "KG_SaveProjectFileMI", QStringLiteral("Save to project file"));
    MenuItem8 = item(KGFilePopup, "MenuItem8", QStringLiteral("Load project file"));
    KGFilePopup->addSeparator();
    KG_SaveCSVMI = item(KGFilePopup, "KG_SaveCSVMI", QStringLiteral("Save to CSV"));
    KG_SaveTXTMI = item(KGFilePopup, "KG_SaveTXTMI", QStringLiteral("Save to TXT"));
    KGFilePopup->addSeparator();
    KG_OpenWorkingMI = item(KGFilePopup, "KG_OpenWorkingMI", QStringLiteral("Open last working folder"));
    KG_OpenInstallMI = item(KGFilePopup, "KG_OpenInstallMI", QStringLiteral("Open install folder"));
    KG_OpenDataMI = item(KGFilePopup, "KG_OpenDataMI", QStringLiteral("Open data folder"));

    // The Best Sellers menu and the one Product Search and Favorites share hold the same items.
    auto productFileMenu = [](QMenu* menu, const char* prefix, QAction** save, QAction** load, QAction** csv,
                              QAction** txt, QAction** html, QAction** working, QAction** install,
                              QAction** openData) {
        auto name = [prefix](const char* rest) { return QByteArray(prefix) + rest; };
        *save = item(menu, name("_SaveProjectFileMI").constData(), QStringLiteral("Save to project file"));
        *load = item(menu, name("_LoadProjectFileMI").constData(), QStringLiteral("Load project file"));
        menu->addSeparator();
        *csv = item(menu, name("_SaveCSVMI").constData(), QStringLiteral("Save to CSV"));
        *txt = item(menu, name("_SaveTXTMI").constData(), QStringLiteral("Save to TXT"));
        *html =
            item(menu, name("_HTMLFileMI").constData(), QStringLiteral("Export to interactive HTML file"));
        menu->addSeparator();
        *working = item(menu, name("_OpenWorkingMI").constData(), QStringLiteral("Open last working folder"));
        *install = item(menu, name("_OpenInstallMI").constData(), QStringLiteral("Open install folder"));
        *openData = item(menu, name("_OpenDataMI").constData(), QStringLiteral("Open data folder"));
    };
    BSFilePopup = popupMenu(this, "BSFilePopup");
    productFileMenu(BSFilePopup, "BS", &BS_SaveProjectFileMI, &BS_LoadProjectFileMI, &BS_SaveCSVMI,
                    &BS_SaveTXTMI, &BS_HTMLFileMI, &BS_OpenWorkingMI, &BS_OpenInstallMI, &BS_OpenDataMI);
    KSFilePopup = popupMenu(this, "KSFilePopup");
    productFileMenu(KSFilePopup, "KS", &KS_SaveProjectFileMI, &KS_LoadProjectFileMI, &KS_SaveCSVMI,
                    &KS_SaveTXTMI, &KS_HTMLFileMI, &KS_OpenWorkingMI, &KS_OpenInstallMI, &KS_OpenDataMI);

    ManualFilePopup = popupMenu(this, "ManualFilePopup");
    SaveLinksToTXTMI =
        item(ManualFilePopup, "SaveLinksToTXTMI", QStringLiteral("Save product links to TXT file"));
    ImportLinksFromTXTMI =
        item(ManualFilePopup, "ImportLinksFromTXTMI", QStringLiteral("Import product links from TXT file"));
    ImportLinksFromProjectFileMI = item(ManualFilePopup, "ImportLinksFromProjectFileMI",
                                        QStringLiteral("Import product links from project file"));
    ManualFilePopup->addSeparator();
    MenuItem63 = item(ManualFilePopup, "MenuItem63", QStringLiteral("Open last working folder"));
    MenuItem64 = item(ManualFilePopup, "MenuItem64", QStringLiteral("Open install folder"));
}

void TMainForm::bindHandlers()
{
    connect(CloseBtn, &QToolButton::clicked, this, &TMainForm::CloseBtnClick);
    connect(InfoBtn, &QToolButton::clicked, this, &TMainForm::InfoBtnClick);
    connect(HelpBtn, &QToolButton::clicked, this, &TMainForm::HelpBtnClick);
    connect(MessagesBtn, &QToolButton::clicked, this, &TMainForm::MessagesBtnClick);
    connect(TMSFMXBadge1, &QToolButton::clicked, this, &TMainForm::TMSFMXBadge1Click);
    connect(ToolsBtn, &QToolButton::clicked, this, &TMainForm::ToolsBtnClick);
    connect(AbortBtn, &QToolButton::clicked, this, &TMainForm::AbortBtnClick);
    AbortBtn->installEventFilter(this);
    connect(HelpBtn2, &QToolButton::clicked, this, &TMainForm::HelpBtn2Click);

    connect(HelpVideosMI, &QAction::triggered, this, &TMainForm::HelpVideosMIClick);
    connect(SoftwareUpdatesMI, &QAction::triggered, this, &TMainForm::SoftwareUpdatesMIClick);
    connect(ProductDetailsToolMI, &QAction::triggered, this, &ProductDetailsToolMIClick);
    connect(ProductSalesHistoryMI, &QAction::triggered, this, &ProductSalesHistoryMIClick);
    connect(DownloadToolMI, &QAction::triggered, this, &DownloadToolMIClick);
    connect(ReviewsImportToolMI, &QAction::triggered, this, &ReviewsImportToolMIClick);
    connect(WooReviewsImportToolMI, &QAction::triggered, this, &WooReviewsImportToolMIClick);
    connect(ShowBrowserMI, &QAction::triggered, this, &TMainForm::ShowScrapeBrowser);
    for (QAction* a : {KG_OpenWorkingMI, BS_OpenWorkingMI, KS_OpenWorkingMI})
        connect(a, &QAction::triggered, this, &TMainForm::OpenWorkingDir);
    for (QAction* a : {KG_OpenInstallMI, BS_OpenInstallMI, KS_OpenInstallMI})
        connect(a, &QAction::triggered, this, &TMainForm::OpenInstallFolderClick);
    for (QAction* a : {KG_OpenDataMI, BS_OpenDataMI, KS_OpenDataMI})
        connect(a, &QAction::triggered, this, &TMainForm::OpenDataFolderClick);

    // The badge shows what the messages window counts.
    const MessageBadges& badges = MessageBadges::instance();
    TMSFMXBadge1->setText(badges.text());
    TMSFMXBadge1->setVisible(badges.isVisible());
    connect(&badges, &MessageBadges::changed, this, [this](const QString& text, bool visible) {
        TMSFMXBadge1->setText(text);
        TMSFMXBadge1->setVisible(visible);
    });

    connect(HintTimer, &QTimer::timeout, this, &TMainForm::HintTimerTimer);
    connect(BrowserTimer, &QTimer::timeout, this, &TMainForm::BrowserTimerTimer);
    connect(DCheckTimer, &QTimer::timeout, this, &TMainForm::DCheckTimerTimer);
}

QPoint TMainForm::MenuPopupPoint(const QWidget* button)
{
    return button->mapToGlobal(QPoint(0, button->height()));
}

void TMainForm::ShowScrapeBrowser()
{
    if (ScrapeBrowserForm)
        ScrapeBrowserForm->ShowAndBringToFront();
}

void TMainForm::InfoBtnClick()
{
    if (AboutForm)
        AboutForm->exec();
}

void TMainForm::MessagesBtnClick()
{
    if (TessaryMessagesForm)
        TessaryMessagesForm->exec();
}

void TMainForm::TMSFMXBadge1Click()
{
    MessagesBtnClick();
}

void TMainForm::HelpBtnClick()
{
    HelpPopup->popup(MenuPopupPoint(HelpBtn));
}

void TMainForm::HelpBtn2Click()
{
    HelpPopup->popup(MenuPopupPoint(HelpBtn2));
}

void TMainForm::ToolsBtnClick()
{
    ToolsPopup->popup(MenuPopupPoint(ToolsBtn));
}

void TMainForm::OpenDataFolderClick()
{
    OpenDataFolder(DataDir);
}

void TMainForm::OpenInstallFolderClick()
{
    ShellOpen(CurDir);
}

void TMainForm::HintTimerTimer()
{
    HintTimer->stop();
    StatusLabel3->clear();
}

void TMainForm::BrowserTimerTimer()
{
    BrowserTimer->stop();
}
