/*
 * Checks the desktop helpers: the message boxes, opening web pages, files and folders, clipboard
 * trimming and centring forms over the main window. Every box and every opened URL goes through
 * DialogRecorder, which records each box's kind and text and each URL handed to the desktop. It
 * answers boxes from a queue filled by ok(), yes() and no(), and pendingAnswers shows how many
 * answers were left unused. ShowWebpage opens only http and https addresses, ignores blank ones
 * silently and warns about anything else, and a failed opening shows a warning naming what could
 * not be opened.
 */
#include "ui/common/DesktopHelpers.h"
#include "base/settings/Settings.h"
#include "ui/common/FormPlacement.h"
#include "ui/common/TMisc.h"
#include "ui/main/MainFrm.h"

#include "support/DialogRecorder.h"

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {
// show is called with the text, and kind is the box kind that must be recorded.
struct BoxCase {
    const char* name;
    std::function<void(const QString&)> show;
    const char* kind;
};

// One queued OK per box, and pendingAnswers of 0 shows that each box used exactly one answer.
TEST(MessageBoxes, EachBoxShowsItsKindAndText)
{
    const BoxCase cases[] = {
        {"warning", ShowWarningMessage, "warning"},
        {"info", ShowInfoMessage, "info"},
        {"error", ShowErrorMessage, "error"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRecorder& rec = DialogRecorder::current();
        rec.clear();
        rec.ok();
        // The text holds the case name, so a box that shows the wrong text is caught.
        const QString text = QStringLiteral("Message of the %1 box").arg(QString::fromLatin1(c.name));
        c.show(text);
        ASSERT_EQ(rec.shown().size(), 1);
        EXPECT_EQ(rec.shown().first().kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(rec.shown().first().text, text);
        EXPECT_EQ(rec.pendingAnswers(), 0);
    }
}

// The queued yes answers the first box and the queued no answers the second, in that order.
TEST(MessageBoxes, ConfirmIsTrueOnlyForYes)
{
    DialogRecorder& rec = DialogRecorder::current();
    rec.yes().no();
    EXPECT_TRUE(ConfirmMessage(QStringLiteral("Save first?")));
    EXPECT_FALSE(ConfirmMessage(QStringLiteral("Save first?")));
    ASSERT_EQ(rec.shown().size(), 2);
    EXPECT_EQ(rec.shown().first().kind, QStringLiteral("confirm"));
    EXPECT_EQ(rec.shown().first().text, QStringLiteral("Save first?"));
}

// An empty problem shows nothing, and each distinct text shows once until resetWarnings. So the
// five calls give exactly two boxes, which use the two queued answers. The final reset keeps these
// texts from silencing later tests.
TEST(MessageBoxes, SettingsProblemShowsOneWarningPerTextInARun)
{
    const QString readOnly = QStringLiteral("The settings could not be saved.\nread-only");
    const QString missing = QStringLiteral("The settings file cannot be read.");
    Settings::resetWarnings();
    DialogRecorder& rec = DialogRecorder::current();
    rec.clear();
    rec.ok().ok();
    for (const QString& problem : {QString(), readOnly, readOnly, missing, readOnly})
        ShowSettingsWarning(problem);
    EXPECT_EQ(rec.pendingAnswers(), 0);
    ASSERT_EQ(rec.shown().size(), 2);
    EXPECT_EQ(rec.shown().at(0).kind, QStringLiteral("warning"));
    EXPECT_EQ(rec.shown().at(0).text, readOnly);
    EXPECT_EQ(rec.shown().at(1).kind, QStringLiteral("warning"));
    EXPECT_EQ(rec.shown().at(1).text, missing);
    Settings::resetWarnings();
}

// The address must reach the desktop unchanged, with both query parameters still readable.
TEST(ShowWebpage, PassesTheWholeAddressWithEveryQueryParameter)
{
    const QString address = QStringLiteral("https://shop.test/item/1005.html?aid=16&installed=2.1.0.8");
    ShowWebpage(address);
    const QList<QUrl>& opened = DialogRecorder::current().openedUrls();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toString(), address);
    const QUrlQuery query(opened.first());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("aid")), QStringLiteral("16"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("installed")), QStringLiteral("2.1.0.8"));
    // A successful opening shows no box.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

// TMisc::Open trims the blanks, and the scheme is accepted in any case. The resulting URL has a
// lowercase scheme and host, and its path keeps the space.
TEST(ShowWebpage, OpensPlainWebAddressesOfEitherScheme)
{
    ShowWebpage(QStringLiteral("http://shop.test/"));
    TMisc::Open(QStringLiteral("  HTTPS://Shop.test/a b  "));
    const QList<QUrl>& opened = DialogRecorder::current().openedUrls();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).toString(), QStringLiteral("http://shop.test/"));
    EXPECT_EQ(opened.at(1).scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened.at(1).host(), QStringLiteral("shop.test"));
    EXPECT_EQ(opened.at(1).path(), QStringLiteral("/a b"));
}

