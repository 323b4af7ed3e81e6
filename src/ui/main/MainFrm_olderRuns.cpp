// The older detail runs over a result grid: More Data through the login browser and the
// best-seller details over plain requests. Nothing in the window starts them.
#include "maker/RemoteData.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include "base/web/PageFetchers.h"
#include "platform/core/GridModel.h"
#include "scrapers/BrowserTimerRun.h"
#include "scrapers/OlderMoreData.h"
#include "search/ResultRow.h"
#include "tools/OlderDownloads.h"
#include "tools/PictureDownloads.h"
#include "ui/browser/BrowserScraper.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/main/MainFormRunReporter.h"
#include "ui/main/RunGuard.h"
#include "ui/tools/AliDownloadFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// A page through the scraper switch (the login browser after a login wall).
QString smartScraperPage(const QString& link)
{
    // SmartScraper writes the page into its third argument; whatever it left there, possibly
    // empty, is what the caller gets.
    QString page;
    SmartScraper(link, QString(), page);
    return page;
}

// Fetches without asking for error text. It is the shared fetch seam of the More Data,
// best-seller, browser and review runs.
QString fetchPage(const QString& url)
{
    return MyGetContentsSecure(url);
}
} // namespace

// Builds the reporter shared by the older runs. It starts from the main form's reporter, then sets
// its own busy, warning and event hooks; callers may replace busy afterwards, as the browser run
// and the downloads do.
RunReporter TMainForm::olderRunReporter()
{
    RunReporter reporter = MainFormRunReporter(*this);
    const QList<QWidget*> runControls = {TabItem4->KSLeftLayout, TabItem4->KSBottomLayout,
                                         TabItem2->BSBottomLayout, TabItem2->BSMoreBtn, TabItem4->KSMoreBtn};
    reporter.busy = [this, runControls](bool on) { SetBusy(on, runControls); };
    reporter.warning = [](const QString& text) { ShowWarningMessage(text); };
    // Lets pending events be handled whenever the run asks, so the window keeps answering while
    // the run works on the main thread.
    reporter.processEvents = [] { QCoreApplication::processEvents(); };
    return reporter;
}

void TMainForm::GetMoreData(ResultGrid* theGrid, const QString& dtype)
{
    if (!theGrid)
        return;
    // Only one run at a time: when another run holds the guard, started() is false and the call
    // returns having changed nothing.
    RunGuard run;
    if (!run.started())
        return;
    const RunReporter reporter = olderRunReporter();
    OlderRunSeams seams;
    // This loader ignores its error argument, so a failed load reaches the run only as an empty
    // page.
    seams.loadPage = [](const QString& link, QString&) { return smartScraperPage(link); };
    seams.fetch = fetchPage;
    const QString name = theGrid->grid()->name();
    // Only these two grids get an autosave seam; any other grid passed in is given none.
    if (name == QLatin1String("DataGrid") || name == QLatin1String("KSGrid"))
        seams.autosave = [this, theGrid](GridModel&) { WriteTabAutosave(theGrid); };
    RunShowingErrors([&] { GetMoreDataRun(*theGrid->grid(), dtype, ProgramRunControl(), reporter, seams); });
}

void TMainForm::GetMoreDataBestSellers(ResultGrid* theGrid, const QString& dtype)
{
    if (!theGrid)
        return;
    RunGuard run;
    if (!run.started())
        return;
    const RunReporter reporter = olderRunReporter();
    OlderRunSeams seams;
    // Unlike GetMoreData's loader, this one passes the fetch's error text back through the seam's
    // second argument.
    seams.loadPage = [](const QString& link, QString& error) { return MyGetContentsSecure(link, &error); };
    seams.fetch = fetchPage;
    seams.affiliatePrefix = affURL;
    // The grid that was worked on is the one written to its autosave file.
    seams.autosave = [this, theGrid](GridModel&) { WriteTabAutosave(theGrid); };
    RunShowingErrors(
        [&] { GetMoreDataBestSellersRun(*theGrid->grid(), dtype, ProgramRunControl(), reporter, seams); });
}

// ---- Browser-timer More Data --------------------------------------------------------------------

void TMainForm::BrowserScrapeTimerTimer()
{
    // Stopped first so that each start fires once. The tag holds "grid|ship-to": for "KSGrid|X"
    // the grid name is "KSGrid" and the ship-to passed on is "X".
    BrowserScrapeTimer->stop();
    const QString tag = BrowserScrapeTimer->property("TagString").toString();
    const QString gridName = tag.section(QLatin1Char('|'), 0, 0);
    ResultGrid* grid = nullptr;
    // The last matching grid wins; an empty name matches none, so a tag without a grid part ends
    // here.
    for (ResultGrid* candidate : findChildren<ResultGrid*>())
        if (!gridName.isEmpty() && candidate->grid() && candidate->grid()->name() == gridName)
            grid = candidate;
    if (!grid)
        return; // the tag names no result grid: nothing to do
    // These layouts stay off for the whole run and are switched back on after GetMoreDataBrowser
    // returns.
    const QList<QWidget*> layouts = {TabItem2->BSLeftLayout,    TabItem2->BSBottomLayout,
                                     TabItem2->BSTopLayout,     TabItem4->KSLeftLayout,
                                     TabItem4->KSBottomLayout,  TabItem4->KSTopLayout,
                                     TabItem3->FavsGroupLayout, TabItem3->FavsBottomLayout};
    for (QWidget* w : layouts)
        w->setEnabled(false);
    // An empty type defaults to NOT-EXTRACTED. With the keyword search tab's third page current,
    // ALL is forced, whatever was set before.
    if (ExtractionType.isEmpty())
        ExtractionType = QStringLiteral("NOT-EXTRACTED");
    if (TabItem4->KeywordSearchTab->currentIndex() == 2)
        ExtractionType = QStringLiteral("ALL");
    GetMoreDataBrowser(grid, tag.section(QLatin1Char('|'), 1, 1), ExtractionType);
    for (QWidget* w : layouts)
        w->setEnabled(true);
}

