/*
 * Creates the main window and then every other window as its child, registering each through
 * created(), which keeps a guarded pointer to it and fits it to the screen when shown.
 * StartProgram stops with Ended when the main window's FormCreate or FormShow reports failure; in
 * the first case, before the other windows exist. DestroyAppWindows deletes the registered
 * windows, the main window last after its FormDestroy, then clears every global window pointer.
 * CreatedWindowNames lists the registered windows still alive.
 */
#include "ui/main/AppWindows.h"

#include "maker/RemoteData.h"
#include "ui/browser/BrowserFrm.h"
#include "ui/browser/BrowserScraper.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/ScreenFit.h"
#include "ui/grids/AddGroupFrm.h"
#include "ui/grids/ExtractInputFrm.h"
#include "ui/grids/FilterFrm.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/grids/SelectGroupsFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/messages/MyMessageFrm.h"
#include "ui/messages/TessaryMessagesFrm.h"
#include "ui/search/CatFrm.h"
#include "ui/search/MyDownloadFrm.h"
#include "ui/shell/AboutFrm.h"
#include "ui/shell/EdgeInfoFrm.h"
#include "ui/shell/NumThreadsFrm.h"
#include "ui/shell/SplashFrm.h"
#include "ui/shell/VersionDownloadFrm.h"
#include "ui/shell/VersionFrm.h"
#include "ui/tools/AliDownloadFrm.h"
#include "ui/tools/DownloadImagesContentFrm.h"
#include "ui/tools/ProductDetailsFrm.h"
#include "ui/tools/ProductReviewFrm.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ShopifyReviewsImportFrm.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include <QPointer>
#include <QScreen>

#include <vector>

namespace {
// A QPointer turns null once its widget is deleted, for example along with its parent, so later
// loops skip such entries instead of touching freed memory.
std::vector<QPointer<QWidget>> g_created;

// Every window the program opens is fitted to the screen's free area as it is shown.
template <typename T> T* created(T* window)
{
    // The window is returned unchanged, so it can be created, registered and assigned in one
    // statement.
    g_created.emplace_back(window);
    fitOnScreenWhenShown(window);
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
    // MainForm's category lines are read at each call, so later changes in the main window reach
    // the form.
    CatForm->setCategoryLinesSource([] { return MainForm->CategoryLines(); });
    CatForm->setCategoryBoxes(MainForm->TabItem1->KGCategoriesCBX, MainForm->TabItem4->KSCategoriesCBX);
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

StartResult StartProgram()
{
    // The main window comes first because every other window takes it as parent; if FormCreate
    // fails, it stays registered, so DestroyAppWindows still deletes it.
    MainForm = created(new TMainForm);
    if (!MainForm->FormCreate())
        return StartResult::Ended;
    CreateOtherWindows();
    // Placement uses the free area of the main window's screen and is skipped when no screen is
    // known.
    if (const QScreen* screen = MainForm->screen())
        placeOpening(MainForm, screen->availableGeometry());
    // Shown before FormShow, which therefore runs against a visible window.
    MainForm->show();
    if (!MainForm->FormShow())
        return StartResult::Ended;
    return StartResult::Running;
}

// Registered windows are deleted in reverse creation order, each one skipped once it is gone. A
// deleted child leaves its parent's children, so the main window's own deletion does not reach it
// again.
void DestroyAppWindows()
{
    // The main window owns the dialogs; deleting it last deletes what is left.
    for (auto it = g_created.rbegin(); it != g_created.rend(); ++it)
        if (*it && *it != MainForm)
            delete it->data();
    if (MainForm) {
        MainForm->FormDestroy();
        delete MainForm;
    }
    // Every global is cleared, including those of windows the loop skipped, so no pointer outlives
    // its window.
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
    // The splash window is not registered, so it is deleted on its own.
    if (SplashForm) {
        delete SplashForm;
        SplashForm = nullptr;
    }
}

QStringList CreatedWindowNames()
{
    QStringList names;
    // Names come in creation order; entries whose window is gone are skipped.
    for (const auto& w : g_created)
        if (w)
            names << w->objectName();
    return names;
}
