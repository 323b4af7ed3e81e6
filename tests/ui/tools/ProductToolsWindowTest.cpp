// The product details window and the batch downloader through the data-extraction browser
// against the fixture marketplace, with the grids' hand-offs.
#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/Waiting.h"
#include "ui/main/MainFrm.h"
#include "ui/tools/DownloadImagesContentFrm.h"
#include "ui/tools/ProductDetailsFrm.h"

#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/QStringPrinter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// kMissing is an id the marketplace fixture does not serve; loading it yields "the given product
// was not found".
const QString kTools = FixtureMarketplace::kToolsId;
const QString kBroken = FixtureMarketplace::kToolsBrokenId;
const QString kMissing = QStringLiteral("1005006299999999");
const QString kToolsTitle =
    QStringLiteral("Aluminium Phone Stand, Adjustable/Foldable (Silver) for Desk and Bed");
// The folder name is the title with "/", "(", ")" and "," dropped: "Adjustable/Foldable (Silver)"
// becomes "AdjustableFoldable Silver". A dash and the id follow.
const QString kToolsFolder = QStringLiteral("Aluminium Phone Stand AdjustableFoldable Silver-") + kTools;

// Only files are listed, sorted by name, so the results compare directly with sorted expected
// lists.
QStringList filesIn(const QString& path)
{
    return QDir(path).entryList(QDir::Files, QDir::Name);
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty bytes, so a missing file fails the comparison
    // instead of stopping the test.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a marketplace fixture, a temporary home for the ini file and working folder, a
// shown main form, and the three tool windows parented to it.
class ProductToolsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        myabort = 0;
        isRunning = false;
        ASSERT_TRUE(market.start());
        Hosts::set(Hosts::Desktop, market.baseUrl());
        Hosts::set(Hosts::Feedback, market.baseUrl());
        // SoftIniFile and WorkingDir are saved and pointed into the temporary home. Settings the
        // tests change, such as the tick of DownloadCBX, therefore land in a throwaway ini, and
        // TearDown puts the old values back.
        oldIni = SoftIniFile;
        oldWorking = WorkingDir;
        SoftIniFile = home.filePath(QStringLiteral("pelorin2.ini"));
        WorkingDir = home.path();

        // FillTables and BuildEmptyGrids run before the form is shown, so KSGrid already has its
        // header row and row 1 when fillGrid writes into it.
        main = std::make_unique<TMainForm>();
        main->FillTables();
        main->BuildEmptyGrids();
        main->show();
        // The browser, details and downloader windows are children of main, so main.reset() in
        // TearDown deletes them. Their globals are set here so the main form's code can reach
        // them.
        browser = new TScrapeBrowserForm(main.get());
        ScrapeBrowserForm = browser;
        details = new TProductDetailsForm(main.get());
        ProductDetailsForm = details;
        downloader = new TDownloadImagesContentForm(main.get());
        DownloadImagesContentForm = downloader;

        // The watchdog is single-shot. On timeout it records a failure, sets myabort so a running
        // loop stops, and closes every modal window so a nested event loop can return.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "watchdog: the test hung";
            myabort = 1;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isModal())
                    w->close();
        });
        watchdog.start(kHungTestMs);
    }

    void TearDown() override
    {
        watchdog.stop();
        // The globals are cleared before main.reset() deletes the windows they point to.
        ProductDetailsForm = nullptr;
        DownloadImagesContentForm = nullptr;
        ScrapeBrowserForm = nullptr;
        main.reset();
        SoftIniFile = oldIni;
        WorkingDir = oldWorking;
        Hosts::resetDefaults();
        myabort = 0;
        isRunning = false;
    }

    QString link(const QString& id, const QString& query = QString()) const
    {
        // Builds a product link on the fixture server, e.g. <base>/item/<id>.html, with the
        // optional query appended unchanged.
        return market.baseUrl() + QStringLiteral("/item/") + id + QStringLiteral(".html") + query;
    }

    void load(const QString& id)
    {
        // The link carries a ?spm query; the first test expects productLink without it.
        details->ProductLinkEdit->setText(link(id, QStringLiteral("?spm=a2g0o.1")));
        details->GetProductBtnClick();
    }

    // Rows of KSGrid, one per id, with their payloads.
    void fillGrid(const QStringList& ids)
    {
        GridModel& grid = *main->KSGrid->grid();
        for (int i = 0; i < ids.size(); ++i) {
            // The first id goes into row 1, which the empty grid already has, and each further id
            // adds a row. Every row gets a payload in column 0, a checkbox, a Product ID cell and
            // a Title cell.
            const int row = i == 0 ? 1 : grid.addRow();
            grid.setCell(0, row, BuildRowPayload(QString(), link(ids.at(i)), ids.at(i), QString()));
            grid.addCheckBox(row);
            InsertToGrid(grid, ids.at(i), QStringLiteral("Product ID"), row);
            InsertToGrid(grid, QStringLiteral("Title %1").arg(i), QStringLiteral("Title"), row);
        }
    }

    FixtureMarketplace market;
    QTemporaryDir home;
    QTemporaryDir out;
    QString oldIni;
    QString oldWorking;
    std::unique_ptr<TMainForm> main;
    TScrapeBrowserForm* browser = nullptr;
    TProductDetailsForm* details = nullptr;
    TDownloadImagesContentForm* downloader = nullptr;
    QTimer watchdog;
};

