// The toolbar's buttons and the pop-up menus below them.
#include "maker/MessageBadges.h"
#include "maker/RemoteData.h"
#include "maker/VersionCheck.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/MainFrm.h"
#include "ui/messages/TessaryMessagesFrm.h"
#include "ui/search/CatFrm.h"
#include "ui/shell/AboutFrm.h"

#include "support/DialogRecorder.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A menu's items as captions, "-" for a separator.
QStringList items(const QMenu* menu)
{
    // Separators are reported as "-" so that their positions are compared along with the captions.
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// The Best Sellers menu and the shared Product Search/Favorites file menu hold this same list.
const QStringList kProductFileItems = {QStringLiteral("Save to project file"),
                                       QStringLiteral("Load project file"),
                                       QStringLiteral("-"),
                                       QStringLiteral("Save to CSV"),
                                       QStringLiteral("Save to TXT"),
                                       QStringLiteral("Export to interactive HTML file"),
                                       QStringLiteral("-"),
                                       QStringLiteral("Open last working folder"),
                                       QStringLiteral("Open install folder"),
                                       QStringLiteral("Open data folder")};

// One case holds the menu's object name, its expected captions, and the buttons expected to open
// it.
struct MenuCase {
    const char* menu;
    QStringList captions;
    // The buttons that open it.
    QList<const char*> buttons;
};

// KSFilePopup is listed with two openers on different tabs, and HelpPopup with two toolbar
// buttons.
const QList<MenuCase> kMenus = {
    {"HelpPopup",
     {QStringLiteral("Help Videos"), QStringLiteral("Download and Version Info"), QStringLiteral("-"),
      QStringLiteral("Show data extraction browser")},
     {"HelpBtn", "HelpBtn2"}},
    {"ToolsPopup",
     {QStringLiteral("Product Details"), QStringLiteral("Extract product reviews/sales estimation history"),
      QStringLiteral("-"), QStringLiteral("Download product(s) images and description"), QStringLiteral("-"),
      QStringLiteral("Create Shopify product(s) reviews import file"),
      QStringLiteral("Create WooCommerce product(s) reviews import file")},
     {"ToolsBtn"}},
    {"KGFilePopup",
     {QStringLiteral("Save to project file"), QStringLiteral("Load project file"), QStringLiteral("-"),
      QStringLiteral("Save to CSV"), QStringLiteral("Save to TXT"), QStringLiteral("-"),
      QStringLiteral("Open last working folder"), QStringLiteral("Open install folder"),
      QStringLiteral("Open data folder")},
     {"KGFileBtn"}},
    {"BSFilePopup", kProductFileItems, {"BSFileBtn"}},
    {"KSFilePopup", kProductFileItems, {"Button1", "FavsFileBtn"}},
    {"ManualFilePopup",
     {QStringLiteral("Save product links to TXT file"), QStringLiteral("Import product links from TXT file"),
      QStringLiteral("Import product links from project file"), QStringLiteral("-"),
      QStringLiteral("Open last working folder"), QStringLiteral("Open install folder")},
     {"FileProductsMemoBtn"}},
};

// Each test gets a fresh form, shown at the screen origin at a fixed size, so global positions and
// menu placement can be measured.
class MainFormMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.resize(800, 630);
        main.move(0, 0);
        main.show();
        // Before this wait, mapToGlobal and pop-up placement may not reflect a real window. The
        // ASSERT in SetUp stops the test if the window never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    // Shows the tab holding the button, so the button has its place on the screen.
    QAbstractButton* showButton(const char* name)
    {
        // The button is looked up by object name among all descendants. The result is null when
        // absent, and callers assert on it.
        auto* button = main.findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (button)
            showButtonOf(button);
        return button;
    }

    void showButtonOf(QWidget* button)
    {
        // Walking up from the button, each enclosing QTabWidget is switched to the page that holds
        // the button. A control in a sub-tab of a page therefore has both its page and its sub-tab
        // brought forward.
        for (QWidget* w = button; w; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(button))
                        tabs->setCurrentIndex(i);
        // Pending events are processed so the page switch and its layout take effect before the
        // button is clicked or measured.
        QApplication::processEvents();
    }

    TMainForm main;
};

