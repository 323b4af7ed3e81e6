/*
 * Checks the shell's small windows (about box, splash screen, notice form, thread-count picker and
 * browser-install form) by building each one, finding its child widgets by object name and driving
 * them with QTest clicks or signals emitted by hand. Helpers look up children, read label or
 * button text and take a link's address out of rich text, each recording a non-fatal failure
 * instead of crashing when something is missing. Opened links are checked through
 * DialogRecorder::current().openedUrls(), which holds the addresses the forms asked to open, in
 * the order they asked. The about test sets the MainForm global only around show().
 */
#include "base/settings/Globals.h"
#include "ui/main/MainFrm.h"
#include "ui/messages/MyMessageFrm.h"
#include "ui/shell/AboutFrm.h"
#include "ui/shell/EdgeInfoFrm.h"
#include "ui/shell/NumThreadsFrm.h"
#include "ui/shell/SplashFrm.h"

#include "support/DialogRecorder.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Finds a child of type T by object name; when none exists it records a non-fatal failure and
// returns null, so a caller that goes on to use the widget asserts it first.
template <typename T> T* child(QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A label is tried before a button, so a name shared by both reads the label; with neither, the
// failure is recorded and an empty string comes back.
QString text(QWidget& window, const char* name)
{
    if (auto* label = window.findChild<QLabel*>(QString::fromLatin1(name)))
        return label->text();
    if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name)))
        return button->text();
    ADD_FAILURE() << "no label or button " << name;
    return {};
}

QString href(const QLabel* link)
{
    // Captures the value of the first double-quoted href attribute in the label's rich text; the
    // regular expression is built once and reused on every call.
    static const QRegularExpression anchor(QStringLiteral("href=\"([^\"]*)\""));
    const QRegularExpressionMatch m = anchor.match(link->text());
    return m.hasMatch() ? m.captured(1) : QString();
}

