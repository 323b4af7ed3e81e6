// One seller's sitting in the real main window (offscreen), against the fixture marketplace: a
// keyword search with the autosave on, More Data, a sort, a quick filter and an instant search, three
// rows sent to a favorite group and one moved on, the tab saved as a project, cleared and loaded,
// the CSV and the report written, the window closed and started again on the same home folder.
// The window is driven through its controls; every box and file dialog through the recorder.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"
#include "platform/gui/CheckGroupPicker.h"
#include "platform/gui/GridHeaderView.h"
#include "platform/gui/GridTableModel.h"
#include "search/ResultRow.h"
#include "search/SearchPageData.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/MarketMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/SearchFixtures.h"
#include "support/TestText.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/AddGroupFrm.h"
#include "ui/grids/SelectGroupsFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Rows = QList<QStringList>;

// Every cell of the shown rows, column 0 (the row's record) included.
Rows shownRows(const GridModel& grid)
{
    Rows rows;
    for (int r = 1; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            cells << grid.cell(c, r);
        rows << cells;
    }
    return rows;
}

QString cellOf(const GridModel& grid, int row, const char* title)
{
    return grid.cell(GetColIndex(grid, QLatin1String(title)), row);
}

QStringList ids(const GridModel& grid)
{
    QStringList out;
    for (int r = 1; r < grid.rowCount(); ++r)
        out << AnchorText(cellOf(grid, r, "Product ID"));
    return out;
}

// The product ids of the fixture search pages in page order, each once.
QStringList pageIds(const QStringList& files)
{
    QStringList out;
    for (const QString& f : files)
        for (const SearchPageItem& item : ParseSearchPageData(searchFixtureData(f)).items)
            if (!out.contains(item.productId))
                out << item.productId;
    return out;
}

// The number in a price or orders cell ("US $7.50", "1,234", "10,000+"); -1 without one.
double numberIn(const QString& cell)
{
    static const QRegularExpression number(QStringLiteral("[0-9][0-9,]*(\\.[0-9]+)?"));
    const QRegularExpressionMatch m = number.match(cell);
    return m.hasMatch() ? m.captured().remove(QLatin1Char(',')).toDouble() : -1;
}

// A CSV file's lines split into fields (quoted fields may hold commas, quotes and line breaks).
Rows parseCsv(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    Rows rows;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (ch == QLatin1Char('\n')) {
            fields << field;
            rows << fields;
            fields.clear();
            field.clear();
        } else {
            field += ch;
        }
    }
    return rows;
}

