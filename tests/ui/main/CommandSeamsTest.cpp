// The commands that let events run while they work against the commands a user can reach
// meanwhile, in the real main window against the fixture marketplace: once the command is held
// mid-way (its search under way, its file read held, its dialog open, its report's write held),
// the other command is given. Nothing crashes, a run is refused as a second run is (the reports
// and the link import hold no run: they change no grid), and every row is either kept or removed
// by the command that owns it.
#include "base/settings/Globals.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/HtmlReport.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"
#include "search/CategoryList.h"
#include "support/DialogRecorder.h"
#include "support/GroupFiles.h"
#include "support/HeldLoads.h"
#include "support/MarketMainWindow.h"
#include "support/ProfitRows.h"
#include "support/QStringPrinter.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/main/TabLoads.h"

#include "grids/FavoriteGroups.h"

#include <QAction>
#include <QAtomicInt>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The commands that let events run while they work.
enum class Long {
    RemoveKeywordDuplicates, // the Keyword Generator grid: 120 keywords, each twice
    RemoveProductDuplicates, // the Product Search grid: 120 products, each twice
    ProjectLoad,             // 300 rows into the Product Search grid, its read held
    FavoritesLoad,           // 300 rows into the open group, which holds 10
    ChangeMarkup,            // the Product Search grid's figures, its dialog open
    AutosaveReload,          // at start, 300 autosaved rows into the Product Search grid, its read held
    HtmlReport,              // the Product Search grid's 40 rows to an HTML file, its write held
    ReportPreview,           // the same to the preview file, which is then opened
    ImportLinks              // the links of a 300-row project into the manual links, read with events
};
// What the user can reach while one works.
enum class Reach {
    KeywordGo,
    GetResults,
    ProductSearchGo,
    WebSearch,
    ManualLinks,
    BestSellersGo,
    MoreData,
    Clear,
    Delete,
    ProjectLoad,
    SwitchTabs,
    CloseWindow
};

struct CommandCase {
    std::string name;
    Long command;
    Reach reach;
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

bool isRun(Reach r)
{
    return r <= Reach::MoreData;
}
bool isLoad(Long c)
{
    return c == Long::ProjectLoad || c == Long::FavoritesLoad || c == Long::AutosaveReload;
}
// The loads that fill the Product Search grid: a project load into it is refused meanwhile.
bool loadsProducts(Long c)
{
    return c == Long::ProjectLoad || c == Long::AutosaveReload;
}
bool isReport(Long c)
{
    return c == Long::HtmlReport || c == Long::ReportPreview;
}
// The commands that change no grid: runs go beside them.
bool holdsNoRun(Long c)
{
    return isReport(c) || c == Long::ImportLinks;
}
bool onKeywords(Long c)
{
    return c == Long::RemoveKeywordDuplicates;
}

// The visible keys of a grid's stored rows, each with how often it is there.
std::map<QString, int> keyCounts(const GridModel& grid, const QString& keyTitle)
{
    std::map<QString, int> counts;
    const int col = GetColIndex(grid, keyTitle);
    for (int r = grid.fixedRows(); r < grid.realRowCount(); ++r) {
        const QString key = DuplicateKey(grid.realCell(col, r));
        if (!key.isEmpty())
            ++counts[key];
    }
    return counts;
}

QString productId(int n)
{
    return QString::number(1000 + n);
}
// The products the links project links to.
QString linkedId(int n)
{
    return QStringLiteral("10050070%1").arg(n, 8, 10, QLatin1Char('0'));
}

// The products of a report file, each with how often it is there (their titles are "Item <id>").
std::map<QString, int> reportCounts(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, int> counts;
    const QString page = QString::fromUtf8(f.readAll());
    static const QRegularExpression title(QStringLiteral(">Item (\\d+)<"));
    for (auto it = title.globalMatch(page); it.hasNext();)
        ++counts[it.next().captured(1)];
    return counts;
}

// Holds the first report write at its start until released (at the latest when it goes); counts
// the writes.
struct HeldReports {
    HeldReports()
    {
        SetHtmlReportGate([this] {
            if (writes.fetchAndAddOrdered(1) > 0)
                return;
            entered.release();
            gate.acquire();
        });
    }
    ~HeldReports()
    {
        gate.release(100);
        SetHtmlReportGate({});
    }
    HeldReports(const HeldReports&) = delete;
    HeldReports& operator=(const HeldReports&) = delete;

