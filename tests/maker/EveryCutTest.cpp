#include "maker/MessagesProtocol.h"
#include "maker/ReadMessageIds.h"
#include "maker/RemoteData.h"
#include "maker/UpdateArchive.h"
#include "maker/VersionData.h"
#include "maker/WelcomeContent.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include "support/EveryCut.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

::testing::AssertionResult isPrefixOf(const QString& part, const QString& whole)
{
    if (whole.startsWith(part))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << '"' << part.toStdString() << "\" does not start \"" << whole.toStdString() << '"';
}

// An answer of the maker's server and what its reader must give for every prefix of it.
struct AnswerReader {
    const char* name;
    QString whole;
    std::function<void(const QString& cut, const QString& whole)> check;
};

bool sameRecord(const MessageRecord& a, const MessageRecord& b)
{
    return a.id == b.id && a.message == b.message && a.image == b.image && a.link == b.link;
}

bool sameRecord(const VersionRecord& a, const VersionRecord& b)
{
    return a.version == b.version && a.date == b.date && a.notes == b.notes && a.sha256 == b.sha256;
}

// The records of a cut answer: the first ones of the whole answer, each whole.
template <typename Record> void checkLeadingRecords(const QList<Record>& got, const QList<Record>& all)
{
    ASSERT_LE(got.size(), all.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(sameRecord(got.at(i), all.at(i))) << "record " << i;
    }
}

const QString kDigest = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

const AnswerReader kAnswerReaders[] = {
    {"parseMessageList",
     u("{messagerecord}{datakey:m_id}7{/datakey}{datakey:m_message}Caf\u00e9 \u2713 sale{/datakey}"
       "{datakey:m_link}https://x.test/a?b=1|c{/datakey}{datakey:m_image}https://x.test/i.png{/datakey}"
       "{/messagerecord}\n{datakey:m_soundfile}ding.mp3{/datakey}\n"
       "{messagerecord}{datakey:m_id}8{/datakey}{datakey:m_message}Second{/datakey}"
       "{datakey:m_link}https://x.test/b{/datakey}{/messagerecord}\n"),
     [](const QString& cut, const QString& whole) {
         const MessageList got = parseMessageList(cut);
         const MessageList all = parseMessageList(whole);
         ASSERT_EQ(all.records.size(), 2);
         if (cut == whole) {
             EXPECT_EQ(got.soundFile, u("ding.mp3"));
         }
         EXPECT_TRUE(got.soundFile.isEmpty() || got.soundFile == all.soundFile);
         checkLeadingRecords(got.records, all.records);
     }},
    {"parseUnreadIds",
     u("{midsrecord}{datakey:m_ids}ids: 12|x9|12|\u00e9t\u00e9|{/datakey}"
       "{datakey:m_soundfile}a.wav{/datakey}{/midsrecord}"),
     [](const QString& cut, const QString& whole) {
         const UnreadIdsAnswer got = parseUnreadIds(cut);
         const UnreadIdsAnswer all = parseUnreadIds(whole);
         if (cut == whole) {
             EXPECT_EQ(all.ids, QStringList({u("12"), u("x9"), u("\u00e9t\u00e9")}));
             EXPECT_EQ(all.soundFile, u("a.wav"));
         }
         // The record is read whole or not at all.
         EXPECT_TRUE(got.ids.isEmpty() || got.ids == all.ids);
         EXPECT_TRUE(got.soundFile.isEmpty() || got.soundFile == all.soundFile);
     }},
    {"parseBannerData", u("/softwaredata/welcome/banner.png|https://x.test/p?a=1|250"),
     [](const QString& cut, const QString& whole) {
         const std::optional<WelcomeBanner> got = parseBannerData(cut);
         const std::optional<WelcomeBanner> all = parseBannerData(whole);
         ASSERT_TRUE(all.has_value());
         if (cut == whole) {
             EXPECT_EQ(all->height, 250);
         }
         ASSERT_EQ(got.has_value(), !cut.isEmpty());
         if (!got)
             return;
         EXPECT_TRUE(isPrefixOf(got->imageAddress, all->imageAddress));
         EXPECT_TRUE(isPrefixOf(got->link, all->link));
         if (got->height) {
             EXPECT_TRUE(isPrefixOf(QString::number(*got->height), QString::number(*all->height)));
         }
     }},
    {"parseVersionData",
     u("intro {RECORD}\r\nVersion: 2.1.1.0|\r\nDate: 5 May 2027|\r\nSHA256: ") + kDigest +
         u("|\r\nNotes: {NOTE} First fix \u2713{/NOTE}\r\n{NOTE}Second fix{/NOTE}|\r\n{/RECORD}\r\n"
           "between {RECORD}Version: 2.1.0.8|Date: 1 Jan 2027|Notes: |{/RECORD} outro"),
     [](const QString& cut, const QString& whole) {
         const QList<VersionRecord> got = parseVersionData(cut);
         const QList<VersionRecord> all = parseVersionData(whole);
         ASSERT_EQ(all.size(), 2);
         if (cut == whole) {
             EXPECT_EQ(all.at(0).notes, QStringList({u("First fix \u2713"), u("Second fix")}));
             EXPECT_EQ(all.at(0).sha256, kDigest);
         }
         checkLeadingRecords(got, all);
         EXPECT_EQ(archiveDigestFor(got, u("2.1.1.0")), got.isEmpty() ? QString() : kDigest);
     }},
    {"softwareDataValue",
     u("app-data-url:/softwaredata/appdata.txt|\r\napp-version-url:/softwaredata/versiondata.txt|\r\n"
       "app-messages-url:/softwaredata/messages.txt|\r\n"),
     [](const QString& cut, const QString& whole) {
         const QString first = softwareDataValue(whole, u("app-data-url:"));
         if (cut == whole) {
             EXPECT_EQ(softwareDataValue(whole, u("app-version-url:")), u("/softwaredata/versiondata.txt"));
         }
         for (const char* key : {"app-data-url:", "app-version-url:", "app-messages-url:"}) {
             const QString got = softwareDataValue(cut, u(key));
             const QString want = softwareDataValue(whole, u(key));
             // A key the cut does not hold yet reads the first item's value, as a missing key does.
             EXPECT_TRUE(got.isEmpty() || got == want || (!cut.contains(u(key)) && got == first))
                 << key << ": " << got.toStdString();
         }
     }},
    {"appDataBlock and appDataValue",
     u("{datakey:version}2.1.0.8{/datakey}\r\n{datakey:data}\r\nhelp_url=https://x.test/help/\r\n"
       "aff_url=\r\nsupport_url=https://x.test/s\u00e9\r\n{/datakey}\r\n"
       "{datakey:welcome_html}<p>Hi</p>{/datakey}\r\n"),
     [](const QString& cut, const QString& whole) {
         const QString data = appDataBlock(cut, u("data"));
         const QString allData = appDataBlock(whole, u("data"));
         EXPECT_TRUE(data.isEmpty() || data == allData);
         for (const char* name : {"help_url", "aff_url", "support_url", "missing"}) {
             EXPECT_EQ(appDataValue(data, u(name)),
                       data.isEmpty() ? QString() : appDataValue(allData, u(name)))
                 << name;
         }
         const QString version = announcedVersion(cut);
         EXPECT_TRUE(version.isEmpty() || version == u("2.1.0.8")) << version.toStdString();
         if (cut == whole) {
             EXPECT_EQ(appDataValue(data, u("support_url")), u("https://x.test/s\u00e9"));
         }
     }},
};

} // namespace