class SellerSession : public ::testing::Test, public MarketMainWindow {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        SetAutosaveWritesAllowed(true);
        ASSERT_TRUE(market.start());
        main = std::make_unique<TMainForm>();
        ASSERT_TRUE(main->FormCreate());
        ASSERT_TRUE(main->FormShow());
        main->resize(1200, 800);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        // After FormCreate, which loads the host table from the settings.
        for (Hosts::Key key : {Hosts::Desktop, Hosts::Feedback})
            Hosts::set(key, market.baseUrl());
        browser = new TScrapeBrowserForm(main.get());
        ScrapeBrowserForm = browser;
        if (!SelectGroupsForm)
            SelectGroupsForm = ownSelect = new TSelectGroupsForm(main.get());
        if (!AddGroupForm)
            AddGroupForm = ownAdd = new TAddGroupForm(main.get());
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::ModalWindows);
    }
    void TearDown() override
    {
        if (main && SelectGroupsForm == ownSelect)
            SelectGroupsForm = nullptr;
        if (main && AddGroupForm == ownAdd)
            AddGroupForm = nullptr;
        AppFavorites.SelectedGroupData.clear();
        tearDownWindow();
    }

    GridModel& ks() { return *main->KSGrid->grid(); }
    GridModel& favs() { return *main->FavsGrid->grid(); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    static void clickTitle(GridView* view, int col, bool onBitmap, Qt::KeyboardModifiers mods = {})
    {
        GridHeaderView* header = view->titleRow();
        const QPoint at = onBitmap ? view->bitmapRect(col).center()
                                   : QPoint(header->sectionViewportPosition(col) + 4, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, mods, at);
    }
    static void clickCell(GridView* view, int col, int row, Qt::KeyboardModifiers mods = {})
    {
        QApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, view->cellRect(col, row).center());
    }
    static void tick(GridView* view, int row)
    {
        QApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->checkBoxRect(row).center());
    }
    // Opens a grid's context menu as a right click does, and closes it again.
    void openMenu(GridView* view)
    {
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               view->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view->viewport(), &open);
        main->GridPopup->hide();
    }
    // The Product Search tab's File menu item, opened from its button.
    void fileItem(QAction* item)
    {
        QTest::mouseClick(main->TabItem4->Button1, Qt::LeftButton);
        main->KSFilePopup->hide();
        item->trigger();
    }
    // The add-group dialog (the send's own when no group exists yet) makes `name`.
    static void nameNewGroup(const QString& name)
    {
        whenShown(*AddGroupForm, [name] {
            AddGroupForm->GroupNameEdit->setText(name);
            QTest::mouseClick(AddGroupForm->OkBtn, Qt::LeftButton);
        });
    }
    // The group dialog: its "Add Group" makes `name`, which is then the one ticked group.
    static void chooseNewGroup(const QString& name)
    {
        whenShown(*SelectGroupsForm, [name] {
            nameNewGroup(name);
            QTest::mouseClick(SelectGroupsForm->AddGroupBtn, Qt::LeftButton);
            GridModel& list = *SelectGroupsForm->GroupsCheckGrid->grid();
            for (int r = 1; r < list.rowCount(); ++r)
                if (list.cell(1, r) == name)
                    tick(SelectGroupsForm->GroupsCheckGrid, r);
            QTest::mouseClick(SelectGroupsForm->OkBtn, Qt::LeftButton);
        });
    }
    // The ids a group holds, opened by a click in the groups table.
    static QStringList groupIds(TMainForm& window, const QString& name)
    {
        GridModel& groups = *window.TabItem3->GroupsGrid->grid();
        for (int r = 1; r < groups.rowCount(); ++r)
            if (groups.cell(1, r) == name) {
                clickCell(window.TabItem3->GroupsGrid, 1, r);
                // The group's file holds what the grid shows.
                GridModel file;
                EXPECT_EQ(GridTextFile::loadFromFile(file, GroupFileOfRow(AppFavorites, groups, r)),
                          QString());
                EXPECT_EQ(shownRows(file), shownRows(*window.FavsGrid->grid())) << name.toStdString();
                EXPECT_EQ(groups.cell(2, r), QString::number(window.FavsGrid->grid()->rowCount() - 1));
                return ids(*window.FavsGrid->grid());
            }
        return {QStringLiteral("no group ") + name};
    }

    QTemporaryDir dir;
    TSelectGroupsForm* ownSelect = nullptr;
    TAddGroupForm* ownAdd = nullptr;
};