    QAtomicInt writes;
    QSemaphore entered; // the first write reached the gate
    QSemaphore gate;
};

class CommandSeams : public ::testing::TestWithParam<CommandCase>, public MarketMainWindow {
public:
    void SetUp() override
    {
        setUpWindow();
        if (HasFatalFailure())
            return;
        main->LoadCategoryTree();
        main->TabItem4->AliMarkupEdit->setText(u("100"));
        // The project files the loads read, written through the Product Search grid's layout.
        writeProjectFile(loadedFile(), 9001, 5);
        writeProjectFile(longFile(), 1, 300);
        writeProjectFile(groupFile(), 5001, 10);
    }
    void TearDown() override
    {
        heldLoads.reset();
        heldReports.reset();
        tearDownWindow();
    }

    GridModel& ksGrid() { return *main->KSGrid->grid(); }
    GridModel& kgGrid() { return *main->KGGrid->grid(); }
    GridModel& favsGrid() { return *main->FavsGrid->grid(); }

    QString loadedFile() const { return AppFavorites.FavsDir + u("../loaded.plpf"); }
    QString longFile() const { return AppFavorites.FavsDir + u("../long.plpf"); }
    QString groupFile() const { return AppFavorites.FavsDir + u("../group.plpf"); }
    QString reportRowsFile() const { return AppFavorites.FavsDir + u("../report-rows.plpf"); }
    QString linksFile() const { return AppFavorites.FavsDir + u("../links.plpf"); }
    // The links of the links project, as the import writes them.
    QStringList fileLinks() const
    {
        QStringList links;
        for (int i = 1; i <= 300; ++i)
            links << Hosts::value(Hosts::Desktop) + u("/item/") + linkedId(i) + u(".html");
        return links;
    }
    // The file the report writes.
    QString reportFile(Long c) const
    {
        return c == Long::ReportPreview ? ReportsHTMLFile : AppFavorites.FavsDir + u("../report.html");
    }

    void fillProducts(GridModel& grid, int first, int count, int copies = 1)
    {
        const bool empty = HoldsOnlyBlankRow(grid);
        for (int copy = 0; copy < copies; ++copy)
            for (int i = 0; i < count; ++i) {
                const int r = empty && copy == 0 && i == 0 ? 1 : grid.addRow();
                grid.addCheckBox(r);
                const QString id = productId(first + i);
                grid.setCell(0, r, QStringLiteral("<Z>pLink:https://shop/%1|pId:%1|</Z>").arg(id));
                InsertToGrid(grid, QStringLiteral("<a href=\"x\">%1</a>").arg(id), u("Product ID"), r);
                InsertToGrid(grid, u("mug"), u("Search Phrase"), r);
                InsertToGrid(grid, u("Item ") + id, u("Title"), r);
                InsertToGrid(grid, QStringLiteral("%1.00").arg(5 + i % 7), u("Price"), r);
            }
    }
    void writeProjectFile(const QString& file, int first, int count)
    {
        fillProducts(ksGrid(), first, count);
        ASSERT_EQ(GridTextFile::saveToFile(ksGrid(), file), QString());
        main->SetGrid(u("KSGrid"));
    }
    void tickFirstRows(GridModel& grid)
    {
        for (int r = 1; r <= 3; ++r)
            grid.setCheckBoxState(r, true);
    }

    // The grid the command works on, and the title of its key column.
    ResultGrid* commandGrid(Long c)
    {
        if (onKeywords(c))
            return main->KGGrid;
        return c == Long::FavoritesLoad ? main->FavsGrid : main->KSGrid;
    }
    QString keyTitle(Long c) const { return onKeywords(c) ? u("Keyword") : u("Product ID"); }

    void setAutosave(QCheckBox* box)
    {
        box->blockSignals(true);
        box->setChecked(true);
        box->blockSignals(false);
    }

    void openGroupG()
    {
        GridModel& groups = *main->TabItem3->GroupsGrid->grid();
        ASSERT_EQ(AddGroup(AppFavorites, groups, u("G")), QString());
        main->MainTabControl->setCurrentWidget(main->TabItem3);
        main->TabItem3->GroupsGridCellClick(1, 1);
    }
    void loadIntoFavorites(const QString& file)
    {
        main->KSFilePopupOpener = main->TabItem3->FavsFileBtn;
        DialogRecorder::current().paths({file});
        main->KS_LoadProjectFileMI->trigger();
        main->KSFilePopupOpener = nullptr;
    }

