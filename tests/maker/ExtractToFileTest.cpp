#include "maker/UpdateArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// 2.5 MiB of varied bytes, so the copy takes several blocks.
QByteArray bigEntry()
{
    QByteArray bytes(2 * 1024 * 1024 + 512 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = char(x >> 24);
    }
    return bytes;
}

// A small archive: "readme.txt", "Pelorin.app.bin" (stored uncompressed), "notes.txt".
class ExtractToFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        zipPath = dir.filePath(QStringLiteral("update.zip"));
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, bytes] : entries) {
            zip_source_t* source =
                zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            ASSERT_NE(source, nullptr);
            const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
            ASSERT_GE(index, 0);
            if (bytes.size() > 1024)
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }

    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString zipPath;
    const std::pair<const char*, QByteArray> entries[3] = {
        {"readme.txt", QByteArray("Read me first.\n")},
        {"Pelorin.app.bin", bigEntry()},
        {"notes.txt", QByteArray("")},
    };
};

TEST_F(ExtractToFileTest, UnpacksTheEntryOfTheIndexAndReplacesTheTarget)
{
    const QString target = dir.filePath(QStringLiteral("Pelorin.app"));
    writeAll(target, "an older program");
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        ExtractToFile(zipPath, index, target);
        EXPECT_EQ(readAll(target), entries[index].second);
    }
    EXPECT_EQ(folderEntries(), QStringList({QStringLiteral("Pelorin.app"), QStringLiteral("update.zip")}));
}

TEST_F(ExtractToFileTest, FailuresRaiseAndLeaveNoTargetAndKeepAnOldOne)
{
    // A copy whose stored entry has one byte changed: the checksum fails after the first blocks.
    const QString damagedPath = dir.filePath(QStringLiteral("damaged-entry-data.zip"));
    QByteArray damaged = readAll(zipPath);
    const qsizetype at = damaged.indexOf(entries[1].second.left(64));
    ASSERT_GT(at, 0);
    damaged[at + 2 * 1024 * 1024] = char(damaged[at + 2 * 1024 * 1024] ^ 0x5A);
    writeAll(damagedPath, damaged);
    const QString garbagePath = dir.filePath(QStringLiteral("not-a-zip.zip"));
    writeAll(garbagePath, "This is not an archive at all.");
    const QString truncatedPath = dir.filePath(QStringLiteral("truncated.zip"));
    writeAll(truncatedPath, readAll(zipPath).left(100000));

    struct Case {
        const char* name;
        QString archive;
        int index;
        QString target;
    };
    const QString target = dir.filePath(QStringLiteral("out.bin"));
    const Case cases[] = {
        {"missing archive", dir.filePath(QStringLiteral("missing.zip")), 0, target},
        {"not an archive", garbagePath, 0, target},
        {"truncated archive", truncatedPath, 0, target},
        {"index beyond the last entry", zipPath, 3, target},
        {"negative index", zipPath, -1, target},
        {"damaged entry data", damagedPath, 1, target},
        {"target folder missing", zipPath, 0, dir.filePath(QStringLiteral("no/such/folder/out.bin"))},
    };
    const QStringList before = folderEntries();
    for (const bool targetExists : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (targetExists ? ", old target" : ""));
            QFile::remove(target);
            if (targetExists)
                writeAll(target, "old contents");
            EXPECT_THROW(ExtractToFile(c.archive, c.index, c.target), std::runtime_error);
            EXPECT_EQ(QFile::exists(target), targetExists);
            if (targetExists) {
                EXPECT_EQ(readAll(target), QByteArray("old contents"));
            }
            QStringList now = folderEntries();
            now.removeAll(QStringLiteral("out.bin"));
            EXPECT_EQ(now, before); // no temporary file left behind
        }
    }
}

TEST_F(ExtractToFileTest, ErrorTextNamesTheProblem)
{
    try {
        ExtractToFile(zipPath, 7, dir.filePath(QStringLiteral("x")));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("has no entry 7"), std::string::npos) << e.what();
    }
}
} // namespace