TEST_F(SellerSession, SearchShapeKeepExportCloseAndStartAgain)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    WorkingDir = dir.path() + QLatin1Char('/');
    main->MainTabControl->setCurrentIndex(3);

    // 1. The search over three pages, autosaved; More Data on the first five rows.
    QTest::mouseClick(main->TabItem4->KS_AutoSaveCB, Qt::LeftButton);
    ASSERT_TRUE(main->TabItem4->KS_AutoSaveCB->isChecked());
    QTest::keyClicks(main->TabItem4->SearchEdit, u("phone case"));
    QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);
    const QStringList found =
        pageIds({u("phone-case-p1.html"), u("phone-case-p2.html"), u("phone-case-p3.html")});
    ASSERT_EQ(ids(ks()), found);
    ASSERT_GT(found.size(), 20);

    clickCell(main->KSGrid, GetColIndex(ks(), u("Title")), 1);
    clickCell(main->KSGrid, GetColIndex(ks(), u("Title")), 5, Qt::ShiftModifier);
    QTest::mouseClick(main->TabItem4->KSMoreBtn, Qt::LeftButton);
    main->MoreDataPopup->hide();
    main->ExtractHighlightedMI->trigger();
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cellOf(ks(), r, "Rating") == notExtractedText, r == 6);
    }
    EXPECT_EQ(ids(ks()), found) << "More Data keeps every row in its place";
    EXPECT_EQ(market.searchRequests().size(), 3);
    QStringList read;
    for (const FixtureRequest& request : market.productRequests())
        read << request.path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    EXPECT_EQ(read, found.mid(0, 5));

    // 2. Orders descending, then Price as the second key.
    const int orders = GetColIndex(ks(), u("Orders"));
    const int price = GetColIndex(ks(), u("Price"));
    for (int i = 0;
         i < 2 && (ks().sortIndexes().isEmpty() || ks().sortIndexes().first().Direction != sdDescending); ++i)
        clickTitle(main->KSGrid, orders, false);
    clickTitle(main->KSGrid, price, false, Qt::ShiftModifier);
    ASSERT_EQ(ks().sortIndexes(), (QList<SortIndex>{{orders, sdDescending}, {price, sdAscending}}));
    for (int r = 2; r < ks().rowCount(); ++r) {
        SCOPED_TRACE(r);
        const double above = numberIn(ks().cell(orders, r - 1));
        const double here = numberIn(ks().cell(orders, r));
        EXPECT_GE(above, here);
        if (above == here) {
            EXPECT_LE(numberIn(ks().cell(price, r - 1)), numberIn(ks().cell(price, r)));
        }
    }

    const int title = GetColIndex(ks(), u("Title"));
    QStringList withPhrase; // the sorted rows whose title holds the phrase searched below
    for (int r = 1; r < ks().rowCount(); ++r)
        if (ks().cell(title, r).contains(u("phone case"), Qt::CaseInsensitive))
            withPhrase << AnchorText(cellOf(ks(), r, "Product ID"));

    // The title icon's list of quick filters.
    clickTitle(main->KSGrid, price, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return main->MyFiltersPopup->isVisible(); }, 30000));
    // Price "Less than" 10.
    const QList<QListWidgetItem*> lessItems =
        main->MyFiltersListBox->findItems(u("Less < 10"), Qt::MatchExactly);
    ASSERT_EQ(lessItems.size(), 1);
    QListWidgetItem* less = lessItems.first();
    ASSERT_NE(less, nullptr);
    const double bound = numberIn(less->text());
    QTest::mouseClick(main->MyFiltersListBox->viewport(), Qt::LeftButton, {},
                      main->MyFiltersListBox->visualItemRect(less).center());
    EXPECT_LT(ks().rowCount() - 1, found.size());
    for (int r = 1; r < ks().rowCount(); ++r)
        EXPECT_LT(numberIn(ks().cell(price, r)), bound) << r;

    // Instant search for a phrase in Title alone.
    if (main->TabItem4->KSSearchLayout->isHidden())
        QTest::mouseClick(main->TabItem4->KSSearchBtn, Qt::LeftButton);
    for (int i = 0; i < main->TabItem4->KSColsCCBX->count(); ++i) {
        const Qt::CheckState want =
            main->TabItem4->KSColsCCBX->itemText(i) == u("Title") ? Qt::Checked : Qt::Unchecked;
        if (main->TabItem4->KSColsCCBX->list()->item(i)->checkState() != want)
            main->TabItem4->KSColsCCBX->list()->item(i)->setCheckState(want);
    }
    ASSERT_EQ(main->TabItem4->KSColsCCBX->checkedTexts(), QStringList{u("Title")});
    QTest::keyClicks(main->TabItem4->KSInstantSearchEdit, u("phone case"));
    // The search alone decides which rows show (the Price entry stays in the filter, green, but
    // hides nothing until the box is emptied), in the sorted order.
    const QStringList shownIds = ids(ks());
    EXPECT_EQ(shownIds, withPhrase);
    ASSERT_GE(shownIds.size(), 4);
    EXPECT_LT(shownIds.size(), found.size());
    EXPECT_EQ(main->KSGrid->tableModel()->cellFill(price, 0), myLightGreen);

    // 3. Three shown rows to a new group made in the send dialog; one of them moved on to another.
    for (int r = 1; r <= 3; ++r)
        tick(main->KSGrid, r);
    const QStringList sent = shownIds.mid(0, 3);
    QStringList sentTitles;
    for (int r = 1; r <= 3; ++r)
        sentTitles << ks().cell(title, r);
    nameNewGroup(u("Cases"));
    openMenu(main->KSGrid);
    main->SendToFavoritesMI->trigger();
    EXPECT_EQ(main->MainTabControl->currentWidget(), main->TabItem3);
    EXPECT_EQ(main->TabItem3->GroupNameLabel->text(), u("Group Name: Cases"));
    EXPECT_EQ(ids(favs()), sent);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(cellOf(favs(), r, "Title"), sentTitles.value(r - 1));

    tick(main->FavsGrid, 2);
    chooseNewGroup(u("Keepers"));
    openMenu(main->FavsGrid);
    main->MoveSelectedFavsToGroupMI->trigger();
    EXPECT_EQ(ids(favs()), (QStringList{sent.at(0), sent.at(2)}));
    EXPECT_EQ(groupIds(*main, u("Keepers")), QStringList{sent.at(1)});
    EXPECT_EQ(groupIds(*main, u("Cases")), (QStringList{sent.at(0), sent.at(2)}));

    // 4. The tab as a project: the file holds the shown rows; Clear, load: the same rows again.
    main->MainTabControl->setCurrentIndex(3);
    const Rows saved = shownRows(ks());
    dialogs.path(path("session.plpf"));
    fileItem(main->KS_SaveProjectFileMI);
    GridModel reread;
    ASSERT_EQ(GridTextFile::loadFromFile(reread, path("session.plpf")), QString());
    EXPECT_EQ(shownRows(reread), saved);

    dialogs.yes();
    QTest::mouseClick(main->TabItem4->KSClearBtn, Qt::LeftButton);
    EXPECT_EQ(dialogs.lastText(), u("Clear all data?"));
    EXPECT_TRUE(ids(ks()).join(QString()).isEmpty());
    EXPECT_FALSE(QFile::exists(KeywordSearchFile));
    EXPECT_TRUE(main->TabItem4->KSInstantSearchEdit->text().isEmpty());

    dialogs.paths({path("session.plpf")});
    fileItem(main->KS_LoadProjectFileMI);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->anyTabLoading(); }, 30000));
    const Rows loaded = shownRows(ks());
    ASSERT_EQ(loaded.size(), saved.size());
    for (int r = 0; r < saved.size(); ++r)
        for (int c = 0; c < saved.at(r).size(); ++c) {
            // An empty cell comes back as "not-extracted".
            const QString want = saved.at(r).at(c).isEmpty() && c > 0 ? notExtractedText : saved.at(r).at(c);
            EXPECT_EQ(loaded.at(r).value(c), want) << "row " << r + 1 << " col " << c;
        }
    EXPECT_EQ(ids(ks()), shownIds);

    // 5. Narrowed again, the CSV and the report hold the shown rows.
    QTest::keyClicks(main->TabItem4->KSInstantSearchEdit, u("iphone"));
    const Rows exported = shownRows(ks());
    ASSERT_LT(exported.size(), saved.size());
    ASSERT_GT(exported.size(), 0);
    dialogs.path(path("session.csv"));
    fileItem(main->KS_SaveCSVMI);
    const Rows csv = parseCsv(readFile(path("session.csv")));
    ASSERT_EQ(csv.size(), exported.size() + 1);
    const QStringList csvTitles = csv.first();
    int compared = 0;
    for (int c = 0; c < csvTitles.size(); ++c) {
        const int col = GetColIndex(ks(), csvTitles.at(c));
        if (col <= 0)
            continue;
        ++compared;
        for (int r = 1; r < csv.size(); ++r) {
            const QString cell = exported.at(r - 1).at(col);
            const QString want = cell.contains(u("<a ")) ? AnchorText(cell) : cell;
            EXPECT_EQ(csv.at(r).value(c), want) << csvTitles.at(c).toStdString() << " row " << r;
        }
    }
    EXPECT_GT(compared, 20);

    dialogs.path(path("session-report.html"));
    fileItem(main->KS_HTMLFileMI);
    const QByteArray report = readFile(path("session-report.html"));
    EXPECT_EQ(report.count("class=\"remove_row\""), exported.size());
    for (const QStringList& row : exported)
        EXPECT_TRUE(report.contains(AnchorText(row.at(GetColIndex(ks(), u("Product ID")))).toUtf8()));

    // Closed with the autosave on (No to the save question), started again on the same home.
    dialogs.no();
    main->close();
    EXPECT_FALSE(main->isVisible());
    // The first window goes, with the dialogs and the browser it owns.
    main->FormDestroy();
    main.reset();
    ScrapeBrowserForm = nullptr;
    SelectGroupsForm = nullptr;
    AddGroupForm = nullptr;
    TMainForm next;
    ASSERT_TRUE(next.FormCreate());
    ASSERT_TRUE(next.FormShow());
    next.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next.anyTabLoading(); }, 30000));
    EXPECT_TRUE(next.TabItem4->KS_AutoSaveCB->isChecked());
    EXPECT_EQ(shownRows(*next.KSGrid->grid()), loaded) << "every row, the hidden ones too";
    EXPECT_EQ(groupIds(next, u("Cases")), (QStringList{sent.at(0), sent.at(2)}));
    EXPECT_EQ(groupIds(next, u("Keepers")), QStringList{sent.at(1)});
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    next.FormDestroy();
}

} // namespace