    // The grids as the command finds them; the keys of its grid are kept in before.
    void prepare(Long c)
    {
        switch (c) {
        case Long::RemoveKeywordDuplicates:
            for (int copy = 0; copy < 2; ++copy)
                for (int i = 1; i <= 120; ++i) {
                    GridModel& kg = kgGrid();
                    const int r = copy == 0 && i == 1 ? 1 : kg.addRow();
                    kg.addCheckBox(r);
                    InsertToGrid(kg, QString::number(i), u("Rank"), r);
                    InsertToGrid(kg, QString::number(10 * i), u("Results"), r);
                    InsertToGrid(kg, QStringLiteral("mug %1").arg(i, 3, 10, QLatin1Char('0')), u("Keyword"),
                                 r);
                }
            setAutosave(main->TabItem1->KG_AutoSaveCB);
            break;
        case Long::RemoveProductDuplicates:
            fillProducts(ksGrid(), 1, 120, 2);
            setAutosave(main->TabItem4->KS_AutoSaveCB);
            break;
        case Long::ProjectLoad:
            fillProducts(ksGrid(), 501, 20);
            setAutosave(main->TabItem4->KS_AutoSaveCB);
            break;
        case Long::FavoritesLoad:
            openGroupG();
            loadIntoFavorites(groupFile());
            ASSERT_EQ(favsGrid().rowCount() - 1, 10);
            break;
        case Long::ChangeMarkup:
            fillProducts(ksGrid(), 1, 40);
            setAutosave(main->TabItem4->KS_AutoSaveCB);
            break;
        case Long::ImportLinks: {
            // A project whose rows hold marketplace links; the memo holds the first already.
            GridModel& ks = ksGrid();
            for (int i = 1; i <= 300; ++i) {
                const int r = i == 1 ? 1 : ks.addRow();
                ks.setCell(0, r,
                           u("<Z>pLink:https://www.aliexpress.com/item/") + linkedId(i) + u(".html|</Z>"));
                InsertToGrid(ks, QStringLiteral("Linked %1").arg(i), u("Title"), r);
            }
            ASSERT_EQ(GridTextFile::saveToFile(ks, linksFile()), QString());
            main->SetGrid(u("KSGrid"));
            main->TabItem4->ProductsMemo->setPlainText(fileLinks().first());
            [[fallthrough]];
        }
        case Long::HtmlReport:
        case Long::ReportPreview:
            // Rows read from a file, whose text the grid and the report's snapshot share.
            writeProjectFile(reportRowsFile(), 1, 40);
            ASSERT_EQ(::LoadAutoSaveData(ksGrid(), reportRowsFile()), QString());
            ASSERT_FALSE(ksGrid().snapshot(true).textMemory.empty());
            setAutosave(main->TabItem4->KS_AutoSaveCB);
            // A keyword for Get Results to look up.
            InsertToGrid(kgGrid(), u("1"), u("Rank"), 1);
            InsertToGrid(kgGrid(), u("mug"), u("Keyword"), 1);
            break;
        case Long::AutosaveReload:
            // The program closed with 300 rows autosaved, and starts again: their read is held.
            fillProducts(ksGrid(), 1, 300);
            main->TabItem4->KS_AutoSaveCB->setChecked(true);
            ASSERT_EQ(main->WriteTabAutosave(main->KSGrid), QString());
            tearDownWindow();
            heldLoads = std::make_unique<HeldLoads>();
            openWindow(Loads::Going);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(main->tabLoading(main->KSGrid));
            main->LoadCategoryTree();
            main->TabItem4->AliMarkupEdit->setText(u("100"));
            break;
        }
        if (c != Long::AutosaveReload)
            tickFirstRows(*commandGrid(c)->grid());
        before = keyCounts(*commandGrid(c)->grid(), keyTitle(c));
    }

