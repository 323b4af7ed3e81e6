// The windows under a real window manager, whose frame and title bar the offscreen platform lacks.
// Run by tests/support/with-window-manager.sh with openbox on screens of 800 x 600, 1024 x 600,
// 1366 x 768 and 1920 x 1080; skipped elsewhere.
#include "base/settings/DefaultTables.h"
#include "base/settings/Settings.h"
#include "platform/core/Hosts.h"
#include "platform/gui/QtDialogProvider.h"
#include "support/CutCaptions.h"
#include "ui/browser/BrowserFrm.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/FormPlacement.h"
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

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {
std::string describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Generous: the manager frames a window in its own time on a loaded machine.
constexpr int kPatience = 30000;

// The frame the manager put around window, from the platform's margins: null until they are
// known (a margin worked out while the window is being framed may be negative).
QMargins frameOf(const QWidget* window)
{
    const QMargins m = window->windowHandle()->frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {};
    return m;
}

// Where the window's client area is, asked of the X server: right after framing a window the
// platform may keep a position the manager has since changed.
QRect clientOf(const QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> corner(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0),
                                        nullptr),
        &free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &free);
    if (!corner || !size)
        return {};
    return {corner->dst_x, corner->dst_y, size->width, size->height};
}

QRect frameRectOf(const QWidget* window)
{
    return clientOf(window).marginsAdded(frameOf(window));
}

bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool isFramed(const QWidget* window)
{
    return !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// Controls that stick out of their window (a scrolled view's contents excepted).
QStringList controlsOutside(QWidget* window)
{
    QStringList outside;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* c : controls) {
        if (!c->isVisible() || c->isWindow())
            continue;
        bool scrolled = false;
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
            if (const auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget()))
                scrolled = scrolled || area->viewport() == p;
        const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
        if (!scrolled && !window->rect().contains(r))
            outside << QStringLiteral("%1 (%2) at %3")
                           .arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()),
                                QString::fromStdString(describe(r)));
    }
    return outside;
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

    // Waits until the manager has shown and framed window (a window without a frame: shown).
    void waitFramed(QWidget* window)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kPatience));
        if (isFramed(window)) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !frameOf(window).isNull(); }, kPatience))
                << "no window manager framed the window";
        }
    }

    // Once framed, window lies where its show handler asked if it fits there with its frame, else
    // on the free area, frame and title bar included.
    void expectPlaced(QWidget* window, const std::optional<QPoint>& asked, const char* name)
    {
        waitFramed(window);
        if (asked && available.contains(QRect(*asked, window->size()).marginsAdded(frameOf(window)))) {
            // The platform puts the client's corner there, or the frame's where it knows the frame.
            const auto near = [&](const QPoint& p) { return (p - *asked).manhattanLength() <= 2; };
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return near(clientOf(window).topLeft()) || near(frameRectOf(window).topLeft()); },
                kPatience))
                << describe(frameRectOf(window)) << " is not where it was asked, at " << asked->x() << ","
                << asked->y();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(frameRectOf(window)); }, kPatience))
                << describe(frameRectOf(window)) << " is not on " << describe(available);
        }
        const QStringList outside = controlsOutside(window);
        EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
        const QStringList cut = cutCaptions(*window);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        // The whole screen with the manager's frames, kept beside the test program for a look.
        const QString shots =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("first-look"));
        QDir().mkpath(shots);
        window->screen()->grabWindow(0).save(QDir(shots).filePath(
            QStringLiteral("window-manager-%1-%2.png").arg(screenName, QLatin1String(name))));
    }

    // Waits until the platform has window at client (a check of what the manager made of a change).
    static bool reaches(QWidget* window, const std::function<bool(const QRect&)>& client)
    {
        return QTest::qWaitFor([&] { return client(clientOf(window)); }, kPatience);
    }

    QRect available;
    QString screenName;
};

// Where a window's show handler places it: centred over the main window, centred on the free
// area, or (the main window) sized to the area and centred on it with its frame.
enum class Placement { OverMainWindow, OnScreen, Opening };

