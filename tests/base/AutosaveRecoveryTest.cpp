// Reloading autosave files at start-up: a file that does not load is kept aside, never deleted.
#include "base/settings/AutosaveRecovery.h"
#include "support/TestText.h"

#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A fixed moment keeps the damaged-file names predictable. The last test shows how it is
// formatted, down to the second.
const QDateTime kWhen(QDate(2024, 3, 5), QTime(14, 7, 9));

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class AutosaveRecovery : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Uses dir, which is declared just above, so dir is constructed first. Reordering these
    // members would break the path.
    QString file = dir.filePath(QStringLiteral("product-search-autosave.plpf"));
    int loads = 0;
};

TEST_F(AutosaveRecovery, NothingIsReadUnlessTheSwitchIsOnAndTheFileExists)
{
    auto load = [this](const QString&) {
        ++loads;
        return QString();
    };
    // Before the file exists the result is NoFile even with the switch on. Once the file is
    // written, switch off gives NotTicked and the loader is never called.
    EXPECT_EQ(ReloadAutosaveFile(true, file, load, kWhen).result, AutosaveReload::Result::NoFile);
    writeFile(file, "x");
    EXPECT_EQ(ReloadAutosaveFile(false, file, load, kWhen).result, AutosaveReload::Result::NotTicked);
    EXPECT_EQ(loads, 0);
    // An empty string from the loader counts as success, and the file is left where it was.
    EXPECT_EQ(ReloadAutosaveFile(true, file, load, kWhen).result, AutosaveReload::Result::Loaded);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(AutosaveRecovery, AFailedLoadMovesTheFileAsideWithItsBytes)
{
    // A load reports its failure as text or by throwing; both keep the user's file.
    const std::function<QString(const QString&)> failures[] = {
        [](const QString&) { return QStringLiteral("File contains no data or corrupt file"); },
        [](const QString&) -> QString { throw std::runtime_error("bad cell line"); },
        [](const QString&) -> QString { throw 42; },
    };
    int n = 0;
    // Each round writes the file again, because a failed load has moved the previous one away.
    for (const auto& load : failures) {
        SCOPED_TRACE(n++);
        writeFile(file, "damaged bytes");
        const AutosaveReload r = ReloadAutosaveFile(true, file, load, kWhen);
        EXPECT_EQ(r.result, AutosaveReload::Result::Damaged);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(file));
        ASSERT_FALSE(r.movedTo.isEmpty());
        EXPECT_EQ(readFile(r.movedTo), QByteArray("damaged bytes"));
        EXPECT_TRUE(DamagedAutosaveMessage(file, r).contains(QDir::toNativeSeparators(r.movedTo)));
    }
    // Three failures at the same moment gave three names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(AutosaveRecovery, ACutOffFileStaysInUseAndACopyIsKeptAside)
{
    writeFile(file, "half a file");
    const QString copyName = DamagedFileName(file, kWhen);
    // This loader takes a second bool* argument. It flags the file as cut off and returns no
    // error, so the file stays in use and only a copy goes to the damaged name.
    const AutosaveReload r = ReloadAutosaveFile(
        true, file,
        [](const QString&, bool* incomplete) {
            *incomplete = true;
            return QString();
        },
        kWhen);
    EXPECT_EQ(r.result, AutosaveReload::Result::Incomplete);
    EXPECT_EQ(readFile(file), QByteArray("half a file"));
    ASSERT_EQ(r.movedTo, copyName);
    EXPECT_EQ(readFile(r.movedTo), QByteArray("half a file"));
    const QString message = IncompleteFileMessage(QStringLiteral("autosave file"), file, r);
    EXPECT_TRUE(message.contains(QStringLiteral("incomplete")));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(r.movedTo)));
}

TEST_F(AutosaveRecovery, DamagedNamesCarryTheDateAndNeverReplaceAnEarlierOne)
{
    // The name is the file path plus ".damaged-" and the moment's date and time. When a name is
    // taken, the next free suffix is added: first -2, then -3.
    const QString first = file + QStringLiteral(".damaged-2024-03-05-140709");
    EXPECT_EQ(DamagedFileName(file, kWhen), first);
    writeFile(first, "earlier");
    EXPECT_EQ(DamagedFileName(file, kWhen), first + QStringLiteral("-2"));
    writeFile(first + QStringLiteral("-2"), "earlier");
    EXPECT_EQ(DamagedFileName(file, kWhen), first + QStringLiteral("-3"));
}

} // namespace
