/*
 * Checks compareVersions, which compares dotted versions part by part as numbers, and
 * CheckVersion. CheckVersion reads the announced version from appData's version block, compares it
 * with the installed one, and offers or requires an update through a callback standing for the
 * window. Each row sets appData, forceUpdateVersion and DownloadURL, then checks the result, the
 * callback count, SOFTCHECKEDVERSION, and that CheckVersion opened no dialog or URL itself.
 */
#include "maker/VersionCheck.h"
#include "maker/RemoteData.h"
#include "support/DialogRecorder.h"

#include <gtest/gtest.h>

namespace {
struct CompareCase {
    const char* a;
    const char* b;
    std::optional<int> expected;
};

// Parts compare as integers, so leading zeros and missing trailing parts change nothing. An empty
// part, a letter, a sign or a prefix on either side gives nullopt.
const CompareCase kCompareCases[] = {
    {"2.1.0.10", "2.1.0.8", 1}, // two-digit part: newer, not "2.1.0.1"
    {"2.2", "2.1.0.8", 1},      // shorter but newer
    {"2.1.1.0", "2.1.0.8", 1},
    {"2.1.0.8", "2.1.0.8", 0},
    {"2.1.0.8", "2.1.0.08", 0},
    {"2.1", "2.1.0.0", 0}, // missing parts count as 0
    {"2.1.0.7", "2.1.0.8", -1},
    {"1.99.99.99", "2.1.0.8", -1},
    {"10.0", "9.9.9.9", 1},
    {"2.1.1.0b", "2.1.0.8", std::nullopt},
    {"", "2.1.0.8", std::nullopt},
    {"2..1", "2.1.0.8", std::nullopt},
    {"2.1.", "2.1.0.8", std::nullopt},
    {"-2.1", "2.1.0.8", std::nullopt},
    {"2.1.0.8", "v2.1", std::nullopt},
};

TEST(CompareVersions, PartByPartAsNumbers)
{
    for (const CompareCase& c : kCompareCases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected);
    }
}

struct CheckCase {
    const char* name;
    const char* announced; // the "version" block
    const char* forced;    // "force_update_version"
    bool windowEndsProgram;
    bool windowShown;
    VersionCheckResult result;
};

const CheckCase kCheckCases[] = {
    {"newer", "2.1.1.0", "", false, true, VersionCheckResult::UpdateOffered},
    {"newer two-digit part", "2.1.0.10", "", false, true, VersionCheckResult::UpdateOffered},
    {"newer shorter", "2.2", "", false, true, VersionCheckResult::UpdateOffered},
    {"forced", "2.1.1.0", "2.1.1.0", false, true, VersionCheckResult::UpdateRequired},
    {"forced, other version", "2.1.1.0", "2.1.0.9", false, true, VersionCheckResult::UpdateOffered},
    {"window installs", "2.1.1.0", "2.1.1.0", true, true, VersionCheckResult::EndProgram},
    {"equal", "2.1.0.8", "", false, false, VersionCheckResult::UpToDate},
    {"equal and forced", "2.1.0.8", "2.1.0.8", false, false, VersionCheckResult::UpToDate},
    {"older", "2.1.0.7", "2.1.0.7", false, false, VersionCheckResult::UpToDate},
    {"unreadable", "2.1.1.0b", "2.1.1.0b", false, false, VersionCheckResult::UpToDate},
    {"no version block", nullptr, "", false, false, VersionCheckResult::UpToDate},
};

TEST(CheckVersion, OffersNewerVersionsAndEndsOnRequiredOnes)
{
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        DialogRecorder& dialogs = DialogRecorder::current();
        dialogs.clear();
        // The version block carries a leading space and a CRLF, which the check trims, since
        // SOFTCHECKEDVERSION must equal the bare version.
        appData = QStringLiteral("{datakey:data}\r\nx=1\r\n{/datakey}");
        if (c.announced)
            appData += QStringLiteral("{datakey:version} ") + QString::fromLatin1(c.announced) +
                       QStringLiteral("\r\n{/datakey}");
        forceUpdateVersion = QString::fromLatin1(c.forced);
        DownloadURL = QStringLiteral("https://maker.example/download/");

        int shown = 0;
        const VersionCheckResult result = CheckVersion([&] {
            ++shown;
            return c.windowEndsProgram;
        });

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(shown, c.windowShown ? 1 : 0);
        // SOFTCHECKEDVERSION takes the announced version even when it is not newer or is
        // unreadable, and stays empty with no version block.
        EXPECT_EQ(SOFTCHECKEDVERSION, c.announced ? QString::fromLatin1(c.announced) : QString());
        // A required update's box and download page are the window's.
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_TRUE(dialogs.openedUrls().isEmpty());
    }
    // The download page is DownloadURL followed by "?aid=16&installed=" and the installed version.
    EXPECT_EQ(versionPageUrl(), QStringLiteral("https://maker.example/download/?aid=16&installed=2.1.0.8"));
    EXPECT_EQ(requiredUpdateMessage(),
              QStringLiteral("This software version is not working corretly. It's required to install "
                             "the new updated version."));
}
} // namespace