    // An item of the menu of the command's grid, opened on that grid ("KG_" in the keyword grid's).
    QAction* gridMenuItem(Long c, const char* name)
    {
        const bool kg = onKeywords(c);
        QMenu* menu = kg ? main->KGGridPopup : main->GridPopup;
        menu->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(commandGrid(c))));
        return menu->findChild<QAction*>((kg ? u("KG_") : QString()) + u(name));
    }

    // Starts the command; it returns when the command has ended, but for the project load.
    void start(Long c)
    {
        DialogRecorder& dialogs = DialogRecorder::current();
        switch (c) {
        case Long::RemoveKeywordDuplicates:
        case Long::RemoveProductDuplicates: {
            QAction* remove = gridMenuItem(c, "RemoveDuplicatesMI");
            ASSERT_NE(remove, nullptr);
            remove->trigger();
            break;
        }
        case Long::ProjectLoad:
            heldLoads = std::make_unique<HeldLoads>();
            main->KSFilePopupOpener = nullptr;
            dialogs.paths({longFile()});
            main->KS_LoadProjectFileMI->trigger();
            break;
        case Long::FavoritesLoad:
            loadIntoFavorites(longFile());
            break;
        case Long::ChangeMarkup:
            main->GridPopup->setProperty("popupComponent",
                                         QVariant::fromValue(static_cast<QObject*>(main->KSGrid)));
            main->ChangeMarkupMI->trigger();
            break;
        case Long::AutosaveReload:
            break; // under way since the start
        case Long::HtmlReport:
            heldReports = std::make_unique<HeldReports>();
            main->KSFilePopupOpener = nullptr;
            dialogs.path(reportFile(c));
            main->KS_HTMLFileMI->trigger();
            break;
        case Long::ReportPreview:
            heldReports = std::make_unique<HeldReports>();
            main->TabItem4->KSPreviewBtn->click();
            break;
        case Long::ImportLinks:
            importing = true;
            dialogs.paths({linksFile()});
            main->ImportLinksFromProjectFileMI->trigger();
            break;
        }
    }

    // The command is held mid-way: its search goes, its file is read, its dialog is open.
    bool midway(Long c)
    {
        switch (c) {
        case Long::RemoveKeywordDuplicates:
        case Long::RemoveProductDuplicates:
            return main->StatusLabel2->text().startsWith(u("Processing "));
        case Long::ProjectLoad:
        case Long::AutosaveReload:
            return main->tabLoading(main->KSGrid);
        case Long::HtmlReport:
        case Long::ReportPreview:
            return heldReports->entered.available() > 0;
        case Long::FavoritesLoad:
            return main->StatusLabel2->text().startsWith(u("Loading "));
        case Long::ChangeMarkup:
            return MarkUpForm->isVisible();
        case Long::ImportLinks:
            return importing && main->ProgressBar1->isVisible();
        }
        return false;
    }

    // The warning a run or a grid command gets while the command works.
    QString refusal(Long c) const { return isLoad(c) ? RowsLoadingMessage() : RunRefusedMessage(); }

    // The command given the way the user gives it; what it is answered.
    void give(Reach reach, Long c)
    {
        DialogRecorder& dialogs = DialogRecorder::current();
        ProductSearchTab* ps = main->TabItem4;
        // A report or an import holds no run: the run goes, with whatever it has to say.
        if (isRun(reach) && holdsNoRun(c))
            dialogs.setLenient(true);
        else if (isRun(reach))
            dialogs.ok();
        switch (reach) {
        case Reach::KeywordGo:
            main->TabItem1->SeedMemo->setPlainText(u("mug"));
            main->TabItem1->KWGoBtn->click();
            break;
        case Reach::GetResults:
            main->TabItem1->GetResultsBtn->click();
            break;
        case Reach::ProductSearchGo:
            ps->SearchEdit->setText(u("phone case"));
            ps->PageEndEdit->setText(u("1"));
            ps->AliGoBtn->click();
            break;
        case Reach::WebSearch:
            ps->BingSearchEdit->setText(u("phone case"));
            ps->BingSearchBtn->click();
            break;
        case Reach::ManualLinks:
            ps->ProductsMemo->setPlainText(u("https://www.aliexpress.com/item/") +
                                           FixtureMarketplace::kMainProductId + u(".html\n"));
            ps->ManualInputBtn->click();
            break;
        case Reach::BestSellersGo:
            for (QTreeWidgetItemIterator it(main->TabItem2->BestSellerCatsTV); *it; ++it)
                (*it)->setCheckState(0, CategoryIdOf((*it)->text(0)) == u("200001648") ? Qt::Checked
                                                                                       : Qt::Unchecked);
            main->TabItem2->BSPageStartEdit->setText(u("1"));
            main->TabItem2->BSPageEndEdit->setText(u("1"));
            main->TabItem2->BestSellerGoBtn->click();
            break;
        case Reach::MoreData:
            ksGrid().selectRows(1, 2);
            main->GridPopup->setProperty("popupComponent",
                                         QVariant::fromValue(static_cast<QObject*>(main->KSGrid)));
            main->PS_ExtractHighlightedRowsMI->trigger();
            break;
        case Reach::Clear:
            if (isLoad(c)) {
                // The favourites confirm first, then say the run; a loading tab says so at once.
                if (c == Long::FavoritesLoad)
                    dialogs.yes();
                dialogs.ok();
            } else {
                dialogs.yes();
            }
            if (onKeywords(c))
                main->TabItem1->KGGridClearBtn->click();
            else if (c == Long::FavoritesLoad)
                main->TabItem3->FavsClearBtn->click();
            else
                ps->KSClearBtn->click();
            if (isLoad(c)) {
                EXPECT_EQ(dialogs.lastText(),
                          c == Long::FavoritesLoad ? RunRefusedMessage() : RowsLoadingMessage());
            }
            break;
        case Reach::Delete: {
            QAction* del = gridMenuItem(c, "DeleteSelectedRowsMI");
            ASSERT_NE(del, nullptr);
            if (isLoad(c))
                dialogs.ok();
            del->trigger();
            if (isLoad(c)) {
                EXPECT_EQ(dialogs.lastText(), RowsLoadingMessage());
            }
            break;
        }
        case Reach::ProjectLoad:
            // Into the Product Search grid; a load into a loading tab is refused.
            if (loadsProducts(c))
                dialogs.ok();
            else
                dialogs.paths({loadedFile()});
            main->KSFilePopupOpener = nullptr;
            main->KS_LoadProjectFileMI->trigger();
            if (loadsProducts(c)) {
                EXPECT_EQ(dialogs.lastText(), RowsLoadingMessage());
            }
            break;
        case Reach::SwitchTabs:
            main->MainTabControl->setCurrentWidget(onKeywords(c) ? static_cast<QWidget*>(main->TabItem2)
                                                                 : main->TabItem1);
            break;
        case Reach::CloseWindow:
            // Rows in the grids make the save question come first: No closes the program. The
            // start's reload has not put its rows in yet: the close waits for them.
            if (c != Long::FavoritesLoad && c != Long::AutosaveReload)
                dialogs.no();
            main->close();
            break;
        }
        if (isRun(reach) && holdsNoRun(c)) {
            EXPECT_FALSE(dialogs.texts().contains(RunRefusedMessage()));
            EXPECT_FALSE(dialogs.texts().contains(RowsLoadingMessage()));
        } else if (isRun(reach)) {
            EXPECT_EQ(dialogs.lastText(), refusal(c));
        }
    }

    std::unique_ptr<HeldLoads> heldLoads;
    std::unique_ptr<HeldReports> heldReports;
    bool importing = false;
    std::map<QString, int> before;
};

