// The windows under a real window manager, whose frame and title bar the offscreen platform lacks.
// Run by tests/support/with-window-manager.sh on small screens (1024 x 600 and 800 x 600 with
// openbox); skipped elsewhere.
#include "base/settings/DefaultTables.h"
#include "base/settings/Settings.h"
#include "platform/core/Hosts.h"
#include "platform/gui/QtDialogProvider.h"
#include "ui/browser/BrowserFrm.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/AddGroupFrm.h"
#include "ui/grids/ExtractInputFrm.h"
#include "ui/grids/FilterFrm.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/grids/SelectGroupsFrm.h"
#include "ui/main/AppWindows.h"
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
#include "ui/tools/ToolsMenuCommands.h"
#include "ui/tools/WooReviewsImportFrm.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace {
std::string describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Generous: the manager frames a window in its own time on a loaded machine.
constexpr int kPatience = 30000;

// The frame the manager put around window, from the platform's margins: empty until they are
// known (the widget's copy may be from before the manager framed it; a margin worked out while the
// window is being framed may be negative).
QSize frameOf(const QWidget* window)
{
    const QMargins m = window->windowHandle()->frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {0, 0};
    return {m.left() + m.right(), m.top() + m.bottom()};
}

bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

class UnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!underWindowManager())
            GTEST_SKIP() << "needs X11 with a window manager: tests/support/with-window-manager.sh";
        Settings::resetWarnings();
        FreeDefaultTables();
        ASSERT_EQ(StartProgram(), StartResult::Running);
        available = MainForm->screen()->availableGeometry();
        screenName = QStringLiteral("%1x%2")
                         .arg(MainForm->screen()->size().width())
                         .arg(MainForm->screen()->size().height());
    }
    void TearDown() override
    {
        if (!underWindowManager())
            return;
        DestroyAppWindows();
        Hosts::resetDefaults();
        FreeDefaultTables();
    }

    // Once the manager framed window, its frame, title bar included, lies on the free area (a
    // window without a frame: the window itself).
    void expectFramedOnTheFreeArea(QWidget* window, const char* name)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kPatience));
        // The platform's frame: the widget's copy is renewed only with its next move or resize.
        const auto frame = [window] {
            QWindow* handle = window->windowHandle();
            return QRect(handle->framePosition(), handle->size() + frameOf(window));
        };
        if (!window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !frameOf(window).isEmpty(); }, kPatience))
                << "no window manager framed the window";
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(frame()); }, kPatience))
            << describe(frame()) << " is not on " << describe(available);
        // The whole screen with the manager's frames, kept beside the test program for a look.
        const QString shots =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("first-look"));
        QDir().mkpath(shots);
        window->screen()->grabWindow(0).save(QDir(shots).filePath(
            QStringLiteral("window-manager-%1-%2.png").arg(screenName, QLatin1String(name))));
    }

    QRect available;
    QString screenName;
};

// A window of the program as the program opens it; the windows it shows modally are shown here
// without their own event loop, through the same show handlers.
struct Opening {
    const char* name;
    std::function<QWidget*()> open;
};

QWidget* shown(QWidget* window)
{
    window->show();
    return window;
}

QWidget* opened(void (*command)(), QWidget* window)
{
    command();
    return window;
}

