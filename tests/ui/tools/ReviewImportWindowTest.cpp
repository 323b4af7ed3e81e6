// The review-import builders on screen: the link list and its commands, project files, the
// approval dialog, and "Go" against the fixture marketplace through the real browser and dialog.
#include "base/settings/DefaultTables.h"
#include "base/settings/Settings.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "platform/gui/GridView.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/AppWindows.h"
#include "ui/main/MainFrm.h"
#include "ui/tools/ProductReviewFrm.h"
#include "ui/tools/ShopifyReviewsImportFrm.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/QStringPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Holds both builders at once and, besides WorkingDir, redirects SoftIniFile to a file in the
// temporary directory; TearDown restores both paths.
class ReviewImportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        myabort = 0;
        isRunning = false;
        useBrowserScraper = false;
        ASSERT_TRUE(market.start());
        Hosts::set(Hosts::Desktop, market.baseUrl());
        Hosts::set(Hosts::Feedback, market.baseUrl());
        oldWorkingDir = WorkingDir;
        oldIni = SoftIniFile;
        WorkingDir = dir.path();
        SoftIniFile = dir.filePath(QStringLiteral("pelorin2.ini"));
        FillDefaultTables();
        // Both builders and the approval dialog are made for every test; the browser is made only
        // by the Go tests that need it.
        shopify = std::make_unique<TShopifyReviewsImportForm>();
        woo = std::make_unique<TWooReviewsImportForm>();
        review = std::make_unique<TProductReviewForm>();
        ProductReviewForm = review.get();
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::ModalWindows);
    }
    void TearDown() override
    {
        // Globals are cleared before the members that own their targets are destroyed; MainForm
        // may point at a window on one test's stack.
        MainForm = nullptr;
        ProductReviewForm = nullptr;
        ScrapeBrowserForm = nullptr;
        browser.reset();
        Hosts::resetDefaults();
        WorkingDir = oldWorkingDir;
        SoftIniFile = oldIni;
        myabort = 0;
        isRunning = false;
        useBrowserScraper = false;
    }

    // Answers each showing of the approval dialog with the next step, once its pictures loaded.
    void answerApprovals(QList<std::function<void(TProductReviewForm&)>> steps)
    {
        // Replaces any steps left from an earlier call; the timer is connected and started only
        // once, so a later call just swaps the queue the running poll reads.
        m_steps = std::move(steps);
        if (!m_poll.isActive()) {
            // Every 20 ms the poll acts only when the dialog is visible, a step remains and
            // imageCount has reached the size of reviewImages, so no step runs before the pictures
            // are in.
            QObject::connect(&m_poll, &QTimer::timeout, [this] {
                TProductReviewForm& form = *review;
                if (!form.isVisible() || m_steps.isEmpty() || form.imageCount() < form.reviewImages.size())
                    return;
                // Titles are recorded in showing order so a Go test can check which reviews
                // reached the dialog.
                shownTitles << form.TitleEdit->text();
                // takeFirst runs each step once; once the queue is empty the poll returns without
                // acting until new steps are given.
                m_steps.takeFirst()(form);
            });
            m_poll.start(20);
        }
    }

    FixtureMarketplace market;
    QTemporaryDir dir;
    QString oldWorkingDir;
    QString oldIni;
    std::unique_ptr<TShopifyReviewsImportForm> shopify;
    std::unique_ptr<TWooReviewsImportForm> woo;
    std::unique_ptr<TProductReviewForm> review;
    std::unique_ptr<TScrapeBrowserForm> browser;
    HungTestWatchdog watchdog;
    // Polls the approval dialog for answerApprovals; its timeout connection is made once and kept
    // for the fixture's life.
    QTimer m_poll;
    QList<std::function<void(TProductReviewForm&)>> m_steps;
    QStringList shownTitles;
};