TEST_P(CommandSeams, EveryRowIsKeptOrRemovedByItsOwner)
{
    const CommandCase& c = GetParam();
    prepare(c.command);
    ASSERT_FALSE(HasFatalFailure());
    const bool closing = c.reach == Reach::CloseWindow;
    const qsizetype requestsBefore = market.server().requests().size();
    QSignalSpy closed(main.get(), &TMainForm::closedForGood);

    bool given = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, main.get(), [&] {
        if (!midway(c.command))
            return;
        poll.stop();
        given = true;
        // A second report while the first one writes is not started.
        if (heldReports)
            main->TabItem4->KSPreviewBtn->click();
        give(c.reach, c.command);
        if (heldLoads)
            heldLoads->gate.release(100);
        if (heldReports)
            heldReports->gate.release(100);
        if (c.command == Long::ChangeMarkup) {
            MarkUpForm->MarkupEdit->setText(u("70"));
            MarkUpForm->DoneBtn->click();
        }
    });
    poll.start(0);
    start(c.command);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(QTest::qWaitFor([&] { return given; }, 30000));
    poll.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isRunning && !main->anyTabLoading(); }, 30000));
    if (closing) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 30000));
        EXPECT_FALSE(main->isVisible());
    }
    EXPECT_EQ(DialogRecorder::current().pendingAnswers(), 0);
    // A refused run asked for nothing; beside a report or an import it went.
    if (isRun(c.reach) && holdsNoRun(c.command)) {
        EXPECT_GT(market.server().requests().size(), requestsBefore);
    } else if (isRun(c.reach)) {
        EXPECT_EQ(market.server().requests().size(), requestsBefore);
    }
    // The report holds the rows of its snapshot, whatever happened to the grid's meanwhile; it
    // was written once, and the preview opened once.
    if (isReport(c.command)) {
        EXPECT_EQ(reportCounts(reportFile(c.command)), before);
        EXPECT_EQ(heldReports->writes.loadAcquire(), 1);
        if (c.command == Long::ReportPreview && !closing) {
            EXPECT_EQ(DialogRecorder::current().openedUrls().size(), 1);
        }
    }
    // The memo holds every link of the project once, beside what the user wrote in it meanwhile.
    if (c.command == Long::ImportLinks) {
        const QStringList lines =
            main->TabItem4->ProductsMemo->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        for (const QString& link : fileLinks())
            EXPECT_EQ(lines.count(link), 1) << link.toStdString();
        EXPECT_EQ(lines.size(), 300 + (c.reach == Reach::ManualLinks ? 1 : 0));
    }

    // The rows: in the grid, or in the file the close wrote them to.
    GridModel written(1, 0);
    const GridModel* rows = commandGrid(c.command)->grid();
    if (closing) {
        const QString file = c.command == Long::FavoritesLoad ? AppFavorites.FavsDir + u("G.plpf")
                             : onKeywords(c.command)          ? KeywordGeneratorFile
                                                              : KeywordSearchFile;
        // Read into the tab's own layout, as the next start reads it.
        LoadGridShape(*commandGrid(c.command)->grid(), written);
        ASSERT_EQ(LoadAutoSaveData(written, file), QString());
        rows = &written;
    }
    const std::map<QString, int> after = keyCounts(*rows, keyTitle(c.command));
    const bool cleared = c.reach == Reach::Clear && !isLoad(c.command);
    const bool deleted = c.reach == Reach::Delete && !isLoad(c.command);
    const bool loadedHere = c.reach == Reach::ProjectLoad && !loadsProducts(c.command) &&
                            commandGrid(c.command) == main->KSGrid && !closing;
    std::map<QString, int> want;
    if (!cleared) {
        for (const auto& [key, count] : before)
            want[key] =
                c.command == Long::RemoveKeywordDuplicates || c.command == Long::RemoveProductDuplicates
                    ? 1
                    : count;
        if (deleted) {
            // The ticked rows' keys go, each with its twin.
            for (int i = 1; i <= 3; ++i)
                want.erase(onKeywords(c.command) ? QStringLiteral("mug %1").arg(i, 3, 10, QLatin1Char('0'))
                                                 : productId(i));
        }
        if (isLoad(c.command))
            for (int i = 1; i <= 300; ++i)
                want[productId(i)] = 1;
        if (loadedHere)
            for (int i = 9001; i <= 9005; ++i)
                want[productId(i)] = 1;
    }
    if (closing &&
        (c.command == Long::RemoveKeywordDuplicates || c.command == Long::RemoveProductDuplicates)) {
        // The close stops the removal's search: what it found goes, every key stays.
        for (const auto& [key, count] : before) {
            ASSERT_TRUE(after.count(key)) << key.toStdString();
            EXPECT_GE(after.at(key), 1);
            EXPECT_LE(after.at(key), count);
        }
        EXPECT_EQ(after.size(), before.size());
    } else if (closing && c.command == Long::FavoritesLoad) {
        // The close stops the load: the rows read by then are in the group, the group's own too.
        for (const auto& [key, count] : before)
            EXPECT_EQ(after.count(key), 1u) << key.toStdString();
        for (const auto& [key, count] : after)
            EXPECT_EQ(count, 1) << key.toStdString();
    } else if (holdsNoRun(c.command) && isRun(c.reach)) {
        // The run beside the report or the import adds rows of its own.
        for (const auto& [key, count] : want) {
            ASSERT_TRUE(after.count(key)) << key.toStdString();
            EXPECT_EQ(after.at(key), count) << key.toStdString();
        }
    } else {
        EXPECT_EQ(after, want);
    }
    // The rows loaded into another grid than the command's are all there.
    if (c.reach == Reach::ProjectLoad && !loadsProducts(c.command) && !loadedHere && !closing) {
        const std::map<QString, int> ks = keyCounts(ksGrid(), u("Product ID"));
        for (int i = 9001; i <= 9005; ++i)
            EXPECT_EQ(ks.count(productId(i)), 1u) << i;
    }
    // The new figures: every row the command found, at the mark-up it was given.
    if (c.command == Long::ChangeMarkup) {
        const int col = GetColIndex(*rows, u("Product ID"));
        for (int r = 1; r < rows->rowCount(); ++r) {
            if (!before.count(DuplicateKey(rows->cell(col, r))))
                continue;
            const QString profit =
                ComputeProductFigures(cellOf(*rows, r, "Price"), QString(), QString(), u("70")).profit;
            EXPECT_EQ(cellOf(*rows, r, "Profit"), profit) << r;
        }
    }
}