TEST_F(ProductToolsWindowTest, LoadThroughACaptchaShowsTheProductAndExportsItsFolder)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    details->DownloadCBX->setChecked(true);
    // Only the next load meets a captcha. whenShown clicks the page's "solve" element once the
    // browser window appears, and solveCount then reads 1.
    market.setCaptchaOnNextLoads(1);
    whenShown(*browser, [this] { clickElement(*browser->WebBrowser, QStringLiteral("solve")); });
    load(kTools);

    EXPECT_EQ(market.solveCount(), 1);
    EXPECT_FALSE(isRunning);
    EXPECT_FALSE(details->isDownloading);
    EXPECT_TRUE(details->Layout1->isEnabled());
    EXPECT_EQ(details->productID, kTools);
    // The stored link has lost the ?spm query that load() typed.
    EXPECT_EQ(details->productLink, link(kTools));
    EXPECT_EQ(details->TitleEdit->text(), kToolsTitle);
    EXPECT_EQ(details->PriceEdit->text(), QStringLiteral("US $5.80"));
    EXPECT_EQ(details->KeywordsEdit->text(), QStringLiteral("phone stand,desk stand"));
    EXPECT_EQ(details->VariationLabel1->text(), QStringLiteral("Variation 1: Color"));
    EXPECT_EQ(details->VariationEdit1->text(), QStringLiteral("Silver,Black"));
    EXPECT_EQ(details->VariationLabel2->text(), QStringLiteral("Variation 2: Size"));
    EXPECT_EQ(details->VariationEdit2->text(), QStringLiteral("S,M,L"));
    EXPECT_EQ(details->VariationLabel3->text(), QStringLiteral("Variation 3:"));
    const QString description = details->DescriptionMemo->toPlainText();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Sturdy aluminium stand.\n")))
        << description.toStdString();
    EXPECT_FALSE(description.contains(QLatin1String("descLoaded")));
    // Five product pictures and the two description pictures that are not among them.
    EXPECT_EQ(details->ImageSelector->count(), 7);
    EXPECT_EQ(details->StatusLabel1->text(), QStringLiteral("Done"));

    // The recorder answers the folder dialog with the temporary output directory.
    dialogs.path(out.path());
    details->ExportBtnClick();
    const QString folder = out.path() + QLatin1Char('/') + kToolsFolder;
    QStringList expected;
    // Seven pictures, numbered 1 to 7 after the id, and an .html and a .txt file make up the
    // folder, in sorted order.
    for (int n = 1; n <= 7; ++n)
        expected << kTools + QStringLiteral("-%1.jpg").arg(n);
    expected << QStringLiteral("product-details-") + kTools + QStringLiteral(".html")
             << QStringLiteral("product-details-") + kTools + QStringLiteral(".txt");
    EXPECT_EQ(filesIn(folder), expected);
    const QByteArray text =
        readAll(folder + QStringLiteral("/product-details-") + kTools + QStringLiteral(".txt"));
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF{Title}: " + kToolsTitle.toUtf8() +
                                "\n\n{Link}: " + link(kTools).toUtf8()));
    EXPECT_TRUE(text.contains(
        "\n\n{Color}: Silver,Black\n\n{Size}: S,M,L\n\n{Desciption}: \nSturdy aluminium stand.\n"));
    EXPECT_TRUE(text.endsWith("Package includes: 1 x stand.\n\n\n"));
    // The transparent picture is white where it was clear.
    const QImage third(folder + QLatin1Char('/') + kTools + QStringLiteral("-3.jpg"));
    ASSERT_FALSE(third.isNull());
    EXPECT_GT(qGray(third.pixel(1, 1)), 240);
    ASSERT_EQ(dialogs.openedUrls().size(), 1);
    EXPECT_EQ(dialogs.openedUrls().first(), QUrl::fromLocalFile(folder));
    // The working folder becomes the chosen folder with a trailing slash; the batch run below
    // leaves it without one.
    EXPECT_EQ(WorkingDir, out.path() + QLatin1Char('/'));
}

