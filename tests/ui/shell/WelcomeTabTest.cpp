/*
 * Tests that WelcomeTabView, given app data text, fills the welcome label and banner and chooses
 * which main tab is shown. Each test passes text to LoadWelcomeContent, then checks the form's tab
 * controls, the banner label, the global WelcomeImageLink and the URLs DialogRecorder saw opened.
 * The helper appDataWith builds that text; its banner entry holds an image path, a link and a
 * height separated by "|", so each case changes only the banner and the welcome HTML.
 */
#include "ui/shell/WelcomeTab.h"
#include "maker/RemoteData.h"
#include "platform/core/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/MakerFixture.h"
#include "ui/main/MainFrm.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QString appDataWith(const QString& banner, const QString& welcome)
{
    // A null banner or welcome argument drops that entry entirely, and the welcome HTML gets its
    // own section after the data section closes.
    QString data =
        QStringLiteral("{datakey:version}2.1.0.8{/datakey}\r\n{datakey:data}\r\nhelp_url=https://h/help\r\n");
    if (!banner.isNull())
        data += QStringLiteral("banner_data=") + banner + QStringLiteral("\r\n");
    data += QStringLiteral("{/datakey}\r\n");
    if (!welcome.isNull())
        data += QStringLiteral("{datakey:welcome_html}") + welcome + QStringLiteral("{/datakey}");
    return data;
}

class WelcomeTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Hosts::resetDefaults();
        // Setting a non-empty link before each load lets the tests show that a failed banner
        // clears it instead of keeping an old value.
        WelcomeImageLink = QStringLiteral("stale");
        // Both tab controls start away from index 0, so the checks that loading selects index 0
        // cannot pass by default.
        form.TabItem4->KeywordSearchTab->setCurrentIndex(2);
        form.MainTabControl->setCurrentIndex(3);
    }
    void TearDown() override { Hosts::resetDefaults(); }

    TMainForm form;
    // Declared after form, so form is built first; the view is handed the form's tab controls.
    WelcomeTabView tab{form.MainTabControl, form.WelcomeTabItem, form.TabItem4->KeywordSearchTab};
};

TEST_F(WelcomeTabTest, WelcomeContentShowsTheWelcomeTab)
{
    tab.LoadWelcomeContent(
        QString::fromUtf8(MakerFixture::builtInFile(QStringLiteral("/softwaredata/appdata.txt"))));

    EXPECT_EQ(form.MainTabControl->currentIndex(), 0);
    EXPECT_TRUE(form.MainTabControl->isTabVisible(0));
    EXPECT_EQ(form.TabItem4->KeywordSearchTab->currentIndex(), 0);
    EXPECT_TRUE(tab.WelcomeText->text().contains(QStringLiteral("Welcome to Pelorin")));
    // The built-in banner: shown at its designed height, its click opens its link.
    EXPECT_FALSE(tab.WelcomeImage->isHidden());
    EXPECT_FALSE(tab.WelcomeImage->pixmap().isNull());
    EXPECT_EQ(tab.WelcomeImage->height(), 121);
    EXPECT_EQ(WelcomeImageLink, QStringLiteral("https://www.tessary.com/pelorin/"));
    QTest::mouseClick(tab.WelcomeImage, Qt::LeftButton);
    ASSERT_EQ(DialogRecorder::current().openedUrls().size(), 1);
    EXPECT_EQ(DialogRecorder::current().openedUrls().at(0).toString(), WelcomeImageLink);
    // Anchors of the welcome text open in the browser.
    tab.WelcomeTextAnchorClick(QStringLiteral("https://www.tessary.com/support/"));
    EXPECT_EQ(DialogRecorder::current().openedUrls().size(), 2);
}

TEST_F(WelcomeTabTest, NoWelcomeHtmlHidesTheTabAndShowsKeywordGenerator)
{
    tab.LoadWelcomeContent(
        appDataWith(QStringLiteral("/softwaredata/welcome/missing.png|https://h/x|90"), QString()));

    EXPECT_FALSE(form.MainTabControl->isTabVisible(form.MainTabControl->indexOf(form.WelcomeTabItem)));
    // Without welcome HTML, the welcome tab is hidden and the selection falls to index 1, the
    // TabItem1 page.
    EXPECT_EQ(form.MainTabControl->currentIndex(), 1);
    EXPECT_EQ(form.MainTabControl->currentWidget(), form.TabItem1);
    EXPECT_EQ(form.TabItem4->KeywordSearchTab->currentIndex(), 0);
    // A banner that cannot be loaded stays hidden and links nowhere.
    EXPECT_TRUE(tab.WelcomeImage->isHidden());
    EXPECT_TRUE(WelcomeImageLink.isEmpty());
    tab.WelcomeImageClick();
    EXPECT_TRUE(DialogRecorder::current().openedUrls().isEmpty());
}

TEST_F(WelcomeTabTest, BannerFromTheConfiguredServerWithItsHeight)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    MakerFixture::serve(server);
    MakerFixture::useServer(server);
    struct Case {
        const char* height;
        int expected;
    };
    for (const Case& c : {Case{"80", 80}, Case{"tall", 121}}) {
        SCOPED_TRACE(c.height);
        // The height is reset before each load, so the "tall" case starts from the designed height
        // rather than the 80 left by the first pass. A height that is not a number ends at 121.
        tab.WelcomeImage->setFixedHeight(WelcomeTabView::kDesignedBannerHeight);
        tab.LoadWelcomeContent(
            appDataWith(QStringLiteral("/softwaredata/welcome/banner.png|https://h/banner|") +
                            QString::fromLatin1(c.height),
                        QStringLiteral("<p>Hello</p>")));
        EXPECT_FALSE(tab.WelcomeImage->isHidden());
        EXPECT_EQ(tab.WelcomeImage->height(), c.expected);
        EXPECT_EQ(WelcomeImageLink, QStringLiteral("https://h/banner"));
        EXPECT_EQ(form.MainTabControl->currentIndex(), 0);
    }
    // There is one request per load, because each LoadWelcomeContent fetches the banner again from
    // the configured server.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/softwaredata/welcome/banner.png")).size(), 2);
}

TEST_F(WelcomeTabTest, BannerThatIsNotAnImageIsIgnored)
{
    // The banner path names a text file, which does not decode as an image. The banner is dropped,
    // but the welcome HTML is still shown and its tab selected.
    tab.LoadWelcomeContent(appDataWith(QStringLiteral("/softwaredata/appdata.txt|https://h/banner|50"),
                                       QStringLiteral("<p>Hello</p>")));
    EXPECT_TRUE(tab.WelcomeImage->isHidden());
    EXPECT_TRUE(WelcomeImageLink.isEmpty());
    EXPECT_EQ(tab.WelcomeText->text(), QStringLiteral("<p>Hello</p>"));
    EXPECT_EQ(form.MainTabControl->currentIndex(), 0);
}
} // namespace