// The close itself lets events run once it has written the autosave files: a click queued by
// then (the user clicking on while a large autosave is written) starts nothing, and the rows the
// close wrote are the grid's.
class CloseSeams : public ::testing::Test, public MarketMainWindow {
public:
    void SetUp() override { setUpWindow(); }
    void TearDown() override { tearDownWindow(); }
};

TEST_F(CloseSeams, AClickQueuedDuringTheCloseStartsNoRun)
{
    GridModel& ks = *main->KSGrid->grid();
    for (int i = 1; i <= 3; ++i) {
        const int r = i == 1 ? 1 : ks.addRow();
        InsertToGrid(ks, productId(i), u("Product ID"), r);
    }
    main->TabItem4->KS_AutoSaveCB->setChecked(true);
    ProductSearchTab* ps = main->TabItem4;
    main->MainTabControl->setCurrentWidget(ps);
    ps->KeywordSearchTab->setCurrentWidget(ps->AliExpressTab);
    ps->SearchEdit->setText(u("phone case"));
    ps->PageEndEdit->setText(u("1"));
    QPushButton* go = ps->AliGoBtn;
    const QPointF at = QRectF(go->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            go, new QMouseEvent(type, at, go->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    QSignalSpy closed(main.get(), &TMainForm::closedForGood);
    DialogRecorder::current().no();
    main->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }, 30000));
    EXPECT_TRUE(market.searchRequests().isEmpty());
    GridModel written(1, 0);
    LoadGridShape(ks, written);
    ASSERT_EQ(LoadAutoSaveData(written, KeywordSearchFile), QString());
    EXPECT_EQ(keyCounts(written, u("Product ID")),
              (std::map<QString, int>{{u("1001"), 1}, {u("1002"), 1}, {u("1003"), 1}}));
}

