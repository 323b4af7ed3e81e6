// The windows under a real window manager, whose frame and title bar the offscreen platform lacks.
// Run by tests/support/with-window-manager.sh on a small screen (1024 x 600 with openbox); skipped
// elsewhere.
#include "base/settings/DefaultTables.h"
#include "base/settings/Settings.h"
#include "platform/core/Hosts.h"
#include "ui/common/AppGlobals.h"
#include "ui/main/AppWindows.h"
#include "ui/main/MainFrm.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ToolsMenuCommands.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {
std::string describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The main window as start-up opens it and the review analyzer (800 x 600 at least) as the Tools
// menu opens it: each frame, title bar included, lies on the screen's free area.
TEST(UnderWindowManager, FramesStayOnTheScreen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs X11 with a window manager: tests/support/with-window-manager.sh";
    Settings::resetWarnings();
    FreeDefaultTables();
    ASSERT_EQ(StartProgram(), StartResult::Running);
    const QRect available = MainForm->screen()->availableGeometry();
    const struct {
        const char* name;
        QWidget* window;
        void (*open)();
    } windows[] = {
        {"MainForm", MainForm, nullptr},
        {"ReviewAnalyzerForm", ReviewAnalyzerForm, ProductSalesHistoryMIClick},
    };
    // Generous: the manager frames a window in its own time on a loaded machine.
    const int patience = 30000;
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        if (w.open)
            w.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window, patience));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return w.window->frameGeometry() != w.window->geometry(); }, patience))
            << "no window manager framed the window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(w.window->frameGeometry()); }, patience))
            << describe(w.window->frameGeometry()) << " is not on " << describe(available);
        // The whole screen with the manager's frames, kept beside the test program for a look.
        const QString shots =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("first-look"));
        QDir().mkpath(shots);
        w.window->screen()->grabWindow(0).save(
            QDir(shots).filePath(QStringLiteral("window-manager-%1.png").arg(QLatin1String(w.name))));
    }
    DestroyAppWindows();
    Hosts::resetDefaults();
    FreeDefaultTables();
}
} // namespace