// cell(1, 0) is the header of column 1, so these two lines compare the store-key headings of the
// two windows.
TEST_F(ReviewImportWindow, TheTwinsDifferAsTheTableSays)
{
    EXPECT_EQ(shopify->links().cell(1, 0), QStringLiteral("Shopify Product Link"));
    EXPECT_EQ(woo->links().cell(1, 0), QStringLiteral("WooCommerce Product Post ID"));
    EXPECT_EQ(shopify->StatusLabel1->text(), QStringLiteral("Total Items: 0"));
    EXPECT_EQ(shopify->MaxReviewsCBX->currentText(), QStringLiteral("20"));
    EXPECT_EQ(shopify->RatingsCBX->currentText(), QStringLiteral("All positive"));
    EXPECT_EQ(shopify->DeleteMI->text(), QStringLiteral("Delete HIGHLIGHTED row(s)"));
    EXPECT_EQ(woo->DeleteMI->text(), QStringLiteral("Delete selected row(s)"));
    // The same open-working-folder action carries a different object name in each window.
    EXPECT_EQ(shopify->OpenWorkingMI->objectName(), QStringLiteral("MenuItem5"));
    EXPECT_EQ(woo->OpenWorkingMI->objectName(), QStringLiteral("MenuItem1"));
    // isVisibleTo checks against the window itself, so the country box is hidden even though
    // neither window is shown yet.
    EXPECT_FALSE(shopify->MyCountryCB->isVisibleTo(shopify.get()));

    // The images notice follows the image options on the Shopify window only.
    shopify->show();
    woo->show();
    shopify->IncludeImagesRB->click();
    EXPECT_TRUE(shopify->MessageLayout->isVisible());
    shopify->TextOnlyRB->click();
    EXPECT_FALSE(shopify->MessageLayout->isVisible());
    woo->OnlyIncludeImagesRB->click();
    EXPECT_FALSE(woo->MessageLayout->isVisible());

    // Button1 fills the first row with the fixture's product link and post id 345, ticks the
    // images-only and manual-approval options, and the item count becomes 1.
    woo->Button1->click();
    EXPECT_TRUE(woo->links().cell(0, 1).contains(QLatin1String("/item/")));
    EXPECT_EQ(woo->links().cell(1, 1), QStringLiteral("345"));
    EXPECT_TRUE(woo->OnlyIncludeImagesRB->isChecked());
    EXPECT_TRUE(woo->ManuallyApproveCBX->isChecked());
    EXPECT_EQ(woo->StatusLabel1->text(), QStringLiteral("Total Items: 1"));

    // Each help link opens its page through the recorder, so the two URLs come back in call order.
    shopify->LinkLabelClick();
    woo->LinkLabelClick();
    EXPECT_EQ(
        DialogRecorder::current().openedUrls(),
        (QList<QUrl>{QUrl(QStringLiteral("https://apps.shopify.com/product-reviews")),
                     QUrl(QStringLiteral(
                         "https://wordpress.org/plugins/product-reviews-import-export-for-woocommerce/"))}));

    // A store key holding a comma or a quote is refused at entry.
    QString text = QStringLiteral("12,3");
    // The refused entry reverts to the cell's earlier value: "12,3" becomes the 345 that Button1
    // put there, while the quoted Shopify URL becomes empty because that cell held nothing.
    woo->LinksGridValidate(1, 1, text);
    EXPECT_EQ(text, QStringLiteral("345"));
    text = QStringLiteral("https://s.example.com/products/a\"b");
    shopify->LinksGridValidate(1, 1, text);
    EXPECT_EQ(text, QString());
    // This URL keeps its comma, so the refusal does not reach a comma in the query part of a
    // Shopify link.
    text = QStringLiteral("https://s.example.com/products/red-mug?x=1,2");
    shopify->LinksGridValidate(1, 1, text);
    EXPECT_EQ(text, QStringLiteral("https://s.example.com/products/red-mug?x=1,2"));
    // Queues an OK for each of the two refusal messages and waits until both are used; lastText is
    // then the refusal message.
    DialogRecorder::current().ok().ok();
    EXPECT_TRUE(QTest::qWaitFor([] { return DialogRecorder::current().pendingAnswers() == 0; }, 30000));
    EXPECT_EQ(DialogRecorder::current().lastText(),
              QStringLiteral("A store product entry cannot hold a comma or a double quote."));

    // A separator in the country box passes on to the country after it.
    const int separator = shopify->CountriesCBX->findText(QStringLiteral("--------------"));
    ASSERT_GT(separator, 0);
    shopify->CountriesCBX->setCurrentIndex(separator);
    EXPECT_EQ(shopify->CountriesCBX->currentIndex(), separator + 1);
}

