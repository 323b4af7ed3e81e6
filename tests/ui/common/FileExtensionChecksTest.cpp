/*
 * Checks that CheckFileExtention accepts a name whose last suffix matches the wanted extension in
 * any case, even with spaces and a newline around it. A name with no suffix, a suffix only in a
 * folder name, or a later suffix fails with exactly one warning naming the wanted extension.
 * CheckLinkProjectExtension takes plbs and plpf silently and gives two warnings for anything else.
 */
#include "ui/common/FileExtensionChecks.h"

#include "support/DialogRecorder.h"

#include <gtest/gtest.h>

namespace {
// The fixed start of every rejection text; the test appends the extension exactly as the caller
// passed it.
const QString kUnrecognized =
    QStringLiteral("Unrecognized file. You must load a file with the following extention: ");

TEST(FileExtensionChecks, AFileOfAnotherKindIsWarnedAbout)
{
    struct Case {
        const char* name;
        const char* ext;
        bool ok;
    };
    const Case cases[] = {
        {"list.TXT", "txt", true},     {" p.plpf\n", "PLPF", true}, {"list", "txt", false},
        {"/a.txt/list", "txt", false}, {"a.txt.bak", "txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRecorder& rec = DialogRecorder::current();
        rec.clear();
        // An answer is queued only for cases that must warn, since a passing case must show no box
        // at all.
        if (!c.ok)
            rec.ok();
        EXPECT_EQ(CheckFileExtention(QString::fromUtf8(c.name), QString::fromUtf8(c.ext)), c.ok);
        if (c.ok) {
            EXPECT_TRUE(rec.shown().isEmpty());
        } else {
            ASSERT_EQ(rec.shown().size(), 1);
            EXPECT_EQ(rec.shown().first().kind, QStringLiteral("warning"));
            EXPECT_EQ(rec.lastText(), kUnrecognized + QString::fromUtf8(c.ext));
        }
    }
}

TEST(FileExtensionChecks, LinkProjectsPassSilentlyOthersGetBothWarnings)
{
    EXPECT_TRUE(CheckLinkProjectExtension(QStringLiteral("/x/a.PLBS")));
    EXPECT_TRUE(CheckLinkProjectExtension(QStringLiteral("/x/a.plpf")));
    DialogRecorder& dialogs = DialogRecorder::current();
    // Two answers are queued because a rejected link project warns once per accepted extension,
    // plpf first and then plbs.
    dialogs.ok().ok();
    EXPECT_FALSE(CheckLinkProjectExtension(QStringLiteral("/x/a.txt")));
    EXPECT_EQ(dialogs.texts(),
              (QStringList{kUnrecognized + QStringLiteral("plpf"), kUnrecognized + QStringLiteral("plbs")}));
}
} // namespace
