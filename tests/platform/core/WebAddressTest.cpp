/*
 * Checks how WebAddress reads text into a web address under strict and under tolerant parsing, and
 * that IsWebAddress judges an already parsed QUrl by the same rule. The table test feeds each text
 * through both modes and looks only at whether the result is empty. The second test checks the
 * trimmed and encoded form that comes out. The third builds a QUrl step by step to show that a
 * scheme alone is not enough.
 */
#include "platform/core/WebAddress.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

TEST(WebAddressTest, WebAddressesAreAcceptedPerParsing)
{
    // Both modes accept a text with blanks, no-break spaces or control characters around it. Only
    // tolerant reading takes a space, a bare percent sign or quotes in the path. Neither mode
    // takes a text without an http or https scheme and a host, nor a host with a space in it.
    const struct {
        const char* text;
        bool strict;   // accepted when read strictly
        bool tolerant; // accepted when read tolerantly
    } cases[] = {
        {"https://a.example/x?y=1", true, true},
        {"http://127.0.0.1:8080/item/1.html", true, true},
        {"HTTPS://A.Example/Path", true, true},
        {"  https://a.example/ \t\r\n", true, true},
        {"\xC2\xA0https://a.example/\xC2\xA0", true, true}, // no-break spaces around a pasted link
        {"\x01https://a.example/\x1F", true, true},
        {"https://a.example/a b", false, true},
        {"https://a.example/100%", false, true},
        {"https://a.example/\"quoted\"", false, true},
        {"www.example.com", false, false},
        {"/item/1.html", false, false},
        {"//a.example/x", false, false},
        {"http://", false, false},
        {"http:///only/a/path", false, false},
        {"https://a b.example/", false, false},
        {"ftp://a.example/x", false, false},
        {"file:///etc/passwd?x=http:", false, false},
        {"javascript:alert('http://a.example')", false, false},
        {"data:text/html,<p>http://a.example</p>", false, false},
        {"mailto:a@a.example", false, false},
        {"about:blank", false, false},
        {"qrc:/a.png", false, false},
        {"", false, false},
        {"   ", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Acceptance is read as a non-empty WebAddress, so a refused text yields an empty address
        // rather than an error.
        EXPECT_EQ(!WebAddress(u(c.text), WebAddressParsing::Strict).isEmpty(), c.strict);
        EXPECT_EQ(!WebAddress(u(c.text), WebAddressParsing::Tolerant).isEmpty(), c.tolerant);
    }
}

TEST(WebAddressTest, TheAddressIsReadWithoutTheBlanksAround)
{
    // With no mode given, the tab and the no-break space around the address are still dropped.
    EXPECT_EQ(WebAddress(u("\xC2\xA0 https://a.example/x?y=1\t")).toString(), u("https://a.example/x?y=1"));
    // Tolerant reading keeps the space inside the path and percent-encodes it, so "a b" becomes
    // "a%20b", while the blanks around it are dropped.
    EXPECT_EQ(WebAddress(u(" https://a.example/a b "), WebAddressParsing::Tolerant).toEncoded(),
              QByteArray("https://a.example/a%20b"));
}

TEST(WebAddressTest, ParsedAddressesAreCheckedTheSameWay)
{
    EXPECT_TRUE(IsWebAddress(QUrl(u("http://a.example"))));
    // An empty QUrl, an about: address and a relative path without a scheme are all refused.
    EXPECT_FALSE(IsWebAddress(QUrl()));
    EXPECT_FALSE(IsWebAddress(QUrl(u("about:blank"))));
    EXPECT_FALSE(IsWebAddress(QUrl(u("/relative/path"))));
    QUrl built;
    built.setScheme(u("https"));
    EXPECT_FALSE(IsWebAddress(built)); // no host
    built.setHost(u("a.example"));
    EXPECT_TRUE(IsWebAddress(built));
}
} // namespace