TEST_F(MainFormMenus, EachMenuHoldsItsItemsAndOpensBelowEachOfItsButtons)
{
    for (const MenuCase& c : kMenus) {
        SCOPED_TRACE(c.menu);
        auto* menu = main.findChild<QMenu*>(QString::fromLatin1(c.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(items(menu), c.captions);
        for (const char* name : c.buttons) {
            SCOPED_TRACE(name);
            QAbstractButton* button = showButton(name);
            ASSERT_NE(button, nullptr);
            // The click is expected to show the menu, possibly after returning, so visibility is
            // polled for up to 30 seconds.
            button->click();
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 30000));
            // Left-aligned with the button, right below it, unless the screen's edge moved it.
            const QPoint corner = TMainForm::MenuPopupPoint(button);
            const QRect screen = menu->screen()->geometry();
            // A pop-up near the screen edge may be shifted to fit. Each coordinate is checked only
            // when the menu fits on that axis from the expected corner.
            if (corner.x() + menu->width() <= screen.right()) {
                EXPECT_EQ(menu->pos().x(), corner.x());
            }
            if (corner.y() + menu->height() <= screen.bottom()) {
                EXPECT_EQ(menu->pos().y(), corner.y());
            }
            // The menu is hidden so the next button's wait starts from a hidden menu.
            menu->hide();
        }
    }
}

// A menu's whole tree: captions, "-" for a separator, a sub-menu as its caption followed by its
// items in brackets.
QStringList tree(const QMenu* menu)
{
    // Recursion flattens nested sub-menus. For example, a sub-menu Filters with three items
    // becomes "Filters [Show filters | Load filter file | Clear all filters]".
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << a->text() + QStringLiteral(" [") + tree(a->menu()).join(QStringLiteral(" | ")) +
                       QLatin1Char(']');
        else
            out << a->text();
    }
    return out;
}

TEST_F(MainFormMenus, GridMenusHoldTheirItemsInOrder)
{
    // The Checkboxes and Filters sub-menus are written once and used in both grid menus.
    const QString checkboxes =
        QStringLiteral("Checkboxes [SELECT checks for HIGHLIGHTED rows | UNSELECT checks "
                       "for HIGHLIGHTED rows | - | SELECT checks for ALL rows | "
                       "UNSELECT checks for ALL rows]");
    const QString filters = QStringLiteral("Filters [Show filters | Load filter file | Clear all filters]");
    // Captions are compared as stored in the action text, so "&&" in the Export entry is the
    // stored form of one shown "&".
    const QStringList gridPopup = {
        QStringLiteral("Product details"),
        QStringLiteral("Extract product reviews/sales estimation history"),
        QStringLiteral("Send SELECTED to favorites"),
        QStringLiteral("Move SELECTED favorites to group(s)"),
        QStringLiteral("Copy SELECTED favorites to group(s)"),
        QStringLiteral("Send keywords to keyword generator tool"),
        checkboxes,
        QStringLiteral(
            "Copy [Copy SELECTED rows to clipboard | Copy ALL rows to clipboard | Copy HIGHLIGHTED "
            "items to clipboard | Copy SELECTED product links | Copy SELECTED keywords]"),
        QStringLiteral("More data [Extract data for all rows | Extract \"not-extracted\" data only | Extract "
                       "data for SELECTED row(s) | Extract data for HIGHLIGHTED row(s)]"),
        QStringLiteral(
            "Export [Download product(s) images && description | Create Shopify product(s) reviews "
            "import file | Create WooCommerce product(s) reviews import file]"),
        filters,
        QStringLiteral("Search web [Google Search | Bing Search | - | Google Shopping | Amazon | eBay | "
                       "Alibaba | Wish]"),
        QStringLiteral("Change mark up %"),
        QStringLiteral("Auto-fit column widths"),
        QStringLiteral("Reset column widths"),
        QStringLiteral(
            "Delete [Delete SELECTED row(s) | Delete UNSELECTED row(s) | Delete HIGHLIGHTED row(s) | "
            "- | Remove Duplicates]"),
    };
    const QStringList kgGridPopup = {
        QStringLiteral("Send to AliExpress keyword search tool"),
        QStringLiteral("Send to Bing keyword search tool"),
        checkboxes,
        filters,
        QStringLiteral(
            "Copy [Copy SELECTED rows to clipboard | Copy ALL rows to clipboard | Copy HIGHLIGHTED "
            "items to clipboard | Copy SELECTED keywords to clipboard | Copy ALL keywords to "
            "clipboard]"),
        QStringLiteral("Search [Google trends | Google Correlate | Google Search | Bing Search | - | Google "
                       "Shopping | Amazon | eBay | AliExpress | Alibaba | Wish]"),
        QStringLiteral("Auto-fit column widths"),
        QStringLiteral("Reset column widths"),
        QStringLiteral(
            "Delete [Delete SELECTED row(s) | Delete UNSELECTED row(s) | Delete HIGHLIGHTED row(s) | "
            "- | Remove duplicates]"),
    };
    // Each grid menu is compared as one whole list, so order, nesting and separators all count.
    EXPECT_EQ(tree(main.GridPopup), gridPopup);
    EXPECT_EQ(tree(main.KGGridPopup), kgGridPopup);
}