TEST_F(ReviewImportWindow, ProjectSaveOpenAndHandOff)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    // OK for the warning that an empty list cannot be saved.
    dialogs.ok();
    shopify->SaveProjectFileMI->trigger();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You must enter at least one AliExpress product link and "
                                                 "corresponding Shopify product link"));

    shopify->links().setCell(0, 1, QStringLiteral("https://www.aliexpress.com/item/1.html"));
    // The recorder answers "list" without an extension and list.psri is then expected, so the
    // extension is added on save.
    dialogs.path(dir.filePath(QStringLiteral("list")));
    shopify->SaveProjectFileMI->trigger();
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("list.psri"))));

    // Three paths answer the open dialog; links.txt draws the "Unrecognized file." message, and
    // three rows mean the header, the row already there and one appended project row.
    dialogs.paths({dir.filePath(QStringLiteral("list.psri")), dir.filePath(QStringLiteral("links.txt")),
                   dir.filePath(QStringLiteral("list.psri"))});
    dialogs.ok();
    shopify->OpenProjectFileMI->trigger();
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Unrecognized file.")));
    EXPECT_EQ(shopify->links().rowCount(), 3); // the first file appended once, the rest skipped
    EXPECT_FALSE(shopify->AbortBtn->isEnabled());

    // Hand-off from a result grid: ticked rows only, each link once.
    GridModel result;
    result.setColumnCount(2);
    result.setRowCount(4);
    const QStringList links = {QStringLiteral("https://www.aliexpress.com/item/1.html"),
                               QStringLiteral("https://www.aliexpress.com/item/2.html"),
                               QStringLiteral("https://www.aliexpress.com/item/3.html")};
    for (int i = 0; i < 3; ++i) {
        result.setCell(0, i + 1, BuildRowPayload(QString(), links.at(i), QString::number(i), QString()));
        result.addCheckBox(i + 1, i < 2);
    }
    // Of the two ticked links, 1.html is already listed and is skipped, so only 2.html is added at
    // row 3: four rows in all and "Total Items: 3".
    shopify->HandOffFrom(result);
    EXPECT_TRUE(shopify->isVisible());
    EXPECT_FALSE(shopify->isModal());
    EXPECT_EQ(shopify->links().rowCount(), 4);
    EXPECT_EQ(shopify->links().cell(0, 3), links.at(1));
    EXPECT_EQ(shopify->StatusLabel1->text(), QStringLiteral("Total Items: 3"));

    // A grid without check boxes gives the no-selection message, and the hidden window stays
    // hidden.
    GridModel none;
    none.setColumnCount(2);
    none.setRowCount(2);
    woo->hide();
    dialogs.ok();
    woo->HandOffFrom(none);
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("There are no selected rows. Select the row checkboxes for the "
                             "products you want to extract reviews."));
    EXPECT_FALSE(woo->isVisible());
}