TEST_F(ProductToolsWindowTest, ASecondProductReplacesTheFirstAndANotFoundOneLeavesNothing)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    load(kTools);
    ASSERT_EQ(details->productID, kTools);
    // With DownloadCBX unticked only five pictures are listed, against seven in the test that
    // ticks it.
    ASSERT_EQ(details->ImageSelector->count(), 5);

    load(kBroken);
    EXPECT_EQ(details->productID, kBroken);
    EXPECT_EQ(details->TitleEdit->text(), QStringLiteral("Broken Pictures Phone Holder"));
    EXPECT_EQ(details->VariationLabel1->text(), QStringLiteral("Variation 1:"));
    EXPECT_TRUE(details->VariationEdit1->text().isEmpty());
    EXPECT_TRUE(details->VariationEdit2->text().isEmpty());
    // Only the one good picture: the corrupt, missing and moved ones are skipped and counted.
    EXPECT_EQ(details->ImageSelector->count(), 1);
    EXPECT_EQ(details->pictures().size(), 1);
    EXPECT_EQ(
        details->StatusLabel1->text(),
        QStringLiteral("Done (3 of 4 picture(s) could not be loaded: an answer that is not a picture)"));

    dialogs.path(out.path());
    details->ExportBtnClick();
    const QString folder = out.path() + QStringLiteral("/Broken Pictures Phone Holder-") + kBroken;
    EXPECT_EQ(filesIn(folder),
              (QStringList{kBroken + QStringLiteral("-1.jpg"),
                           QStringLiteral("product-details-") + kBroken + QStringLiteral(".html"),
                           QStringLiteral("product-details-") + kBroken + QStringLiteral(".txt")}));

    // One OK answer is queued for the not-found box, and another for the export warning.
    // pendingAnswers of 0 at the end shows both were used.
    dialogs.ok();
    load(kMissing);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("the given product was not found"));
    EXPECT_TRUE(details->productID.isEmpty());
    EXPECT_TRUE(details->TitleEdit->text().isEmpty());
    EXPECT_EQ(details->ImageSelector->count(), 0);
    dialogs.ok();
    details->ExportBtnClick();
    EXPECT_EQ(
        dialogs.lastText(),
        QStringLiteral("No product data found. Enter a valid aliexpress.com product link and try again."));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(ProductToolsWindowTest, LinksOfOtherSitesAreRefusedAndTheSettingIsKept)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    // Both the empty link and another site's link get the same refusal, and neither sends a
    // request to the marketplace.
    for (const QString& typed : {QString(), QStringLiteral("https://www.example.com/item/1.html")}) {
        dialogs.ok();
        details->ProductLinkEdit->setText(typed);
        details->GetProductBtnClick();
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Enter a valid AliExpress product link"));
    }
    EXPECT_TRUE(market.productRequests().isEmpty());

    EXPECT_FALSE(details->DownloadCBX->isChecked());
    details->DownloadCBX->setChecked(true);
    // A second form starts ticked, so the tick set on the first one is kept beyond that window.
    TProductDetailsForm again;
    EXPECT_TRUE(again.DownloadCBX->isChecked());

    details->VariationEdit1->setText(QStringLiteral("a,b"));
    // The symbol button turns the commas of the variation list into bars.
    details->V1SymbolBtn->click();
    EXPECT_EQ(details->VariationEdit1->text(), QStringLiteral("a|b"));
    details->TitleEdit->setText(QStringLiteral(" Title "));
    details->TitleCopyBtn->click();
    // Copying the title starts HintTimer. Its handler, called directly here, clears the status
    // hint.
    EXPECT_EQ(details->StatusLabel1->text(), QStringLiteral("Title copied to clipboard"));
    EXPECT_TRUE(details->HintTimer->isActive());
    details->HintTimerTimer();
    EXPECT_TRUE(details->StatusLabel1->text().isEmpty());
}