// A window of the program as the program opens it; the windows it shows modally are shown here
// without their own event loop, through the same show handlers.
struct Opening {
    const char* name;
    Placement placement;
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

// The client's corner the show handler asked for (none for the main window).
std::optional<QPoint> askedCorner(const QWidget* window, Placement placement, const QRect& available)
{
    switch (placement) {
    case Placement::OverMainWindow:
        return centredTopLeft(QRect(MainForm->pos(), MainForm->size()), window->size());
    case Placement::OnScreen:
        return available.center() - QRect(QPoint(0, 0), window->size()).center();
    case Placement::Opening:
        break;
    }
    return std::nullopt;
}

// Every window and dialog the program opens: one that fits where its show handler puts it lies
// there, untouched; one that does not fit lies on the free area with its frame; every control
// lies inside its window with its caption whole; and no window moves afterwards while the others
// are opened.
TEST_F(UnderWindowManager, EveryWindowLiesOnTheFreeArea)
{
    const std::vector<Opening> windows = {
        {"MainForm", Placement::Opening, [] { return static_cast<QWidget*>(MainForm); }},
        {"SplashForm", Placement::OnScreen,
         [] {
             MainForm->ShowSplash();
             return static_cast<QWidget*>(SplashForm);
         }},
        // Tools
        {"ProductDetailsForm", Placement::OverMainWindow,
         [] { return opened(ProductDetailsToolMIClick, ProductDetailsForm); }},
        {"ReviewAnalyzerForm", Placement::OverMainWindow,
         [] { return opened(ProductSalesHistoryMIClick, ReviewAnalyzerForm); }},
        {"DownloadImagesContentForm", Placement::OverMainWindow,
         [] { return opened(DownloadToolMIClick, DownloadImagesContentForm); }},
        {"ShopifyReviewsImportForm", Placement::OverMainWindow,
         [] { return opened(ReviewsImportToolMIClick, ShopifyReviewsImportForm); }},
        {"WooReviewsImportForm", Placement::OverMainWindow,
         [] { return opened(WooReviewsImportToolMIClick, WooReviewsImportForm); }},
        // a review's approval
        {"ProductReviewForm", Placement::OverMainWindow, [] { return shown(ProductReviewForm); }},
        // Browsers
        {"ScrapeBrowserForm", Placement::OverMainWindow,
         [] {
             ScrapeBrowserForm->ShowAndBringToFront();
             return static_cast<QWidget*>(ScrapeBrowserForm);
         }},
        {"BrowserForm", Placement::OverMainWindow, [] { return shown(BrowserForm); }},
        // Messages
        {"MyMessageForm", Placement::OverMainWindow, [] { return shown(MyMessageForm); }},
        {"TessaryMessagesForm", Placement::OverMainWindow, [] { return shown(TessaryMessagesForm); }},
        // Update and about
        {"VersionForm", Placement::OverMainWindow, [] { return shown(VersionForm); }},
        {"VersionDownloadForm", Placement::OverMainWindow, [] { return shown(VersionDownloadForm); }},
        {"AboutForm", Placement::OverMainWindow, [] { return shown(AboutForm); }},
        {"EdgeInfoForm", Placement::OnScreen, [] { return shown(EdgeInfoForm); }},
        {"NumThreadsForm", Placement::OverMainWindow, [] { return shown(NumThreadsForm); }},
        // Grids: the filter editor, groups, links, mark-up
        {"FilterForm", Placement::OverMainWindow, [] { return shown(FilterForm); }},
        {"AddGroupForm", Placement::OverMainWindow, [] { return shown(AddGroupForm); }},
        {"SelectGroupsForm", Placement::OverMainWindow, [] { return shown(SelectGroupsForm); }},
        {"ExtractInputForm", Placement::OverMainWindow, [] { return shown(ExtractInputForm); }},
        {"MarkUpForm", Placement::OverMainWindow, [] { return shown(MarkUpForm); }},
        // Categories and downloads
        {"CatForm", Placement::OverMainWindow, [] { return shown(CatForm); }},
        {"MyDownloadForm", Placement::OverMainWindow, [] { return shown(MyDownloadForm); }},
        {"AliDownloadForm", Placement::OverMainWindow, [] { return shown(AliDownloadForm); }},
    };
    // The others are centred over the main window where the manager framed it.
    waitFramed(MainForm);
    QStringList covered;
    std::vector<std::pair<QWidget*, QRect>> placed;
    for (const Opening& w : windows) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        covered << window->objectName();
        const std::optional<QPoint> asked = askedCorner(window, w.placement, available);
        expectPlaced(window, asked, w.name);
        if (w.placement == Placement::Opening) {
            const QRect frame = frameRectOf(window);
            const QMargins m = frameOf(window);
            EXPECT_LE(std::abs(frame.center().x() - available.center().x()), m.left() + m.right() + 8);
            EXPECT_LE(std::abs(frame.center().y() - available.center().y()), m.top() + m.bottom() + 24);
        }
        placed.emplace_back(window, frameRectOf(window));
    }
    // No window of the program is left out.
    for (const QString& name : CreatedWindowNames())
        EXPECT_TRUE(covered.contains(name)) << name.toStdString();
    // Nothing moved or resized a window while the later ones were opened.
    for (const auto& [window, frame] : placed) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(frameRectOf(window), frame);
        if (window != MainForm)
            window->hide();
    }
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
                expectPlaced(box, std::nullopt, b.name);
                box->close();
            }
            looked = true;
        });
        b.open();
        EXPECT_TRUE(looked);
    }
}