TEST_F(ReviewImportWindow, ApprovalDialogShowsEveryPictureAndDeletesInStep)
{
    ScrapedReview r;
    r.title = QStringLiteral("good value");
    r.author = QStringLiteral("Anna");
    r.body = QStringLiteral("very  good product");
    r.stars = 4;
    const QString base = market.baseUrl();
    // Three picture URLs, one of them from a path the fixture cannot serve; the selector still
    // lists all three.
    r.images = {base + QStringLiteral("/r/a.jpg"), base + QStringLiteral("/r/broken.jpg"),
                base + QStringLiteral("/r/c.jpg")};
    answerApprovals({[](TProductReviewForm& form) {
        EXPECT_EQ(form.ImageSelector->count(), 3);
        EXPECT_EQ(form.StatusLabel1->text(), QStringLiteral("Total images: 3"));
        EXPECT_EQ(form.StarRatingLabel->text(), QStringLiteral("4 Stars"));
        EXPECT_TRUE(form.StarImages[3]->isVisible());
        // Deleting row 1 drops broken.jpg, which is why r.images holds only a.jpg and c.jpg after
        // Accept.
        form.ImageSelector->setCurrentRow(1);
        form.DeleteBtn->click();
        EXPECT_EQ(form.ImageSelector->count(), 2);
        // The copy hint goes after its time (shortened here).
        form.HintTimer1->setInterval(20);
        form.findChild<QPushButton*>(QStringLiteral("CopyTitleBtn"))->click();
        EXPECT_EQ(form.StatusLabel2->text(), QStringLiteral("Review title has been copied to clipboard"));
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.StatusLabel2->text().isEmpty(); }, 30000));
        // The translator gets the whole text percent-encoded.
        form.findChild<QPushButton*>(QStringLiteral("TranslateTitleBtn"))->click();
        // The author comes back trimmed: " Edited " is returned as "Edited".
        form.AuthorEdit->setText(QStringLiteral(" Edited "));
        form.AcceptBtn->click();
    }});
    ReviewApprovalRequest request;
    request.status = QStringLiteral("Page 1 of 2, Review 1 of 10, Found: 0");
    EXPECT_EQ(review->Approve(request, r), ReviewApprovalOutcome::Accept);
    EXPECT_EQ(r.images, (QStringList{base + QStringLiteral("/r/a.jpg"), base + QStringLiteral("/r/c.jpg")}));
    EXPECT_EQ(r.author, QStringLiteral("Edited"));
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().first().toString(QUrl::FullyEncoded),
              QStringLiteral("https://translate.google.com/#auto/en/good%20value"));

    // Pictures saved under safe names, the failed one left out; the word editor splits and joins.
    r.images = {base + QStringLiteral("/r/a.jpg"), base + QStringLiteral("/r/broken.jpg"),
                base + QStringLiteral("/r/c.jpg")};
    request.productId = QStringLiteral("1005001");
    // The "../" part is dropped from the review id, so file names read
    // product-review-1005001-42-N.jpg, N being the picture's place in the list; N = 2 is missing
    // because broken.jpg failed.
    request.reviewId = QStringLiteral("../42");
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    // Answers the folder dialog that SaveImagesBtn opens.
    DialogRecorder::current().path(folder);
    answerApprovals({[](TProductReviewForm& form) {
        form.SaveImagesBtn->click();
        // whichControl picks the text field the word editor writes back to, here the body.
        whichControl = QStringLiteral("body");
        form.ShowWordsLayout(form.BodyMemo->toPlainText().trimmed());
        // "very  good product" has a double space, so it splits into four entries with an empty
        // one at index 1; after entry 3 becomes "case", joining restores the double space: "very
        // good case".
        ASSERT_EQ(form.WordListEditor->count(), 4);
        EXPECT_EQ(form.WordListEditor->item(1)->text(), QString());
        form.WordListEditor->item(3)->setText(QStringLiteral("case"));
        form.CloseWordsBtnClick();
        form.RejectBtn->click();
    }});
    EXPECT_EQ(review->Approve(request, r), ReviewApprovalOutcome::Reject);
    EXPECT_EQ(r.body, QStringLiteral("very  good case"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/product-review-1005001-42-1.jpg")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/product-review-1005001-42-2.jpg")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/product-review-1005001-42-3.jpg")));
    // After saving, the chosen folder is the last URL opened.
    EXPECT_EQ(DialogRecorder::current().openedUrls().last().toLocalFile(), folder);

    // The close box rejects.
    answerApprovals({[](TProductReviewForm& form) { form.close(); }});
    EXPECT_EQ(review->Approve(request, r), ReviewApprovalOutcome::Reject);
}