bool isToolWindow(const QWidget& w)
{
    // Masking with WindowType_Mask drops the hint flags such as frameless or stay-on-top, so the
    // equality holds only when the window type itself is exactly Qt::Tool.
    return (w.windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
}

TEST(AboutForm, ShowsTitleVersionAndCreditsCentredOverTheMainWindow)
{
    TMainForm main;
    main.move(200, 100);
    main.resize(1000, 800);
    // The form centres itself over the window held in MainForm during show(), so the global is set
    // just for that call and cleared before the checks.
    MainForm = &main;
    TAboutForm about;
    // A wrong version is written first so the check below proves that show() rewrites the label
    // from SOFTVERSION.
    child<QLabel>(about, "VersionLabel")->setText(QStringLiteral("Version: 0.0.0.1"));
    about.show();
    MainForm = nullptr;

    EXPECT_EQ(text(about, "VersionLabel"), QStringLiteral("Version: ") + SOFTVERSION);
    EXPECT_EQ(text(about, "TitleLabel"), QStringLiteral("Software Title: Pelorin 2"));
    EXPECT_EQ(text(about, "CreditsLabel"), QStringLiteral("Desgined and Developed by Tessary Software"));
    EXPECT_EQ(text(about, "IconsLabel"), QStringLiteral("Icons licensed for comercial-use free at:"));
    EXPECT_EQ(text(about, "Button1"), QStringLiteral("Resources"));
    EXPECT_EQ(text(about, "Button2"), QStringLiteral("Close"));
    EXPECT_EQ(about.size(), QSize(338, 524));
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    // Centre of the main window (200 + 1000/2, 100 + 800/2) = (700, 500), minus half the form's
    // 338x524 size (169, 262), places it at (531, 238).
    EXPECT_EQ(about.pos(), QPoint(200 + 500 - 169, 100 + 400 - 262));
    EXPECT_EQ(child<QLabel>(about, "Image1")->size(), QSize(305, 281));

    QTest::mouseClick(child<QPushButton>(about, "Button2"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST(AboutForm, LinksAndResourcesOpenTheirPagesOnce)
{
    TAboutForm about;
    QStringList expected;
    for (const char* name :
         {"TMSFMXHTMLText2", "TMSFMXHTMLText3", "TMSFMXHTMLText4", "TMSFMXHTMLText5", "TMSFMXHTMLText7"}) {
        SCOPED_TRACE(name);
        QLabel* link = child<QLabel>(about, name);
        ASSERT_NE(link, nullptr);
        // External links stay off so activation goes through the form's own handler, which is what
        // the recorder sees.
        EXPECT_FALSE(link->openExternalLinks());
        const QString address = href(link);
        EXPECT_TRUE(address.startsWith(QStringLiteral("https://")));
        Q_EMIT link->linkActivated(address);
        expected << address;
    }
    about.setResourcesUrl(QStringLiteral("https://maker.test/resources?aid=16&x=1"));
    QTest::mouseClick(child<QPushButton>(about, "Button1"), Qt::LeftButton);
    expected << QStringLiteral("https://maker.test/resources?aid=16&x=1");

    QStringList opened;
    for (const QUrl& url : DialogRecorder::current().openedUrls())
        opened << url.toString();
    // Comparing whole lists checks the order and that each address was opened exactly once, with
    // no duplicates.
    EXPECT_EQ(opened, expected);
}

// The maker's data names no resources page: the button opens nothing and shows no box.
TEST(AboutForm, ResourcesWithoutAnAddressOpensNothingAndSaysNothing)
{
    TAboutForm about;
    about.setResourcesUrl(QString());
    about.Button1Click();
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST(SplashForm, ShowsTheVersionAndClosesOnDoubleClickOrClose)
{
    TSplashForm splash;
    child<QLabel>(splash, "VersionLabel")->setText(QStringLiteral("Version: ") + SOFTVERSION);
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Pelorin Loading"));
    EXPECT_EQ(splash.size(), QSize(526, 168));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    QPushButton* close = child<QPushButton>(splash, "CloseBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_EQ(close->font().pointSize(), 9);

    splash.show();
    // Reading the label again after show() shows that it keeps the text set above.
    EXPECT_EQ(text(splash, "VersionLabel"), QStringLiteral("Version: 2.1.0.8"));
    // A double click on the image closes the splash screen, just as the Close button does further
    // down.
    QTest::mouseDClick(child<QLabel>(splash, "Image1"), Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());

    splash.show();
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

TEST(NoticeWindows, MyMessageFormKeepsItsAdviceHidden)
{
    TMyMessageForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Important"));
    EXPECT_TRUE(isToolWindow(form));
    EXPECT_EQ(form.size(), QSize(687, 325));
    EXPECT_TRUE(text(form, "MessageText").isEmpty());
    EXPECT_EQ(child<QLabel>(form, "MessageText")->font().pointSize(), 15);
    EXPECT_EQ(text(form, "CloseBtn"), QStringLiteral("Close"));
    for (const char* memo : {"Memo1", "Memo2"}) {
        SCOPED_TRACE(memo);
        QPlainTextEdit* edit = child<QPlainTextEdit>(form, memo);
        ASSERT_NE(edit, nullptr);
        // Both memos stay hidden even though they hold text, so only their contents are checked
        // here.
        EXPECT_TRUE(edit->isHidden());
        EXPECT_TRUE(edit->toPlainText().contains(QStringLiteral("VPN")));
    }
    EXPECT_TRUE(child<QPlainTextEdit>(form, "Memo1")->toPlainText().contains(QStringLiteral("10 minutes")));

    Q_EMIT child<QLabel>(form, "MessageText")->linkActivated(QStringLiteral("https://maker.test/vpn"));
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().first().toString(),
              QStringLiteral("https://maker.test/vpn"));
}

TEST(NoticeWindows, NumThreadsFormOffersOneToFifteen)
{
    TNumThreadsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Number of Download Threads"));
    EXPECT_TRUE(isToolWindow(form));
    EXPECT_EQ(text(form, "Label1"), QStringLiteral("Select the number of downloading threads:"));
    EXPECT_EQ(text(form, "OkBtn"), QStringLiteral("Ok"));
    QComboBox* box = child<QComboBox>(form, "NumThreadsCBX");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 15);
    EXPECT_EQ(box->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(box->itemText(14), QStringLiteral("15"));
    EXPECT_EQ(box->currentText(), QStringLiteral("5"));

    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is raised by hand; index 11 holds the text "12".
    box->setCurrentIndex(11);
    Q_EMIT box->activated(11);
    EXPECT_EQ(form.chosenThreads(), 12);
}

TEST(NoticeWindows, EdgeInfoFormLinksOpenTheirPages)
{
    TEdgeInfoForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Microsoft Edge Browser Installation"));
    EXPECT_TRUE(isToolWindow(form));
    EXPECT_EQ(form.size(), QSize(480, 530));
    EXPECT_EQ(text(form, "CloseBtn"), QStringLiteral("Close"));
    // Both labels send "#", yet the form opens its own fixed pages, help video first and download
    // page second, so the address it opens does not come from the link text.
    Q_EMIT child<QLabel>(form, "LinkLabel")->linkActivated(QStringLiteral("#"));
    Q_EMIT child<QLabel>(form, "TMSFMXHTMLText1")->linkActivated(QStringLiteral("#"));
    const QList<QUrl>& opened = DialogRecorder::current().openedUrls();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).toString(), TEdgeInfoForm::helpVideoPage());
    EXPECT_EQ(opened.at(1).toString(), TEdgeInfoForm::edgeDownloadPage());
}
} // namespace