TEST_F(MainFormMenus, MenuPointIsTheButtonsBottomLeftCornerOnTheScreen)
{
    // Toolbar buttons are 50 high (checked in the layout test), so (0, 50) is the bottom-left
    // corner. For example, a button at global (120, 30) gives (120, 80).
    const QPoint corner = TMainForm::MenuPopupPoint(main.ToolsBtn);
    EXPECT_EQ(corner, main.ToolsBtn->mapToGlobal(QPoint(0, 50)));
}

TEST_F(MainFormMenus, ProductSearchAndFavoritesShareOneFileMenuThatKnowsItsOpener)
{
    // One menu serves both tabs, and its opener member is expected to follow whichever button
    // opened it last.
    showButton("FavsFileBtn")->click();
    EXPECT_EQ(main.KSFilePopupOpener, main.TabItem3->FavsFileBtn);
    main.KSFilePopup->hide();
    showButton("Button1")->click();
    EXPECT_EQ(main.KSFilePopupOpener, main.TabItem4->Button1);
    main.KSFilePopup->hide();
}

TEST_F(MainFormMenus, FolderItemsOpenTheirFolders)
{
    CurDir = QStringLiteral("/opt/pelorin/");
    DataDir = QDir::homePath() + QStringLiteral("/Tessary/Pelorin 2/");
    WorkingDir = QDir::homePath() + QStringLiteral("/work/");
    // The test does not create the file this path names.
    SoftIniFile = DataDir + QStringLiteral("pelorin2.ini"); // missing: the global working folder is used
    const struct {
        QAction* item;
        QString opened;
    } cases[] = {{main.KG_OpenDataMI, DataDir},       {main.BS_OpenDataMI, DataDir},
                 {main.KS_OpenDataMI, DataDir},       {main.KG_OpenInstallMI, CurDir},
                 {main.BS_OpenInstallMI, CurDir},     {main.KS_OpenInstallMI, CurDir},
                 {main.MenuItem64, CurDir},           {main.KG_OpenWorkingMI, WorkingDir},
                 {main.BS_OpenWorkingMI, WorkingDir}, {main.KS_OpenWorkingMI, WorkingDir},
                 {main.MenuItem63, WorkingDir}};
    // Each item must open exactly one address: a local path equal to the expected folder after
    // cleanPath, which drops trailing separators.
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.item->objectName()));
        // The recorder is cleared per case so the count belongs to this item alone.
        DialogRecorder::current().clear();
        c.item->trigger();
        ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
        EXPECT_EQ(QDir::cleanPath(DialogRecorder::current().openedUrls().first().toLocalFile()),
                  QDir::cleanPath(c.opened));
    }
}

TEST_F(MainFormMenus, InfoButtonShowsTheAboutBoxModally)
{
    TAboutForm about(&main);
    // The form reaches the About box through this global pointer, which is set to a stack object
    // for this test.
    AboutForm = &about;
    bool shownModal = false;
    // The zero-delay timer fires from the event loop that runs while the click is handled. There
    // it samples visibility and modality, then rejects so that the click can return.
    QTimer::singleShot(0, &about, [&] {
        shownModal = about.isVisible() && about.isModal();
        about.reject();
    });
    main.InfoBtn->click();
    // The global is reset so that nothing later reaches the destroyed stack object.
    AboutForm = nullptr;
    EXPECT_TRUE(shownModal);
}

