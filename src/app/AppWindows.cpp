/*
 * Creates, lists and destroys the program's windows. StartProgram builds the main window and runs
 * its FormCreate, then creates every other window as a child of it, shows it and runs FormShow; a
 * false from either hook ends start-up with StartResult::Ended. Every window passes through
 * created(), which records it in g_created in creation order. DestroyAppWindows works through that
 * record in reverse and then clears it along with every global window pointer. CreatedWindowNames
 * reads the same record, so it names only the windows still alive.
 */
#include "app/AppWindows.h"

#include "app/AboutFrm.h"
#include "app/EdgeInfoFrm.h"
#include "app/MainFrm.h"
#include "app/MyMessageFrm.h"
#include "app/NumThreadsFrm.h"
#include "app/RemoteData.h"
#include "app/SplashFrm.h"
#include "app/TessaryMessagesFrm.h"
#include "app/VersionDownloadFrm.h"
#include "app/VersionFrm.h"
#include "engines/CatFrm.h"
#include "engines/MyDownloadFrm.h"
#include "grids/AddGroupFrm.h"
#include "grids/ExtractInputFrm.h"
#include "grids/FilterFrm.h"
#include "grids/MarkUpFrm.h"
#include "grids/SelectGroupsFrm.h"
#include "tools/AliDownloadFrm.h"
#include "tools/DownloadImagesContentFrm.h"
#include "tools/ProductDetailsFrm.h"
#include "tools/ProductReviewFrm.h"
#include "tools/ReviewAnalyzerFrm.h"
#include "tools/ShopifyReviewsImportFrm.h"
#include "tools/WooReviewsImportFrm.h"
#include "web/BrowserFrm.h"
#include "web/BrowserScraper.h"
#include "web/ScrapeBrowserFrm.h"

#include <QPointer>

#include <vector>

namespace {
// Every created window in creation order. A QPointer turns null once its widget is deleted, for
// example when a parent deletes its children, so later passes skip that entry instead of deleting
// it twice.
std::vector<QPointer<QWidget>> g_created;

// Records the window and hands back the same pointer, so a window's creation and the assignment to
// its global stay one expression.
template <typename T> T* created(T* window)
{
    g_created.emplace_back(window);
    return window;
}

// The other windows, in their fixed order after the main window. Each may rely on what the main
// window's start-up set (folders, settings file, tables).
void CreateOtherWindows()
{
    AboutForm = created(new TAboutForm(MainForm));
    AboutForm->setResourcesUrl(ResourcesURL);
    VersionForm = created(new TVersionForm(MainForm));
    AliDownloadForm = created(new TAliDownloadForm(MainForm));
    FilterForm = created(new TFilterForm(MainForm));
    BrowserForm = created(new TBrowserForm(MainForm));
    MyDownloadForm = created(new TMyDownloadForm(MainForm));
    // The category list page needs the marketplace login, so it comes through the login browser.
    MyDownloadForm->setPageSource([](const QUrl& url) {
        QString source;
        SmartScraper(url.toString(), QString(), source);
        return source;
    });
    CatForm = created(new TCatForm(MainForm));
    // MainForm is read when the lambda runs, not now, so CatForm always gets the main window's
    // current category lines.
    CatForm->setCategoryLinesSource([] { return MainForm->CategoryLines(); });
    CatForm->setCategoryBoxes(MainForm->KGCategoriesCBX, MainForm->KSCategoriesCBX);
    ProductDetailsForm = created(new TProductDetailsForm(MainForm));
    DownloadImagesContentForm = created(new TDownloadImagesContentForm(MainForm));
    ShopifyReviewsImportForm = created(new TShopifyReviewsImportForm(MainForm));
    ProductReviewForm = created(new TProductReviewForm(MainForm));
    WooReviewsImportForm = created(new TWooReviewsImportForm(MainForm));
    ExtractInputForm = created(new TExtractInputForm(MainForm));
    MarkUpForm = created(new TMarkUpForm(MainForm));
    AddGroupForm = created(new TAddGroupForm(MainForm));
    SelectGroupsForm = created(new TSelectGroupsForm(MainForm));
    NumThreadsForm = created(new TNumThreadsForm(MainForm));
    MyMessageForm = created(new TMyMessageForm(MainForm));
    VersionDownloadForm = created(new TVersionDownloadForm(MainForm));
    EdgeInfoForm = created(new TEdgeInfoForm(MainForm));
    TessaryMessagesForm = created(new TTessaryMessagesForm(MainForm));
    ScrapeBrowserForm = created(new TScrapeBrowserForm(MainForm));
    ReviewAnalyzerForm = created(new TReviewAnalyzerForm(MainForm));
}
} // namespace

// The order is fixed: FormCreate runs before any other window exists, and FormShow runs only after
// every window is created and the main window is visible.
StartResult StartProgram()
{
    MainForm = created(new TMainForm);
    // On failure the other windows are never created and their globals stay as they were, but the
    // main window is already in g_created, so DestroyAppWindows still deletes it.
    if (!MainForm->FormCreate())
        return StartResult::Ended;
    CreateOtherWindows();
    MainForm->show();
    if (!MainForm->FormShow())
        return StartResult::Ended;
    return StartResult::Running;
}

void DestroyAppWindows()
{
    // The main window owns the dialogs; deleting it last deletes what is left.
    for (auto it = g_created.rbegin(); it != g_created.rend(); ++it)
        if (*it && *it != MainForm)
            delete it->data();
    // The main window was skipped in the loop, so its FormDestroy hook runs here, just before it
    // and the children it still owns are deleted.
    if (MainForm) {
        MainForm->FormDestroy();
        delete MainForm;
    }
    // Every global is nulled so that no code that runs later can reach a deleted window.
    g_created.clear();
    MainForm = nullptr;
    AboutForm = nullptr;
    NumThreadsForm = nullptr;
    VersionForm = nullptr;
    AliDownloadForm = nullptr;
    FilterForm = nullptr;
    BrowserForm = nullptr;
    MyDownloadForm = nullptr;
    CatForm = nullptr;
    ProductDetailsForm = nullptr;
    DownloadImagesContentForm = nullptr;
    ShopifyReviewsImportForm = nullptr;
    ProductReviewForm = nullptr;
    WooReviewsImportForm = nullptr;
    ExtractInputForm = nullptr;
    MarkUpForm = nullptr;
    AddGroupForm = nullptr;
    SelectGroupsForm = nullptr;
    MyMessageForm = nullptr;
    VersionDownloadForm = nullptr;
    EdgeInfoForm = nullptr;
    TessaryMessagesForm = nullptr;
    ScrapeBrowserForm = nullptr;
    ReviewAnalyzerForm = nullptr;
    // The splash window is never recorded in g_created, so it is deleted on its own.
    if (SplashForm) {
        delete SplashForm;
        SplashForm = nullptr;
    }
}

// Entries whose windows were already deleted are skipped, so only live windows appear, in creation
// order.
QStringList CreatedWindowNames()
{
    QStringList names;
    for (const auto& w : g_created)
        if (w)
            names << w->objectName();
    return names;
}