TEST_F(ReviewImportWindow, ApprovalWordEditorAddsAndDeletesWordsOverItsControl)
{
    ScrapedReview r;
    r.title = QStringLiteral("good value");
    r.body = QStringLiteral("very good");
    answerApprovals({[](TProductReviewForm& form) {
        const QRect place = form.geometry();
        // For each control, the editor must appear at that control's top-left in dialog
        // coordinates without moving or resizing the dialog.
        const struct {
            const char* control;
            QWidget* anchor;
            const char* text;
        } openings[] = {{"title", form.TitleEdit, "good value"}, {"body", form.BodyMemo, "very good"}};
        for (const auto& o : openings) {
            SCOPED_TRACE(o.control);
            whichControl = QString::fromLatin1(o.control);
            form.ShowWordsLayout(QString::fromLatin1(o.text));
            EXPECT_TRUE(form.WordsLayout->isVisible());
            EXPECT_EQ(form.WordsLayout->pos(), o.anchor->mapTo(&form, QPoint(0, 0)));
            EXPECT_EQ(form.geometry(), place);
            form.CloseWordsBtnClick();
        }
        whichControl = QStringLiteral("body");
        form.ShowWordsLayout(QStringLiteral("very good"));
        auto* add = form.findChild<QPushButton*>(QStringLiteral("AddWordBtn"));
        auto* remove = form.findChild<QPushButton*>(QStringLiteral("DeleteWordBtn"));
        // The guard keeps a missing button a test failure rather than a null dereference.
        if (add && remove) {
            // Add appends a third, empty entry, set to "product"; deleting row 0 removes "very",
            // so the body joins to "good product".
            add->click();
            EXPECT_EQ(form.WordListEditor->count(), 3);
            if (QListWidgetItem* added = form.WordListEditor->item(2))
                added->setText(QStringLiteral("product"));
            form.WordListEditor->setCurrentRow(0);
            remove->click();
        } else {
            ADD_FAILURE() << "no Add or Delete button in the word editor";
        }
        form.CloseWordsBtnClick();
        form.AcceptBtn->click();
    }});
    // A default request is enough here: this check concerns only the body text.
    EXPECT_EQ(review->Approve(ReviewApprovalRequest(), r), ReviewApprovalOutcome::Accept);
    EXPECT_EQ(r.body, QStringLiteral("good product"));
}

TEST_F(ReviewImportWindow, ApprovalDialogStaysWhereItWasFromReviewToReview)
{
    ScrapedReview r;
    r.title = QStringLiteral("good value");
    r.author = QStringLiteral("Anna");
    r.body = QStringLiteral("very good");
    r.stars = 5;
    ReviewApprovalRequest request;
    request.productTitle = QStringLiteral("Case");
    request.country = QStringLiteral("Reviewer country: United States of America (US)");
    request.status = QStringLiteral("Page 1 of 2, Review 1 of 10, Found: 0");
    // Shown over the main window the first time; then the user moves it aside.
    TMainForm main;
    // The first showing is placed over this main window; the step then moves the dialog 40 right
    // and 30 down and records that place.
    main.move(100, 50);
    main.resize(800, 630);
    MainForm = &main;
    QRect firstPlace;
    QPoint firstAccept;
    answerApprovals({[&](TProductReviewForm& form) {
        form.move(form.pos() + QPoint(40, 30));
        firstPlace = form.geometry();
        firstAccept = form.AcceptBtn->mapToGlobal(QPoint(0, 0));
        form.AcceptBtn->click();
    }});
    EXPECT_EQ(review->Approve(request, r), ReviewApprovalOutcome::Accept);

    // The next review, with texts far longer than the first's, finds the dialog and its buttons
    // where they were.
    request.productTitle = QString(400, QLatin1Char('T'));
    request.country = QStringLiteral("Reviewer country: ") + QString(300, QLatin1Char('C'));
    request.status =
        QStringLiteral("Page 12 of 60, Review 10 of 10, Found: 115 ") + QString(300, QLatin1Char('S'));
    answerApprovals({[&](TProductReviewForm& form) {
        EXPECT_EQ(form.geometry(), firstPlace);
        EXPECT_EQ(form.AcceptBtn->mapToGlobal(QPoint(0, 0)), firstAccept);
        form.RejectBtn->click();
    }});
    EXPECT_EQ(review->Approve(request, r), ReviewApprovalOutcome::Reject);
}

