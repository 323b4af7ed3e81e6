#include "grids/RowPayload.h"

#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {
} // namespace

TEST(RowPayload, KeysInTheirOrderEachClosedByABar)
{
    EXPECT_EQ(BuildRowPayload(u("https://i/m.jpg"), u("https://d/item/7.html"), u("7"),
                              u("https://i/1.jpg,https://i/2.jpg,https://i/3.jpg,")),
              u("<Z>pImage:https://i/m.jpg|pLink:https://d/item/7.html|pId:7|"
                "pAllImages:https://i/1.jpg,https://i/2.jpg,https://i/3.jpg,|</Z>"));
    // No images: the key is followed at once by the bar and the closing mark.
    EXPECT_TRUE(BuildRowPayload(u("m"), u("l"), u("7"), QString()).endsWith(u("|pAllImages:|</Z>")));
}

TEST(RowPayload, VideoPairIsInsertedOnceAndReplacedAfterwards)
{
    const QString fresh = BuildRowPayload(u("m"), u("l"), u("7"), u("a,b"));
    const QString once = SetPayloadVideoLink(fresh, u("https://v/1.mp4"));
    EXPECT_EQ(once, u("<Z>pImage:m|pLink:l|pId:7|pAllImages:a,b|pVideoLink:https://v/1.mp4|</Z>"));

    const QString twice = SetPayloadVideoLink(once, u("not-given"));
    EXPECT_EQ(twice, u("<Z>pImage:m|pLink:l|pId:7|pAllImages:a,b|pVideoLink:not-given|</Z>"));
    EXPECT_EQ(twice.count(u("pVideoLink:")), 1);
    EXPECT_EQ(PayloadValue(twice, kPayloadVideoLink), u("not-given"));
}

// A record that lost its closing mark keeps its pairs instead of being cut to nothing.
TEST(RowPayload, RecordWithoutClosingMarkKeepsItsText)
{
    EXPECT_EQ(SetPayloadVideoLink(u("<Z>pImage:m|pLink:l|"), u("v")),
              u("<Z>pImage:m|pLink:l|pVideoLink:v|</Z>"));
    EXPECT_EQ(SetPayloadVideoLink(QString(), u("v")), u("pVideoLink:v|</Z>"));
}

TEST(RowPayload, ValuesAreFoundByKey)
{
    // The image URL holds the text of another key; only a key at a pair's start counts.
    const QString payload = u("<Z>pImage:https://i/pId:9/x.jpg|pLink: https://d/item/7.html |pId:7|"
                              "pAllImages:|pVideoLink:v|</Z>");
    struct Case {
        const QString& key;
        const char* value;
    };
    const Case cases[] = {
        {kPayloadImage, "https://i/pId:9/x.jpg"},
        {kPayloadLink, "https://d/item/7.html"}, // trimmed
        {kPayloadId, "7"},
        {kPayloadAllImages, ""},
        {kPayloadVideoLink, "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(PayloadValue(payload, c.key), u(c.value));
    }
    EXPECT_EQ(PayloadValue(u("<Z>pImage:m|</Z>"), kPayloadVideoLink), QString());
    EXPECT_EQ(PayloadValue(QString(), kPayloadLink), QString());
}