TEST_F(ProductToolsWindowTest, GridHandOffsLoadTheRowAndSendTickedLinks)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    fillGrid({kBroken, kTools, kTools});
    GridModel& grid = *main->KSGrid->grid();
    // The grid menu knows its grid once it was opened on it.
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                           main->KSGrid->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(main->KSGrid->viewport(), &open);
    main->GridPopup->hide();

    dialogs.ok();
    // No row is ticked yet, so the downloader is refused with a warning and stays hidden.
    main->DownloadProductMI->trigger();
    EXPECT_EQ(
        dialogs.lastText(),
        QStringLiteral("There are no selected rows. Select the row checkboxes for the products you want."));
    EXPECT_FALSE(downloader->isVisible());

    // "Product details" loads the selected row's product.
    grid.selectRow(1);
    main->KSProductDetailsMI->trigger();
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(details->productID, kBroken);

    // A double click ticks the row and loads it while the window is open.
    main->GridDblClick(main->KSGrid, 2, 2);
    EXPECT_TRUE(grid.checkBoxState(2));
    EXPECT_EQ(details->productID, kTools);
    EXPECT_EQ(details->ProductLinkEdit->text(), link(kTools));
    main->GridDblClick(main->KSGrid, 2, 2);
    EXPECT_FALSE(grid.checkBoxState(2));
    // While a load runs the double click only ticks.
    details->isDownloading = true;
    main->GridDblClick(main->KSGrid, 2, 1);
    EXPECT_TRUE(grid.checkBoxState(1));
    EXPECT_EQ(details->productID, kTools);
    details->isDownloading = false;

    // Ticked rows' links go to the downloader once each, also when sent again.
    grid.setCheckBoxState(2, true);
    grid.setCheckBoxState(3, true);
    main->DownloadProductMI->trigger();
    EXPECT_TRUE(downloader->isVisible());
    EXPECT_TRUE(downloader->isModal());
    downloader->close();
    main->DownloadProductMI->trigger();
    EXPECT_TRUE(downloader->isVisible());
    downloader->close();
    EXPECT_EQ(downloader->linkLines(), (QStringList{link(kBroken), link(kTools)}));
    EXPECT_EQ(downloader->TotalLabel->text(), QStringLiteral("Total: 2"));
}