TEST_F(ReviewImportWindow, SaveImagesSaysWhenNothingCanBeSaved)
{
    const QString base = market.baseUrl();
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    const struct {
        const char* name;
        const char* reviewId;
        QStringList images;
        const char* warning;
        bool asksFolder;
    } cases[] = {
        {"no review id",
         "",
         {base + QStringLiteral("/r/a.jpg")},
         "No images were saved: the review has no id to name them by.",
         false},
        {"an id of unsafe characters only",
         "../",
         {base + QStringLiteral("/r/a.jpg")},
         "No images were saved: the review has no id to name them by.",
         false},
        {"no picture downloaded",
         "42",
         {base + QStringLiteral("/r/broken.jpg")},
         "No images were saved: none of the pictures could be downloaded.",
         true},
    };
    // Each case starts from a cleared recorder and queues a folder answer only where one is
    // expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRecorder& dialogs = DialogRecorder::current();
        dialogs.clear();
        if (c.asksFolder)
            dialogs.path(folder);
        dialogs.ok();
        const QString workingBefore = WorkingDir;
        ScrapedReview r;
        r.title = QStringLiteral("t");
        r.images = c.images;
        ReviewApprovalRequest request;
        request.productId = QStringLiteral("1005001");
        request.reviewId = QString::fromLatin1(c.reviewId);
        answerApprovals({[](TProductReviewForm& form) {
            form.SaveImagesBtn->click();
            form.RejectBtn->click();
        }});
        review->Approve(request, r);
        EXPECT_EQ(dialogs.lastText(), QString::fromLatin1(c.warning));
        // No pending answers, no opened URL, an unchanged WorkingDir and an empty folder show
        // nothing was saved or remembered.
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        EXPECT_TRUE(dialogs.openedUrls().isEmpty());
        EXPECT_EQ(WorkingDir, workingBefore);
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

TEST_F(ReviewImportWindow, GoWritesTheShopifyFileForTwoProductsThroughTheApprovalDialog)
{
    browser = std::make_unique<TScrapeBrowserForm>();
    ScrapeBrowserForm = browser.get();
    const QString second = QStringLiteral("1005006035529710");
    GridModel& links = shopify->links();
    // The first link carries a query, "?spm=1"; the expected CSV shows its reviews are still read.
    links.setCell(0, 1, market.baseUrl() + QStringLiteral("/item/1005006123456789.html?spm=1"));
    links.setCell(1, 1, QStringLiteral("https://shop.example.com/products/red-mug"));
    // addRow returns the new row's index, 2, which the next line uses for the second product's
    // store link.
    links.setCell(0, links.addRow(),
                  market.baseUrl() + QStringLiteral("/item/") + second + QStringLiteral(".html"));
    links.setCell(1, 2, QStringLiteral("https://shop.example.com/products/blue-cup/"));
    shopify->ManuallyApproveCBX->setChecked(true);
    shopify->IncludeImagesRB->setChecked(true);
    shopify->RatingsCBX->setCurrentIndex(7);

    const auto accept = [](TProductReviewForm& form) { form.AcceptBtn->click(); };
    // Five steps in showing order: accept, reject, CloseBtn, accept, accept. Only the three
    // accepted reviews appear in the CSV, so CloseBtn writes no row either.
    answerApprovals({accept, [](TProductReviewForm& form) { form.RejectBtn->click(); },
                     [](TProductReviewForm& form) { form.CloseBtn->click(); }, accept, accept});
    // The answer has no extension; the file is read back as reviews.csv.
    const QString csv = dir.filePath(QStringLiteral("reviews"));
    DialogRecorder::current().path(csv);
    shopify->show();
    shopify->GoBtn->click();

    EXPECT_TRUE(m_steps.isEmpty());
    EXPECT_EQ(shownTitles,
              (QStringList{QStringLiteral("Great, thanks é 'ok'"), QStringLiteral("Très bien"),
                           QStringLiteral("<script>alert(1)</script> nice"),
                           QStringLiteral("Second product is great"), QStringLiteral("Works well")}));
    EXPECT_EQ(shopify->StatusLabel1->text(), QStringLiteral("Done"));
    EXPECT_TRUE(shopify->GoBtn->isEnabled());
    EXPECT_FALSE(shopify->AbortBtn->isEnabled());
    QFile f(csv + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString base = market.baseUrl();
    // Handles come from the store URLs, the trailing slash of blue-cup dropped; a title holding a
    // comma is quoted, and each picture is appended to the body as an img tag.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("product_handle,state,rating,title,author,email,location,body,reply,created_at,"
                             "replied_at\n"
                             "red-mug,published,4,\"Great, thanks é 'ok'\",Anna,noreply@example.com,US,"
                             "\"Great, thanks é 'ok'<img src='") +
                  base +
                  QStringLiteral("/r/1.jpg' >\",,2021-03-05 10:31,2021-03-05 10:31\n"
                                 "blue-cup,published,5,Second product is great,Lena,noreply@example.com,US,"
                                 "Second product is great<img src='") +
                  base +
                  QStringLiteral("/r/6.jpg' >,,2023-03-02 10:00,2023-03-02 10:00\n"
                                 "blue-cup,published,5,Works well,Mo,noreply@example.com,GB,Works well,,"
                                 "2023-03-03 11:00,2023-03-03 11:00\n"));
    // Both product pages were loaded in the data-extraction browser, for their seller numbers.
    ASSERT_GE(market.productRequests().size(), 2);
    // The seller number sent with the first review-page request is the one found on the product
    // page.
    EXPECT_EQ(market.reviewPageRequests().first().param(QStringLiteral("ownerMemberId")),
              QStringLiteral("2201234567"));
    // The folder is opened at the end.
    ASSERT_FALSE(DialogRecorder::current().openedUrls().isEmpty());
    EXPECT_EQ(DialogRecorder::current().openedUrls().last().toLocalFile(), dir.path());
}

