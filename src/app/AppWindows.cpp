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

#include <QPointer>

#include <vector>

namespace {
std::vector<QPointer<QWidget>> g_created;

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
    MyDownloadForm = created(new TMyDownloadForm(MainForm));
    CatForm = created(new TCatForm(MainForm));
    CatForm->setCategoryLinesSource([] { return MainForm->CategoryLines(); });
    CatForm->setCategoryBoxes(MainForm->KGCategoriesCBX, MainForm->KSCategoriesCBX);
    NumThreadsForm = created(new TNumThreadsForm(MainForm));
    MyMessageForm = created(new TMyMessageForm(MainForm));
    VersionDownloadForm = created(new TVersionDownloadForm(MainForm));
    EdgeInfoForm = created(new TEdgeInfoForm(MainForm));
    TessaryMessagesForm = created(new TTessaryMessagesForm(MainForm));
}
} // namespace

StartResult StartProgram()
{
    MainForm = created(new TMainForm);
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
    if (MainForm) {
        MainForm->FormDestroy();
        delete MainForm;
    }
    g_created.clear();
    MainForm = nullptr;
    AboutForm = nullptr;
    NumThreadsForm = nullptr;
    VersionForm = nullptr;
    MyDownloadForm = nullptr;
    CatForm = nullptr;
    MyMessageForm = nullptr;
    VersionDownloadForm = nullptr;
    EdgeInfoForm = nullptr;
    TessaryMessagesForm = nullptr;
    if (SplashForm) {
        delete SplashForm;
        SplashForm = nullptr;
    }
}

QStringList CreatedWindowNames()
{
    QStringList names;
    for (const auto& w : g_created)
        if (w)
            names << w->objectName();
    return names;
}
