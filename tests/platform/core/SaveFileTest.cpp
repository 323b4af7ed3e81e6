// Saves through a temporary file and a rename: a failed write keeps the old file.
#include "platform/core/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Save = QString (*)(const QString&, const std::function<bool(QIODevice&)>&);

TEST(SaveFile, AWriteThatFailsHalfwayKeepsTheOldFileAndSaysSo)
{
    const struct {
        const char* name;
        Save save;
    } cases[] = {{"on this thread", &SaveFile::write}, {"in the background", &SaveFile::writeInBackground}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.html"));
        ASSERT_EQ(SaveFile::write(path, QByteArray("old report")), QString());
        const QString error = c.save(path, [](QIODevice& device) {
            device.write("half a new rep");
            return false;
        });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write ") + path)) << qPrintable(error);
        EXPECT_EQ(bytesOf(path), QByteArray("old report"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("report.html")});

        EXPECT_EQ(c.save(path, [](QIODevice& device) { return device.write("new report") == 10; }),
                  QString());
        EXPECT_EQ(bytesOf(path), QByteArray("new report"));
    }
}

// The write waits for an event this thread handles: it goes through only when this thread's event
// loop runs while the file is written.
TEST(SaveFile, ABackgroundWriteLeavesThisThreadHandlingEvents)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.html"));
    QSemaphore handled;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&handled] { handled.release(); }, Qt::QueuedConnection);
    const QString error = SaveFile::writeInBackground(path, [&handled](QIODevice& device) {
        // Bounded, so a write that holds up this thread fails instead of waiting for ever.
        return handled.tryAcquire(1, 30000) && device.write("report") == 6;
    });
    EXPECT_EQ(error, QString());
    EXPECT_EQ(bytesOf(path), QByteArray("report"));
}

} // namespace