// Refused inputs include other schemes, text with no scheme and an https address with no host.
// Each one opens nothing, and its warning ends with the address exactly as given.
TEST(ShowWebpage, RefusesAnythingButWebAddressesWithAWarning)
{
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "open -a Calculator",
        "shop.test/item?a=1&b=2",
        "ftp://shop.test/file",
        "https://",
        "x-apple.systempreferences:com.apple.preference",
    };
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        DialogRecorder& rec = DialogRecorder::current();
        rec.clear();
        rec.ok();
        ShowWebpage(QString::fromLatin1(address));
        EXPECT_TRUE(rec.openedUrls().isEmpty());
        ASSERT_EQ(rec.shown().size(), 1);
        EXPECT_EQ(rec.shown().first().kind, QStringLiteral("warning"));
        EXPECT_TRUE(rec.shown().first().text.contains(QStringLiteral("not a web address")));
        EXPECT_TRUE(rec.shown().first().text.endsWith(QString::fromLatin1(address)));
    }
}

// The maker's data may name no help or resources page: nothing opens and no box shows.
TEST(ShowWebpage, AnEmptyAddressOpensNothingAndSaysNothing)
{
    // Blank-only text is ignored by both entry points. No answer is queued, so any box would show
    // up as a failure.
    for (const char* address : {"", "   ", "\t\r\n"}) {
        // PrintToString shows the control characters escaped in the trace.
        SCOPED_TRACE(testing::PrintToString(address));
        ShowWebpage(QString::fromLatin1(address));
        TMisc::Open(QString::fromLatin1(address));
    }
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

// A desktop without a browser or an application for the file opens nothing: a box names it.
TEST(DesktopOpeners, WhatTheDesktopCannotOpenIsNamedInAWarning)
{
    // The folder name holds a space, so the messages must show the native path with it.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("with space"));
    const QString file = folder + QStringLiteral("/report.html");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile(file).open(QIODevice::WriteOnly);
    const QString address = QStringLiteral("https://shop.test/help?a=1&b=2");
    // Web page messages name the address as given, while file and folder messages use native
    // separators. The data folder is passed with a trailing slash but is named without it.
    const struct {
        const char* name;
        std::function<void()> open;
        QString text;
    } cases[] = {
        {"web page", [&] { ShowWebpage(address); },
         QStringLiteral("This web page could not be opened in a browser:\n\n") + address},
        {"file", [&] { ShellOpen(file); },
         QStringLiteral("This file could not be opened:\n\n") + QDir::toNativeSeparators(file)},
        {"folder", [&] { ShellOpen(folder); },
         QStringLiteral("This folder could not be opened:\n\n") + QDir::toNativeSeparators(folder)},
        {"data folder", [&] { OpenDataFolder(folder + QLatin1Char('/')); },
         QStringLiteral("This folder could not be opened:\n\n") + QDir::toNativeSeparators(folder)},
        {"translation page", [&] { TMisc::OpenOrWarn(QUrl(address)); },
         QStringLiteral("This web page could not be opened in a browser:\n\n") + address},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRecorder& rec = DialogRecorder::current();
        rec.clear();
        // The recorder still records the URL but reports the opening as failed, which must bring
        // up the warning.
        rec.setOpeningFails(true);
        rec.ok();
        c.open();
        EXPECT_EQ(rec.openedUrls().size(), 1);
        ASSERT_EQ(rec.shown().size(), 1);
        EXPECT_EQ(rec.shown().first().kind, QStringLiteral("warning"));
        EXPECT_EQ(rec.shown().first().text, c.text);
    }
    // An opening that works shows nothing.
    DialogRecorder::current().clear();
    // Clears the failure flag so that this opening, and any later test's, succeeds.
    DialogRecorder::current().setOpeningFails(false);
    ShellOpen(file);
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

// Names with quotes, backslashes, shell syntax or a leading dash must reach the desktop as one
// local-file URL whose path equals the given path exactly.
TEST(ShellOpen, OpensFoldersWhateverTheirNamesHold)
{
    QTemporaryDir dir;
    const char* names[] = {"quote\"and\\backslash", "with space & #hash %20 ;semicolon", "$(touch x)`id`",
                           "-a Calculator"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QDir().mkpath(path));
        DialogRecorder::current().clear();
        ShellOpen(path);
        const QList<QUrl>& opened = DialogRecorder::current().openedUrls();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.first().isLocalFile());
        EXPECT_EQ(opened.first().toLocalFile(), path);
        EXPECT_EQ(opened.first(), QUrl::fromLocalFile(path));
    }
}