TEST_F(MainFormMenus, MessagesButtonAndBadgeOpenTheMessagesWindowModally)
{
    TTessaryMessagesForm messages(&main);
    TessaryMessagesForm = &messages;
    int opened = 0;
    // Each button arms its own single-shot timer, since one fires only once. Both buttons must
    // open the window modally for opened to reach 2.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(main.MessagesBtn),
                                    static_cast<QAbstractButton*>(main.TMSFMXBadge1)}) {
        QTimer::singleShot(0, &messages, [&] {
            if (messages.isVisible() && messages.isModal())
                ++opened;
            // Rejecting ends the window's modal run so the click returns.
            messages.reject();
        });
        button->click();
    }
    TessaryMessagesForm = nullptr;
    EXPECT_EQ(opened, 2);
}

TEST_F(MainFormMenus, CategoryBoxesOpenThePickerForTheirTab)
{
    TCatForm picker(&main);
    CatForm = &picker;
    const struct {
        QComboBox* box;
        const char* tab;
    } cases[] = {{main.TabItem1->KGCategoriesCBX, "KG"}, {main.TabItem4->KSCategoriesCBX, "KS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // The combo box's page is brought forward first so that the mouse click lands on a placed
        // widget.
        showButtonOf(c.box);
        bool shownModal = false;
        QTimer::singleShot(0, &picker, [&] {
            shownModal = picker.isVisible() && picker.isModal();
            picker.reject();
        });
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_TRUE(shownModal);
        // The global gtab must name the tab whose box opened the picker, as "KG" or "KS".
        EXPECT_EQ(gtab, QString::fromLatin1(c.tab));
    }
    CatForm = nullptr;
}

TEST_F(MainFormMenus, TheBadgeShowsWhatTheMessagesWindowCounts)
{
    // Setting a count through the shared badges object must update the badge at once. Reset must
    // hide it and restore "0", the start value in the layout table.
    MessageBadges::instance().set(QStringLiteral("3"), true);
    EXPECT_TRUE(main.TMSFMXBadge1->isVisible());
    EXPECT_EQ(main.TMSFMXBadge1->text(), QStringLiteral("3"));
    MessageBadges::instance().reset();
    EXPECT_FALSE(main.TMSFMXBadge1->isVisible());
    EXPECT_EQ(main.TMSFMXBadge1->text(), QStringLiteral("0"));
}

TEST_F(MainFormMenus, HelpItemsOpenTheHelpAndTheVersionPage)
{
    HelpURL = QStringLiteral("https://help.example.invalid/videos");
    DownloadURL = QStringLiteral("https://www.example.invalid/download");
    main.HelpVideosMI->trigger();
    main.SoftwareUpdatesMI->trigger();
    // Both triggers record their addresses in order. The second is compared against
    // versionPageUrl() rather than a fixed string.
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 2);
    EXPECT_EQ(DialogRecorder::current().openedUrls().at(0).toString(), HelpURL);
    EXPECT_EQ(DialogRecorder::current().openedUrls().at(1).toString(), versionPageUrl());
    // Both addresses are cleared, so the last trigger below runs with no help address set.
    HelpURL.clear();
    DownloadURL.clear();

    // The maker's data without a help address: Help Videos opens nothing and shows no box.
    DialogRecorder::current().clear();
    main.HelpVideosMI->trigger();
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(MainFormMenus, ClearEmptiesTheManualLinksAndTheHintTimerClearsTheHint)
{
    main.TabItem4->ProductsMemo->setPlainText(QStringLiteral("https://example.invalid/item/1.html"));
    main.TabItem4->ClearProductsMemoBtn->click();
    EXPECT_TRUE(main.TabItem4->ProductsMemo->toPlainText().isEmpty());

    // The interval is shortened so the wait ends quickly. Starting the timer must empty the status
    // label, and the timer must no longer be active afterwards.
    main.HintTimer->setInterval(10);
    main.StatusLabel3->setText(QStringLiteral("copied"));
    main.HintTimer->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.StatusLabel3->text().isEmpty(); }, 30000));
    EXPECT_FALSE(main.HintTimer->isActive());
}

} // namespace