TEST_F(ProductToolsWindowTest, BatchOfThreeLinksWritesTheFoldersAndClosesTheWindow)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    downloader->LinksMemo->setPlainText(link(kMissing) + QStringLiteral("\n\n") + link(kBroken) +
                                        QStringLiteral("\nhttps://www.example.com/item/5.html\n") +
                                        link(kTools, QStringLiteral("?spm=1")));
    // Total counts the four non-empty lines, the other site's link included; the blank line is not
    // counted.
    EXPECT_EQ(downloader->TotalLabel->text(), QStringLiteral("Total: 4"));
    downloader->show();
    // The folder answer and two OK answers are queued. texts() below lists in order what the run
    // showed.
    dialogs.path(out.path()).ok().ok();
    downloader->GoBtnClick();

    // The other site's link is not read, so 3 product pages are tried and the missing one fails.
    // The 3 skipped pictures are the broken product's bad ones.
    EXPECT_EQ(
        dialogs.texts(),
        (QStringList{
            QStringLiteral("Select a directory"),
            QStringLiteral("1 of 3 product pages could not be read (the given product was not found)\n3 "
                           "picture(s) or video(s) could not be downloaded and were skipped (an answer that "
                           "is not a picture).")}));
    EXPECT_FALSE(isRunning);
    EXPECT_FALSE(downloader->isVisible());
    EXPECT_TRUE(downloader->LinksMemo->toPlainText().isEmpty());
    EXPECT_EQ(WorkingDir, out.path());
    ASSERT_EQ(dialogs.openedUrls().size(), 1);
    EXPECT_EQ(dialogs.openedUrls().first(), QUrl::fromLocalFile(out.path()));

    // Only two folders are created; the missing product leaves none.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{kToolsFolder, QStringLiteral("Broken Pictures Phone Holder-") + kBroken}));
    const QString tools = out.path() + QLatin1Char('/') + kToolsFolder;
    QStringList expected;
    // The tools folder holds 5 pictures, 3 description pictures, the video, the description page
    // and the text file: 11 names, sorted to match filesIn.
    for (int n = 1; n <= 5; ++n)
        expected << kTools + QStringLiteral("-%1.jpg").arg(n);
    for (int n = 1; n <= 3; ++n)
        expected << kTools + QStringLiteral("-description-%1.jpg").arg(n);
    expected << kTools + QStringLiteral("-video.mp4")
             << QStringLiteral("product-description-") + kTools + QStringLiteral(".html")
             << QStringLiteral("product-details-") + kTools + QStringLiteral(".txt");
    expected.sort();
    EXPECT_EQ(filesIn(tools), expected);
    EXPECT_EQ(readAll(tools + QLatin1Char('/') + kTools + QStringLiteral("-video.mp4")),
              FixtureMarketplace::mediaVideoBytes());
    const QByteArray text =
        readAll(tools + QStringLiteral("/product-details-") + kTools + QStringLiteral(".txt"));
    EXPECT_TRUE(text.contains("\n\n{Total Variations}: 6\n\n{Color}: Silver,Black\n\n{Size}: S,M,L\n\n"));
    // The batch text file ends with two line breaks, where the details window's export ends with
    // three.
    EXPECT_TRUE(text.endsWith("Package includes: 1 x stand.\n\n"));
    EXPECT_EQ(filesIn(out.path() + QStringLiteral("/Broken Pictures Phone Holder-") + kBroken),
              (QStringList{kBroken + QStringLiteral("-1.jpg"),
                           QStringLiteral("product-description-") + kBroken + QStringLiteral(".html"),
                           QStringLiteral("product-details-") + kBroken + QStringLiteral(".txt")}));
}

TEST_F(ProductToolsWindowTest, BatchWithoutLinksOrFolderWritesNothing)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    dialogs.ok();
    downloader->GoBtnClick();
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You must enter at least one valid AliExpress product link"));
    downloader->LinksMemo->setPlainText(link(kTools));
    // An empty path stands for a cancelled folder dialog. The run then ends with "Done", sends no
    // request and keeps the link list.
    dialogs.path(QString());
    downloader->GoBtnClick();
    EXPECT_EQ(downloader->StatusLabel1->text(), QStringLiteral("Done"));
    EXPECT_TRUE(market.productRequests().isEmpty());
    EXPECT_EQ(downloader->linkLines(), QStringList{link(kTools)});
}