TEST_F(ReviewImportWindow, WooGoWritesUtf8AndCancelAndAbortEndWithDone)
{
    browser = std::make_unique<TScrapeBrowserForm>();
    ScrapeBrowserForm = browser.get();
    DialogRecorder& dialogs = DialogRecorder::current();
    woo->links().setCell(0, 1, market.baseUrl() + QStringLiteral("/item/1005006123456789.html"));
    woo->links().setCell(1, 1, QStringLiteral(" 345 "));

    // Cancel in the file dialog: no file, "Done".
    dialogs.path(QString());
    woo->GoBtn->click();
    EXPECT_EQ(woo->StatusLabel1->text(), QStringLiteral("Done"));
    EXPECT_TRUE(market.reviewPageRequests().isEmpty());

    woo->OnlyIncludeImagesRB->setChecked(true);
    woo->RatingsCBX->setCurrentIndex(7);
    const QString csv = dir.filePath(QStringLiteral("woo.csv"));
    dialogs.path(csv);
    woo->show();
    woo->GoBtn->click();
    EXPECT_EQ(woo->StatusLabel1->text(), QStringLiteral("Done"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with the UTF-8 byte-order mark, then the WooCommerce header.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "comment_ID,comment_post_ID,"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7); // header, five reviews with pictures, the piece after the last LF
    // The store cell " 345 " is written trimmed as 345 in the post-id column.
    EXPECT_EQ(lines.at(2), QStringLiteral(",345,Li,noreply@example.com,2022-05-15 20:45,2022-05-15 20:45,"
                                          "\"很好的产品，质量不错<img src='") +
                               market.baseUrl() + QStringLiteral("/r/2.jpg' ><img src='") + market.baseUrl() +
                               QStringLiteral("/r/3.jpg' >\",1,0,0,5,1"));
    EXPECT_EQ(
        lines.at(3),
        QStringLiteral(",345,Finn,noreply@example.com,2022-09-02 13:10,2022-09-02 13:10,Nice,1,0,0,5,1"));
    // With images-only on, every review-page request asks for reviews with pictures.
    for (const FixtureRequest& r : market.reviewPageRequests())
        EXPECT_EQ(r.param(QStringLiteral("withPictures")), QStringLiteral("true"));

    // Abort from the first approval: the header stays alone and no folder opens.
    const qsizetype opened = dialogs.openedUrls().size();
    woo->ManuallyApproveCBX->setChecked(true);
    // Abort is pressed while the dialog is open and the review then accepted; only the header
    // line, one LF, must end up in the file.
    answerApprovals({[this](TProductReviewForm& form) {
        woo->AbortBtn->click();
        form.AcceptBtn->click();
    }});
    dialogs.path(csv);
    woo->GoBtn->click();
    EXPECT_EQ(woo->StatusLabel1->text(), QStringLiteral("Done"));
    EXPECT_EQ(dialogs.openedUrls().size(), opened);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 1);
    EXPECT_FALSE(isRunning);
}