// Every such command with every command within reach. "Change mark up %" opens a modal dialog, so
// the user reaches nothing of the main window while it is open; its pairs are given by the test to
// show that even then nothing gets between the dialog and the new figures. The exports write no
// grid and let no events run while they write; the web searches read their rows before their
// waits and change none.
std::vector<CommandCase> commandCases()
{
    const std::pair<const char*, Long> commands[] = {
        {"RemoveKeywordDuplicates", Long::RemoveKeywordDuplicates},
        {"RemoveProductDuplicates", Long::RemoveProductDuplicates},
        {"ProjectLoad", Long::ProjectLoad},
        {"FavoritesLoad", Long::FavoritesLoad},
        {"ChangeMarkup", Long::ChangeMarkup},
        {"AutosaveReload", Long::AutosaveReload},
        {"HtmlReport", Long::HtmlReport},
        {"ReportPreview", Long::ReportPreview},
        {"ImportLinks", Long::ImportLinks},
    };
    const std::pair<const char*, Reach> reaches[] = {
        {"KeywordGo", Reach::KeywordGo},
        {"GetResults", Reach::GetResults},
        {"ProductSearchGo", Reach::ProductSearchGo},
        {"WebSearch", Reach::WebSearch},
        {"ManualLinks", Reach::ManualLinks},
        {"BestSellersGo", Reach::BestSellersGo},
        {"MoreData", Reach::MoreData},
        {"Clear", Reach::Clear},
        {"Delete", Reach::Delete},
        {"ProjectLoad", Reach::ProjectLoad},
        {"SwitchTabs", Reach::SwitchTabs},
        {"CloseWindow", Reach::CloseWindow},
    };
    std::vector<CommandCase> cases;
    for (const auto& [commandName, command] : commands)
        for (const auto& [reachName, reach] : reaches)
            cases.push_back({std::string(commandName) + "_" + reachName, command, reach});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pairs, CommandSeams, ::testing::ValuesIn(commandCases()),
                         [](const ::testing::TestParamInfo<CommandCase>& p) { return p.param.name; });

} // namespace
