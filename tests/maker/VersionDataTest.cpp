#include "maker/VersionData.h"

#include <gtest/gtest.h>

namespace {
const QString kDigest = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

TEST(VersionData, TwoRecordsGiveSixMemoLines)
{
    const QString text =
        QStringLiteral("intro {RECORD}\r\nVersion: 2.1.1.0|\r\nDate: 5 May 2027|\r\n"
                       "Notes: {NOTE} First fix {/NOTE}\r\n{NOTE}Second fix{/NOTE}|\r\n{/RECORD}\r\n"
                       "between {RECORD}Version: 2.1.0.8|Date: 1 Jan 2027|Notes: |{/RECORD} outro");
    const QList<VersionRecord> records = parseVersionData(text);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(versionMemoLines(records),
              (QStringList{QStringLiteral("Version: 2.1.1.0 ( 5 May 2027 )"), QStringLiteral(" -First fix"),
                           QStringLiteral(" -Second fix"), QString(),
                           QStringLiteral("Version: 2.1.0.8 ( 1 Jan 2027 )"), QString()}));
}

TEST(VersionData, FieldQuirksAsPublished)
{
    // Notes without their closing "|" show no notes; a record without "Date:" shows the value after the
    // body's first ":" in its place.
    const QList<VersionRecord> records =
        parseVersionData(QStringLiteral("{RECORD}Version: 3.0|Date: today|Notes: {NOTE}lost{/NOTE}{/RECORD}"
                                        "{RECORD}Version: 3.1|Notes: {NOTE}kept{/NOTE}|{/RECORD}"));
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records.at(0).notes.isEmpty());
    EXPECT_EQ(records.at(1).date, QStringLiteral("3.1"));
    EXPECT_EQ(records.at(1).notes, QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(parseVersionData(QStringLiteral("ERROR")).isEmpty());
}

TEST(VersionData, ArchiveDigestOfTheAnnouncedVersion)
{
    const QString text = QStringLiteral("{RECORD}Version: 2.1.1.0|Date: d|SHA256: ") + kDigest.toUpper() +
                         QStringLiteral(" |Notes: |{/RECORD}"
                                        "{RECORD}Version: 2.1.0.9|Date: d|SHA256: abc|Notes: |{/RECORD}"
                                        "{RECORD}Version: 2.1.0.8|Date: d|Notes: |{/RECORD}");
    const QList<VersionRecord> records = parseVersionData(text);
    EXPECT_EQ(archiveDigestFor(records, QStringLiteral("2.1.1.0")), kDigest);   // read in lower case
    EXPECT_EQ(archiveDigestFor(records, QStringLiteral("2.1.1")), kDigest);     // same version as numbers
    EXPECT_EQ(archiveDigestFor(records, QStringLiteral("2.1.0.9")), QString()); // not a SHA-256
    EXPECT_EQ(archiveDigestFor(records, QStringLiteral("2.1.0.8")), QString()); // none published
    EXPECT_EQ(archiveDigestFor(records, QStringLiteral("2.2")), QString());     // no record
    // The digest line never shows in the memo.
    EXPECT_EQ(versionMemoLines(records).first(), QStringLiteral("Version: 2.1.1.0 ( d )"));
}
} // namespace
