/*
 * Tests IniFile against real files in a temporary folder, checking the exact bytes it writes and
 * how it reads files written in other styles. Each test builds its input on disk with writeAll or
 * IniFile writes, then compares readAll output or read results. The last test also checks that a
 * failed write reports an error and leaves the earlier file in place.
 */
#include "platform/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {
// A file that cannot be opened yields an empty array, so a missing file compares equal to empty
// content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes are written raw, so the BOM and CRLF endings below reach the file exactly as given.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(IniFile, WritesPlainKeyValueTextWithNumericBooleans)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelorin2.ini"));
    IniFile ini(path);
    ASSERT_TRUE(ini.writeBool(QStringLiteral("SETTINGS"), QStringLiteral("KS_AutoSaveCB"), true));
    ASSERT_TRUE(
        ini.writeString(QStringLiteral("SETTINGS"), QStringLiteral("BSColsCCBX"), QStringLiteral("1,0,1,")));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("SETTINGS"), QStringLiteral("KS_AutoSaveCB"), false));
    // Rewriting KS_AutoSaveCB keeps its first position, and booleans are stored as 0 or 1.
    EXPECT_EQ(readAll(path), QByteArray("[SETTINGS]\nKS_AutoSaveCB=0\nBSColsCCBX=1,0,1,\n\n"));
}

TEST(IniFile, ReadsValuesWholeAndToleratesOtherWritings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // The file has a UTF-8 BOM, CRLF line endings and a section spelled "Settings", yet it is read
    // as "SETTINGS".
    writeAll(path,
             "\xEF\xBB\xBF[Settings]\r\nUrl=https://x.test/?a=1&b=2\r\nYes=true\r\nNo=False\r\n"
             "Two=2\r\nOdd=maybe\r\nName=Caf\xC3\xA9, Ltd\r\n[HOSTS]\r\ndesktop=http://127.0.0.1:8080\r\n");
    const IniFile ini(path);
    const QString s = QStringLiteral("SETTINGS");
    // Key lookup ignores case, and a value containing '=' and '&' comes back whole.
    EXPECT_EQ(ini.readString(s, QStringLiteral("url")), QStringLiteral("https://x.test/?a=1&b=2"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("Name")), QStringLiteral("Café, Ltd"));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("Yes")));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("No"), true));
    // A numeric non-zero value reads as true, while "maybe" falls back to the given default.
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("Two")));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("Odd"), true));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Missing")));
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Two"), 7), 2);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Odd"), 7), 7);
    EXPECT_EQ(ini.readString(QStringLiteral("HOSTS"), QStringLiteral("desktop")),
              QStringLiteral("http://127.0.0.1:8080"));
    // Keys belong to their own section, so "Url" is not found under HOSTS.
    EXPECT_FALSE(ini.valueExists(QStringLiteral("HOSTS"), QStringLiteral("Url")));
}

TEST(IniFile, MissingFileGivesDefaultsAndFailedWriteKeepsOldFile)
{
    QTemporaryDir dir;
    const IniFile missing(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(missing.readString(QStringLiteral("SETTINGS"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));

    const QString path = dir.filePath(QStringLiteral("ro/s.ini"));
    QDir().mkpath(dir.filePath(QStringLiteral("ro")));
    writeAll(path, "[SETTINGS]\nk=old\n");
    // The folder is left readable and enterable but not writable, so the existing file can still
    // be read.
    QFile::setPermissions(dir.filePath(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    IniFile ini(path);
    const bool written =
        ini.writeString(QStringLiteral("SETTINGS"), QStringLiteral("k"), QStringLiteral("new"));
    // Write permission is restored before any check or skip, so QTemporaryDir can still delete the
    // folder.
    QFile::setPermissions(dir.filePath(QStringLiteral("ro")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (getuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    EXPECT_FALSE(written);
    EXPECT_FALSE(ini.lastError().isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("[SETTINGS]\nk=old\n"));
}