// Every window and dialog the program opens: when it is shown, before the manager has answered,
// it already leaves room for a frame like the main window's on the free area, so it does not
// depend on when the manager tells its frame; once framed, its frame lies on the free area.
TEST_F(UnderWindowManager, EveryWindowLiesOnTheFreeArea)
{
    const std::vector<Opening> windows = {
        {"MainForm", [] { return static_cast<QWidget*>(MainForm); }},
        {"SplashForm",
         [] {
             MainForm->ShowSplash();
             return static_cast<QWidget*>(SplashForm);
         }},
        // Tools
        {"ProductDetailsForm", [] { return opened(ProductDetailsToolMIClick, ProductDetailsForm); }},
        {"ReviewAnalyzerForm", [] { return opened(ProductSalesHistoryMIClick, ReviewAnalyzerForm); }},
        {"DownloadImagesContentForm", [] { return opened(DownloadToolMIClick, DownloadImagesContentForm); }},
        {"ShopifyReviewsImportForm",
         [] { return opened(ReviewsImportToolMIClick, ShopifyReviewsImportForm); }},
        {"WooReviewsImportForm", [] { return opened(WooReviewsImportToolMIClick, WooReviewsImportForm); }},
        {"ProductReviewForm", [] { return shown(ProductReviewForm); }}, // a review's approval
        // Browsers
        {"ScrapeBrowserForm",
         [] {
             ScrapeBrowserForm->ShowAndBringToFront();
             return static_cast<QWidget*>(ScrapeBrowserForm);
         }},
        {"BrowserForm", [] { return shown(BrowserForm); }},
        // Messages
        {"MyMessageForm", [] { return shown(MyMessageForm); }},
        {"TessaryMessagesForm", [] { return shown(TessaryMessagesForm); }},
        // Update and about
        {"VersionForm", [] { return shown(VersionForm); }},
        {"VersionDownloadForm", [] { return shown(VersionDownloadForm); }},
        {"AboutForm", [] { return shown(AboutForm); }},
        {"EdgeInfoForm", [] { return shown(EdgeInfoForm); }},
        {"NumThreadsForm", [] { return shown(NumThreadsForm); }},
        // Grids: the filter editor, groups, links, mark-up
        {"FilterForm", [] { return shown(FilterForm); }},
        {"AddGroupForm", [] { return shown(AddGroupForm); }},
        {"SelectGroupsForm", [] { return shown(SelectGroupsForm); }},
        {"ExtractInputForm", [] { return shown(ExtractInputForm); }},
        {"MarkUpForm", [] { return shown(MarkUpForm); }},
        // Categories and downloads
        {"CatForm", [] { return shown(CatForm); }},
        {"MyDownloadForm", [] { return shown(MyDownloadForm); }},
        {"AliDownloadForm", [] { return shown(AliDownloadForm); }},
    };
    // The platform's frame of the main window: the widget's copy may be from before the manager framed it.
    QSize frame;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(frame = frameOf(MainForm)).isEmpty(); }, kPatience));
    QStringList covered;
    for (const Opening& w : windows) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        covered << window->objectName();
        if (window != MainForm) {
            const QRect asked(window->pos(), window->size() + frame);
            EXPECT_TRUE(available.contains(asked))
                << "shown at " << describe(asked) << " with its frame, not on " << describe(available);
        }
        expectFramedOnTheFreeArea(window, w.name);
        if (window != MainForm)
            window->hide();
    }
    // No window of the program is left out.
    for (const QString& name : CreatedWindowNames())
        EXPECT_TRUE(covered.contains(name)) << name.toStdString();
}

// The boxes and file dialogs of the dialog provider, which Qt places over their window.
TEST_F(UnderWindowManager, MessageBoxesLieOnTheFreeArea)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm, kPatience));
    QtDialogProvider provider;
    const struct {
        const char* name;
        std::function<void()> open;
    } boxes[] = {
        {"message", [&] { provider.showMessage(MessageKind::Warning, QStringLiteral("A message")); }},
        {"confirmation", [&] { provider.confirm(QStringLiteral("A question?")); }},
        {"open-file", [&] { provider.openFileName(QStringLiteral("Open"), QDir::tempPath(), QString()); }},
        {"open-files", [&] { provider.openFileNames(QStringLiteral("Open"), QDir::tempPath(), QString()); }},
        {"save-file",
         [&] {
             provider.saveFileName(QStringLiteral("Save"), QDir::tempPath(), QString(), QStringLiteral("a"));
         }},
        {"folder", [&] { provider.folderName(QStringLiteral("Folder"), QDir::tempPath()); }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        bool looked = false;
        QTimer::singleShot(0, MainForm, [&] {
            QWidget* box = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; },
                                        kPatience));
            if (box) {
                expectFramedOnTheFreeArea(box, b.name);
                box->close();
            }
            looked = true;
        });
        b.open();
        EXPECT_TRUE(looked);
    }
}

// Analyze Reviews (800 x 600 at least) opened at once after start, before the manager has framed
// the main window: it fits the free area however late the manager tells the frame, with its
// status line and Close button on the screen.
TEST_F(UnderWindowManager, ReviewAnalyzerFitsAtItsFirstOpening)
{
    ProductSalesHistoryMIClick();
    QWidget* window = ReviewAnalyzerForm;
    expectFramedOnTheFreeArea(window, "ReviewAnalyzerForm-first");
    QSize frame;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(frame = frameOf(window)).isEmpty(); }, kPatience));
    EXPECT_LE(window->minimumHeight() + frame.height(), available.height());
    EXPECT_LE(window->minimumWidth() + frame.width(), available.width());
    for (QWidget* w : {ReviewAnalyzerForm->findChild<QWidget*>(QStringLiteral("StatusBar")),
                       static_cast<QWidget*>(ReviewAnalyzerForm->CloseBtn)}) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return available.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())); }, kPatience))
            << qPrintable(w->objectName()) << " at "
            << describe(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    }
}
} // namespace