// Analyze Reviews (800 x 600 at least), the Data Extraction Browser and the update window (752
// pixels high) opened at once after start, before the manager has framed the main window: each
// lies on the free area with its controls, however late the manager tells the frame.
TEST_F(UnderWindowManager, FirstOpeningsLieOnTheFreeArea)
{
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } windows[] = {
        {"ReviewAnalyzerForm-first", [] { return opened(ProductSalesHistoryMIClick, ReviewAnalyzerForm); }},
        {"ScrapeBrowserForm-first",
         [] {
             ScrapeBrowserForm->ShowAndBringToFront();
             return static_cast<QWidget*>(ScrapeBrowserForm);
         }},
        {"VersionDownloadForm-first", [] { return shown(VersionDownloadForm); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        expectPlaced(window, std::nullopt, w.name);
        EXPECT_LE(window->minimumHeight() + frameOf(window).top() + frameOf(window).bottom(),
                  available.height());
        EXPECT_LE(window->minimumWidth() + frameOf(window).left() + frameOf(window).right(),
                  available.width());
    }
}

// What the user or the manager does to a shown window stays: a move half off the screen, a
// resize larger than the screen, a maximise and restore, early (0.2 s after the window shows)
// and late (5 s after).
TEST_F(UnderWindowManager, UserPlacementIsKept)
{
    waitFramed(MainForm);
    // Each change returns what tells that the platform has the window as the change made it.
    using Change = std::function<std::function<bool()>(QWidget*, const QRect&)>;
    const struct {
        const char* name;
        Change change;
    } changes[] = {
        {"moved half off the screen",
         [](QWidget* w, const QRect& area) -> std::function<bool()> {
             const QPoint to(area.right() - w->width() / 2, area.top() + area.height() / 3);
             w->windowHandle()->setPosition(to);
             return [w, to] { return clientOf(w).topLeft() == to; };
         }},
        {"resized larger than the screen",
         [](QWidget* w, const QRect& area) -> std::function<bool()> {
             // At the area's corner, where the manager keeps a window larger than the screen.
             const QRect to(area.topLeft() + QPoint(frameOf(w).left(), frameOf(w).top()),
                            area.size() + QSize(200, 200));
             w->windowHandle()->setGeometry(to);
             return [w, to] { return clientOf(w) == to; };
         }},
        {"maximised and restored",
         [](QWidget* w, const QRect& area) -> std::function<bool()> {
             const QRect before = clientOf(w);
             w->showMaximized();
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return clientOf(w).width() != before.width() && w->width() + 40 >= area.width(); },
                 kPatience));
             w->showNormal();
             return [w, before] { return !w->isMaximized() && clientOf(w).size() == before.size(); };
         }},
    };
    QWidget* window = ReviewAnalyzerForm;
    for (const auto& c : changes) {
        for (const int after : {200, 5000}) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(after) + " ms");
            ProductSalesHistoryMIClick();
            waitFramed(window);
            QElapsedTimer shown;
            shown.start();
            QTest::qWait(std::max(0, after - static_cast<int>(shown.elapsed())));
            const std::function<bool()> made = c.change(window, available);
            ASSERT_TRUE(QTest::qWaitFor(made, kPatience)) << describe(clientOf(window));
            const QRect kept = clientOf(window);
            // Nothing of the program changes it afterwards: a quiet while, then a look.
            QTest::qWait(2000);
            EXPECT_EQ(clientOf(window), kept) << describe(clientOf(window)) << " was " << describe(kept);
            window->hide();
        }
    }
}

// Timer events the program receives while it idles for a while.
int timerEventsWhileIdle()
{
    struct Counter : QObject {
        int timers = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            timers += event->type() == QEvent::Timer ? 1 : 0;
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QTest::qWait(3000);
    QCoreApplication::instance()->removeEventFilter(&counter);
    return counter.timers;
}

// A tool window opened and closed again and again leaves nothing of its fit running: the idle
// program is not woken more often than it is before.
TEST_F(UnderWindowManager, OpeningAndClosingLeavesNoTimer)
{
    waitFramed(MainForm);
    timerEventsWhileIdle(); // what start-up left to do
    const int idle = timerEventsWhileIdle();
    for (int i = 0; i < 20; ++i) {
        ProductSalesHistoryMIClick();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ReviewAnalyzerForm, kPatience));
        ReviewAnalyzerForm->close();
        ASSERT_TRUE(
            QTest::qWaitFor([] { return !ReviewAnalyzerForm->windowHandle()->isExposed(); }, kPatience));
    }
    const int afterwards = timerEventsWhileIdle();
    std::cerr << "timer events in 3 s of idling: " << idle << " before, " << afterwards << " after\n";
    EXPECT_LE(afterwards, idle + 3);
}
} // namespace