TEST_F(ProductToolsWindowTest, LinkListsAreSavedAndLoadedUntilAFileOfAnotherKind)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    dialogs.ok();
    // Saving an empty list is refused with a warning.
    downloader->SaveToTXTMIClick();
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You must enter at least one valid AliExpress product link before "
                             "saving to a TXT file"));

    downloader->LinksMemo->setPlainText(QStringLiteral("a\n\nb"));
    // The chosen name has no extension; the file is written as links.txt, ending with a line break
    // after the last line.
    dialogs.path(out.filePath(QStringLiteral("links")));
    downloader->SaveToTXTMIClick();
    EXPECT_EQ(readAll(out.filePath(QStringLiteral("links.txt"))), QByteArray("\xEF\xBB\xBF"
                                                                             "a\n\nb\n"));
    EXPECT_EQ(WorkingDir, out.path());

    QTemporaryDir lists;
    const auto write = [&lists](const char* name, const QByteArray& bytes) {
        QFile f(lists.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // one.txt mixes CRLF, a leading space and trailing blank lines; its lines are added as "b" and
    // "c" after the list already shown. two.csv stops the loading with a warning, so three.txt is
    // not loaded in that call and WorkingDir stays unchanged.
    const QString one = write("one.txt", "\xEF\xBB\xBF"
                                         "b\r\n c \n\n");
    const QString two = write("two.csv", "d\n");
    const QString three = write("three.txt", "e\n");
    dialogs.paths({one, two, three}).ok();
    downloader->LoadTXTMIClick();
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("Unrecognized file. You must load a file with the following extention: txt"));
    EXPECT_EQ(downloader->linkLines(),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(WorkingDir, out.path());

    // Loaded on its own, three.txt is accepted, and WorkingDir moves to its folder.
    dialogs.paths({three});
    downloader->LoadTXTMIClick();
    EXPECT_EQ(downloader->TotalLabel->text(), QStringLiteral("Total: 4"));
    EXPECT_EQ(WorkingDir, lists.path());
}

TEST_F(ProductToolsWindowTest, AbortDuringPicturesFinishesTheProductAndKeepsTheList)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    // The pictures come only once Abort was pressed, so the press always falls during them.
    const auto pictures = std::make_shared<FixtureGate>();
    // Every picture request is held until the gate opens, so the Abort click always lands while
    // the first product's pictures are pending.
    market.holdMediaUntil(pictures);
    const QString list = link(kTools) + QLatin1Char('\n') + link(kBroken);
    downloader->LinksMemo->setPlainText(list);
    downloader->DownloadVideoCBX->setChecked(false);
    downloader->show();
    // Abort as soon as the first product's pictures are on their way.
    QTimer pressAbort;
    QObject::connect(&pressAbort, &QTimer::timeout, [&] {
        // The status shows ", Image" once picture downloads have begun. The Abort button must also
        // be enabled so the click takes effect; the gate is opened only after the click.
        if (downloader->StatusLabel1->text().contains(QLatin1String(", Image")) &&
            downloader->AbortBtn->isEnabled()) {
            downloader->AbortBtn->click();
            pressAbort.stop();
            pictures->open();
        }
    });
    pressAbort.start(5);
    dialogs.path(out.path());
    downloader->GoBtnClick();

    // myabort stays 1, the window stays open with the list unchanged, and no folder is opened for
    // the user.
    EXPECT_EQ(myabort, 1);
    EXPECT_TRUE(downloader->isVisible());
    EXPECT_EQ(downloader->LinksMemo->toPlainText(), list);
    EXPECT_TRUE(downloader->GoBtn->isEnabled());
    EXPECT_FALSE(downloader->AbortBtn->isEnabled());
    EXPECT_EQ(downloader->StatusLabel1->text(), QStringLiteral("Done"));
    EXPECT_TRUE(dialogs.openedUrls().isEmpty());
    // The product under way was finished; the next one was never asked for.
    EXPECT_EQ(filesIn(out.path() + QLatin1Char('/') + kToolsFolder).size(), 10);
    for (const FixtureRequest& r : market.productRequests())
        EXPECT_FALSE(r.path.contains(kBroken));
    downloader->close();
}

TEST_F(ProductToolsWindowTest, AbortWhileThePageIsNotReadyLeavesTheWindowEmpty)
{
    // The title never comes in time: the user aborts in the browser window.
    market.setNotReadyTitleDelay(600000);
    // Abort once the run waits for the page (a press before the run starts would be undone by it).
    QTimer pressAbort;
    QObject::connect(&pressAbort, &QTimer::timeout, [&] {
        // The press waits until the run is busy and a product page was asked for, because a press
        // before the run starts would be undone by it.
        if (isRunning && !market.productRequests().isEmpty()) {
            pressAbort.stop();
            browser->AbortBtn->click();
        }
    });
    pressAbort.start(5);
    load(FixtureMarketplace::kNotReadyId);
    EXPECT_FALSE(market.productRequests().isEmpty());
    EXPECT_TRUE(details->productID.isEmpty());
    EXPECT_TRUE(details->TitleEdit->text().isEmpty());
    EXPECT_FALSE(details->isDownloading);
    EXPECT_FALSE(isRunning);
    // After the abort, the details window is released, empty and marked "Done", and the next load
    // works normally.
    EXPECT_TRUE(details->Layout2->isEnabled());
    EXPECT_EQ(details->StatusLabel1->text(), QStringLiteral("Done"));

    // The next load starts afresh.
    load(kBroken);
    EXPECT_EQ(details->productID, kBroken);
}