TEST(EveryCut, EveryCutOfAMakerAnswerReadsAsFarAsItGoes)
{
    ReadEveryCut(kAnswerReaders);
}

// The read-ids file cut at every byte: the ids of its whole lines come back in order, the line the
// cut runs through at most as the start of its id.
TEST(EveryCut, EveryCutOfTheReadIdsFileLoadsAsFarAsItGoes)
{
    const QStringList ids = {u("1001"), u("x-7"), u("\u00e9t\u00e9\u2713"), u("42")};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u("midsdata.tsmf"));
    const QByteArray whole = ReadMessageIds(ids).toBytes();
    ASSERT_EQ(ReadMessageIds::fromBytes(whole).ids(), ids);
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(whole.left(cut));
        }
        ReadMessageIds read;
        EXPECT_EQ(read.load(path), QString());
        const QStringList got = read.ids();
        ASSERT_LE(got.size(), ids.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            if (i + 1 < got.size()) {
                EXPECT_EQ(got.at(i), ids.at(i));
            } else {
                EXPECT_TRUE(isPrefixOf(got.at(i), ids.at(i)));
            }
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

// An update archive cut at every byte: refused with an error, the target left as it was.
TEST(EveryCut, EveryCutOfAnUpdateArchiveIsRefusedAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString zipPath = dir.filePath(u("update.zip"));
    const QByteArray stored = QByteArray("stored program bytes \x01\x02\x03", 24).repeated(8);
    const QByteArray packed = QByteArray("packed text, packed text, packed text. ").repeated(12);
    {
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        const std::pair<const char*, const QByteArray*> entries[] = {{"a.bin", &stored}, {"b.txt", &packed}};
        for (const auto& [name, bytes] : entries) {
            zip_source_t* source =
                zip_source_buffer(archive, bytes->constData(), zip_uint64_t(bytes->size()), 0);
            ASSERT_NE(source, nullptr);
            const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
            ASSERT_GE(index, 0);
            zip_set_file_compression(archive, zip_uint64_t(index),
                                     bytes == &stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }
    QByteArray whole;
    {
        QFile file(zipPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        whole = file.readAll();
    }
    ASSERT_LT(whole.size(), 2000); // the second entry is packed

    const QString cutPath = dir.filePath(u("cut.zip"));
    const QString target = dir.filePath(u("Pelorin.app"));
    const QString fresh = dir.filePath(u("fresh.bin"));
    const QByteArray older = "an older program";
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        {
            QFile file(cutPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(whole.left(cut));
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(older);
        }
        const std::pair<int, const QByteArray*> wanted[] = {{0, &stored}, {1, &packed}};
        for (const auto& [index, bytes] : wanted) {
            SCOPED_TRACE(index);
            for (const QString& to : {target, fresh}) {
                bool refused = false;
                try {
                    ExtractToFile(cutPath, index, to);
                } catch (const std::runtime_error& e) {
                    refused = true;
                    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u("archive"))) << e.what();
                }
                QFile file(to);
                if (cut == whole.size()) {
                    EXPECT_FALSE(refused);
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                    EXPECT_EQ(file.readAll(), *bytes);
                    continue;
                }
                EXPECT_TRUE(refused);
                if (to == target) {
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                    EXPECT_EQ(file.readAll(), older);
                } else {
                    EXPECT_FALSE(file.exists());
                }
            }
        }
        if (cut == whole.size())
            continue;
        // Nothing but the files written here: no unfinished temporary file is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
        if (::testing::Test::HasFailure())
            return;
    }
}
