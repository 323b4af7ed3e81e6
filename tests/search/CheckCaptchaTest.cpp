/*
 * Checks the two captcha tests. CheckCaptcha looks for a shown overlay element in a page, and
 * HasPunishLink looks for the punish address. Each is compared with IsCaptchaPage given the
 * matching CaptchaKind. The pages come from parser fixtures, from the overlay fixture with its
 * style changed, and from short hand-written snippets.
 */
#include "search/CaptchaTest.h"

#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Replaces "display: block;" in the overlay's style attribute with the given text and keeps "
// position: fixed;" after it. A page without that exact text comes back unchanged.
QString withOverlayStyle(const QString& page, const char* style)
{
    QString result = page;
    return result.replace(QStringLiteral("style=\"display: block; position: fixed;"),
                          QStringLiteral("style=\"") + u(style) + QStringLiteral(" position: fixed;"));
}
} // namespace

TEST(CaptchaTest, OverlayShownOrHidden)
{
    const QString overlayPage = fixtureText("parser/captcha-overlay.html");
    // Guards the cases below: if the fixture lacked this class name, the overlay cases would not
    // test what their names say.
    ASSERT_TRUE(overlayPage.contains(QStringLiteral("J_MIDDLEWARE_FRAME_WIDGET")));
    struct Case {
        const char* name;
        QString page;
        bool captcha;
    };
    // As these cases show, a class named J_MIDDLEWARE_FRAME_WIDGET (in any letter case) or
    // baxia-dialog must come before a display: block style in the same opening tag, and that tag
    // must be closed. Spaces and letter case inside the style do not matter.
    const Case cases[] = {
        {"overlay shown", overlayPage, true},
        {"overlay shown, no blank", withOverlayStyle(overlayPage, "display:block;"), true},
        {"overlay shown, capitals", withOverlayStyle(overlayPage, "DISPLAY: BLOCK;"), true},
        {"overlay hidden", withOverlayStyle(overlayPage, "display: none;"), false},
        {"overlay without display", withOverlayStyle(overlayPage, ""), false},
        {"the product page alone", fixtureText("parser/full.html"), false},
        {"the punish page has no overlay", fixtureText("parser/punish.html"), false},
        {"class in lower case",
         u("<div class=\"j_middleware_frame_widget\" style=\"display: block;\"></div>"), true},
        {"style before class is not seen",
         u("<div id=\"baxia-punish\" style=\"display: block; position: fixed;\" "
           "class=\"J_MIDDLEWARE_FRAME_WIDGET\"></div>"),
         false},
        {"display block in a later tag",
         u("<div class=\"J_MIDDLEWARE_FRAME_WIDGET\"><p style=\"display: block;\"></p></div>"), false},
        {"dialog shown",
         u("<div class=\"baxia-dialog auto\" style=\"display:block;\"><iframe></iframe></div>"), true},
        {"dialog hidden", u("<div class=\"baxia-dialog auto\" style=\"display: none;\"></div>"), false},
        {"an unclosed tag", u("<div class=\"J_MIDDLEWARE_FRAME_WIDGET\" style=\"display: block;"), false},
        {"no markers", u("<div style=\"display: block;\">hello</div>"), false},
        {"empty", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckCaptcha(c.page), c.captcha);
        EXPECT_EQ(IsCaptchaPage(c.page, CaptchaKind::Overlay), c.captcha);
    }
}

// The window is closed on the test it was opened on: a punish page without the overlay stays a
// captcha page for the punish test (the overlay test would call it solved at once and the window
// would open and close for ever).
TEST(CaptchaTest, OneTestOpensAndClosesTheWindow)
{
    struct Case {
        const char* name;
        QString page;
        bool punish;
    };
    // The punish address is found whatever its letter case. The overlay fixture counts as well,
    // because it holds that address for its frame.
    const Case cases[] = {
        {"punish page", fixtureText("parser/punish.html"), true},
        {"address in capitals", u("<script>location.href='/_____TMD_____/PUNISH?x5secdata=1'</script>"),
         true},
        {"product page", fixtureText("parser/full.html"), false},
        {"overlay page (its frame loads the punish page)", fixtureText("parser/captcha-overlay.html"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasPunishLink(c.page), c.punish);
        EXPECT_EQ(IsCaptchaPage(c.page, CaptchaKind::PunishLink), c.punish);
    }
    const QString punish = fixtureText("parser/punish.html");
    EXPECT_TRUE(IsCaptchaPage(punish, CaptchaKind::PunishLink));
    EXPECT_FALSE(IsCaptchaPage(punish, CaptchaKind::Overlay));
}