TEST_F(ProductToolsWindowTest, TheDemoProductShowsItsDescriptionBlockAndPicturesOffline)
{
    const QString id = FixtureMarketplace::kMainProductId;
    // The Pictures host points at the fixture too, so the demo product's three pictures load
    // without the network.
    Hosts::set(Hosts::Pictures, market.baseUrl());
    load(id);
    const QString description = details->DescriptionMemo->toPlainText();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Precise cutouts give full access")))
        << description.toStdString();
    // The description stops before the "Related Search" block, both in the window and in the
    // exported text.
    EXPECT_FALSE(description.contains(QLatin1String("Related Search")));
    EXPECT_EQ(details->ImageSelector->count(), 3);
    EXPECT_EQ(details->StatusLabel1->text(), QStringLiteral("Done"));

    DialogRecorder::current().path(out.path());
    details->ExportBtnClick();
    const QString folder = out.path() + QStringLiteral("/Phone Case for iPhone 15-") + id;
    const QByteArray text =
        readAll(folder + QStringLiteral("/product-details-") + id + QStringLiteral(".txt"));
    EXPECT_TRUE(text.contains("{Desciption}: \nPrecise cutouts give full access")) << text.toStdString();
    EXPECT_FALSE(text.contains("Related Search"));
    EXPECT_EQ(filesIn(folder).filter(QStringLiteral(".jpg")).size(), 3);
}

TEST_F(ProductToolsWindowTest, APageThatStaysNotReadyPastTheWaitSaysItTimedOut)
{
    // The page wait is cut to 400 ms for this test. The destructor restores DefaultPageWaitMs even
    // when an assertion returns early.
    struct ShortWait {
        ShortWait() { SetPageWaitMs(400); }
        ~ShortWait() { SetPageWaitMs(DefaultPageWaitMs); }
    } shortWait;
    market.setNotReadyTitleDelay(600000);
    DialogRecorder& dialogs = DialogRecorder::current();
    dialogs.ok();
    // The title is held back far longer than the wait, so the load ends with the time-out box and
    // an empty window.
    load(FixtureMarketplace::kNotReadyId);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text,
              QStringLiteral("the product page did not answer within the time-out"));
    EXPECT_TRUE(details->TitleEdit->text().isEmpty());
    EXPECT_EQ(details->StatusLabel1->text(),
              QStringLiteral(
                  "The product could not be read (the product page did not answer within the time-out)"));
}

} // namespace

namespace {
// The progress handlers a download client would raise: value, percentage, status and the end.
TEST(DownloaderProgress, ShowsTheShareDoneAndItsStatus)
{
    TDownloadImagesContentForm form;
    // A size of 200 shows the bar at 0%. Work of 101 is 50.5%, shown rounded to 51%.
    form.DownloaderHTTPWorkBegin(200);
    EXPECT_FALSE(form.ProgressBar1->isHidden());
    EXPECT_EQ(form.ProgressLabel->text(), QStringLiteral("0%"));
    form.DownloaderHTTPWork(101);
    EXPECT_EQ(form.ProgressBar1->value(), 101);
    EXPECT_EQ(form.ProgressLabel->text(), QStringLiteral("51%")); // 50.5 rounds up
    form.DownloaderHTTPStatus(QStringLiteral("200 OK"));
    EXPECT_EQ(form.StatusLabel1->text(), QStringLiteral("200 OK"));
    form.DownloaderHTTPWorkEnd();
    EXPECT_TRUE(form.ProgressBar1->isHidden());

    // With an unknown size of 0, any progress keeps the label at 0% instead of dividing by zero.
    form.DownloaderHTTPWorkBegin(0); // an unknown size: no percentage, no division by zero
    form.DownloaderHTTPWork(10);
    EXPECT_EQ(form.ProgressLabel->text(), QStringLiteral("0%"));
}
} // namespace