// Starts the whole program, so MainForm and the import windows are the application's own.
class ReviewImportHandOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        FreeDefaultTables();
        // StartProgram must report Running, or the program's windows used below are missing.
        ASSERT_EQ(StartProgram(), StartResult::Running);
    }
    void TearDown() override
    {
        DestroyAppWindows();
        Hosts::resetDefaults();
        FreeDefaultTables();
    }
};

TEST_F(ReviewImportHandOff, TheGridMenusExportItemsSendTickedRows)
{
    auto* item = MainForm->GridPopup->findChild<QAction*>(QStringLiteral("CreateWooReviewsImportMI"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Create WooCommerce product(s) reviews import file"));
    ASSERT_NE(MainForm->GridPopup->findChild<QAction*>(QStringLiteral("CreateShopifyReviewsImportMI")),
              nullptr);

    GridModel& grid = *MainForm->KSGrid->grid();
    // Header plus two ticked rows with the same link; the Woo window then holds two rows, the
    // header and one link, as the duplicate is dropped.
    grid.setRowCount(3);
    const QString link = QStringLiteral("https://www.aliexpress.com/item/1005006123456789.html");
    grid.setCell(0, 1, BuildRowPayload(QString(), link, QStringLiteral("1005006123456789"), QString()));
    grid.addCheckBox(1, true);
    grid.setCell(0, 2, BuildRowPayload(QString(), link, QStringLiteral("1005006123456789"), QString()));
    grid.addCheckBox(2, true);
    // The menu's items work on the grid it was opened on.
    MainForm->GridPopup->setProperty("popupComponent", QVariant::fromValue<QObject*>(MainForm->KSGrid));
    item->trigger();
    EXPECT_TRUE(WooReviewsImportForm->isVisible());
    EXPECT_EQ(WooReviewsImportForm->links().rowCount(), 2);
    EXPECT_EQ(WooReviewsImportForm->links().cell(0, 1), link);
}

} // namespace