void TMainForm::GetMoreDataBrowser(ResultGrid* aGrid, const QString& sShipTo, const QString& dtype)
{
    if (!aGrid)
        return;
    RunGuard run;
    if (!run.started())
        return;
    RunReporter reporter = olderRunReporter();
    // Replaces the older reporter's busy hook with one that passes no control list.
    reporter.busy = [this](bool on) { SetBusy(on); };
    BrowserRunSeams seams;
    seams.loadPage = [](const QString& link) {
        QString page;
        BrowserScraper(link, page);
        return page;
    };
    seams.fetch = fetchPage;
    // Read once, before the run, so every row gets the same mark-up even if the box is edited
    // meanwhile.
    const QString markup = MarkupBoxFor(*this, aGrid)->text();
    seams.markupText = [markup] { return markup; };
    seams.affiliatePrefix = affURL;
    seams.lookUpOrders = doOrders;
    RunShowingErrors(
        [&] { GetMoreDataBrowserRun(*aGrid->grid(), sShipTo, dtype, ProgramRunControl(), reporter, seams); });
    // Runs after RunShowingErrors returns: favorites go to their own save, every other grid to its
    // tab autosave file.
    if (aGrid->grid()->name() == QLatin1String("FavsGrid"))
        SaveFavorites();
    else
        WriteTabAutosave(aGrid);
    ControlsState(QStringLiteral("enable"));
}

// ---- Earlier downloads ----------------------------------------------------------------------------

// The earlier downloads' reporter: the tabs off while they work, and their first status.
RunReporter TMainForm::olderDownloadReporter()
{
    RunReporter reporter = olderRunReporter();
    // Only the main tab control is switched off while a download runs.
    reporter.busy = [this](bool on) { SetBusy(on, {MainTabControl}); };
    // Set as soon as the reporter is built, before the run starts.
    StatusLabel3->setText(QStringLiteral("Select destination folder"));
    return reporter;
}

void TMainForm::DownloadProductDetails(const QString& theUrl, const QString& folderPath)
{
    // An empty link or folder starts nothing and takes no run.
    if (theUrl.isEmpty() || folderPath.isEmpty())
        return;
    RunGuard run;
    if (!run.started())
        return;
    const RunReporter reporter = olderDownloadReporter();
    OlderFolderSeams seams;
    seams.loadPage = smartScraperPage;
    // A failing description request warns and stops the run: no pictures, no folder opened.
    seams.fetchDescription = [](const QString& url) {
        // MyGetContents shows its own warnings through ShowWarningMessage; its literal ERROR
        // answer is turned into an empty string for the run.
        const QString answer = MyGetContents(url, ShowWarningMessage, &ProgramRunControl());
        return answer == QLatin1String("ERROR") ? QString() : answer;
    };
    seams.savePicture = [](const QString& url, const QString& path) {
        // One picture per call: the URL and path go in as one-item lists.
        return DownloadPicturesToFiles({url}, {path});
    };
    seams.openFolder = ShellOpen;
    // Filled by the run through the pointer and shown only after RunShowingErrors returns.
    QString error;
    RunShowingErrors(
        [&] { DownloadProductDetailsRun(theUrl, folderPath, ProgramRunControl(), reporter, seams, &error); });
    if (!error.isEmpty())
        ShowErrorMessage(error);
}

void TMainForm::DownloadReviewsData(const QString& theUrl, const QString& theFilename,
                                    const QString& productUrl, int pageCount)
{
    if (theUrl.isEmpty() || theFilename.isEmpty())
        return;
    RunGuard run;
    if (!run.started())
        return;
    const RunReporter reporter = olderDownloadReporter();
    OlderReviewSeams seams;
    seams.loadPage = smartScraperPage;
    seams.fetch = fetchPage;
    seams.openFolder = ShellOpen;
    // Without the download window, the rating index is 0 and the own-country filter is off.
    const int rating = AliDownloadForm ? AliDownloadForm->RatingCB->currentIndex() : 0;
    const bool ownCountry = AliDownloadForm && AliDownloadForm->MyCountryCB->isChecked();
    QString error;
    RunShowingErrors([&] {
        // The review run returns its error text instead of filling an out-parameter.
        error = DownloadReviewsDataRun(theUrl, theFilename, productUrl, pageCount, rating, ownCountry,
                                       ProgramRunControl(), reporter, seams);
    });
    if (!error.isEmpty())
        ShowErrorMessage(error);
}