// A path without a trailing slash opens as that same local folder.
TEST(OpenDataFolder, OpensTheDataFolder)
{
    QTemporaryDir dir;
    DialogRecorder::current().clear();
    OpenDataFolder(dir.path());
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().first(), QUrl::fromLocalFile(dir.path()));
}

// Blanks and control characters are trimmed at both ends, but a non-breaking space is kept. Text
// that is only blanks becomes empty, and copying and pasting must give the same result.
TEST(Clipboard, CopyAndPasteTrimOnlyBlanksAndControlCharacters)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("  abc  "), QStringLiteral("abc")},
        {QStringLiteral("\t\r\n a b \r\n\x01"), QStringLiteral("a b")},
        {QStringLiteral("\u00A0abc\u00A0"), QStringLiteral("\u00A0abc\u00A0")},
        {QStringLiteral("   "), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        CopyToClip(c.in);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.out);
        QGuiApplication::clipboard()->setText(c.in);
        EXPECT_EQ(PasteFromClip(), c.out);
    }
}

// Places the main window at (100, 50) with size 800x630 and publishes it through the global
// MainForm. TearDown clears the global before the member is destroyed.
class ShowFormCenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.move(100, 50);
        main.resize(800, 630);
        MainForm = &main;
    }
    void TearDown() override { MainForm = nullptr; }

    TMainForm main;
};

// Trace for 300x200: x = 100 + 800/2 - 300/2 = 350 and y = 50 + 630/2 - 200/2 = 265. For 1201x900:
// x = 100 + 400 - 600 = -100 and y = 50 + 315 - 450 = -85.
TEST_F(ShowFormCenterTest, CentresWindowsOverTheMainWindow)
{
    struct Case {
        QSize form;
        QPoint expected;
    };
    const Case cases[] = {
        {{300, 200}, {350, 265}},
        {{301, 201}, {350, 265}},   // odd sizes: halves truncated
        {{1201, 900}, {-100, -85}}, // wider than the main window: left of its left edge
        {{800, 630}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form.width() << "x" << c.form.height());
        QDialog form;
        form.resize(c.form);
        ShowFormCenter(&form);
        EXPECT_EQ(form.pos(), c.expected);
    }
}

// A child widget is not a window and is not moved. With no main window, a form keeps its position.
// A null form must simply return.
TEST_F(ShowFormCenterTest, LeavesChildWidgetsAndMissingMainWindowAlone)
{
    QWidget window;
    auto* child = new QWidget(&window);
    child->setGeometry(5, 6, 50, 60);
    ShowFormCenter(child);
    EXPECT_EQ(child->pos(), QPoint(5, 6));

    MainForm = nullptr;
    QDialog form;
    form.move(7, 8);
    ShowFormCenter(&form);
    EXPECT_EQ(form.pos(), QPoint(7, 8));
    ShowFormCenter(nullptr);
}

TEST(CentredTopLeft, UsesHalvesTruncatedTowardZero)
{
    // Each size is halved on its own: 801/2 - 3/2 = 400 - 1 = 399 and 631/2 - 3/2 = 315 - 1 = 314.
    // Second call: -500 + 50 - 500 = -950 and -400 + 50 - 5 = -355.
    EXPECT_EQ(centredTopLeft(QRect(0, 0, 801, 631), QSize(3, 3)), QPoint(399, 314));
    EXPECT_EQ(centredTopLeft(QRect(-500, -400, 100, 100), QSize(1001, 11)), QPoint(-950, -355));
}
} // namespace
