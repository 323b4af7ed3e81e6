/*
 * Checks parseVersionData, which reads the version data's {RECORD} blocks into VersionRecord
 * fields, and what is built on it: versionMemoLines for display, archiveDigestFor for a release's
 * digest, and readVersionData, which fetches, parses and names a problem. readStepByStep writes
 * the reading out as plain string cutting, and generatedAnswer builds random answers on which both
 * readings must agree field by field. Bound tests check that open records and notes never read
 * more than the text allows.
 */
#include "maker/VersionData.h"

#include "base/text/TextHelpers.h"

#include "platform/core/Hosts.h"
#include "support/FetchFailures.h"
#include "support/MakerFixture.h"
#include "support/OpenItemShapes.h"
#include "support/QStringPrinter.h"
#include "support/RandomPieces.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {
// A 64-digit lower-case hex string, the shape a digest must have to be kept.
const QString kDigest = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

// Text outside records is ignored. Each record gives "Version: v ( date )", one " -note" line per
// trimmed note, then an empty line: 1 + 2 + 1 lines for the first record plus 1 + 1 for the second
// makes six.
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
    // With no "Date:", the date is read after the body's first ":", the one after "Version", up to
    // the next "|", giving "3.1".
    EXPECT_EQ(records.at(1).date, QStringLiteral("3.1"));
    EXPECT_EQ(records.at(1).notes, QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(parseVersionData(QStringLiteral("ERROR")).isEmpty());
}

TEST(VersionData, RecordsAndNotesLeftOpenEndWhereTheNextOneBegins)
{
    // A body runs to its "{/RECORD}" or to the next "{RECORD}", whichever comes first, and its
    // fields are the first ones in it; a note likewise ends at the next "{NOTE}".
    const QList<VersionRecord> records = parseVersionData(
        QStringLiteral("{RECORD}Version: 1|Date: a|Notes: {NOTE}x{/NOTE}|"
                       "{RECORD}Version: 2|Notes: {NOTE}y{NOTE}z{/NOTE}|{/RECORD}{RECORD}Version: 3|"
                       "{RECORD}Version: 4|{RECORD}Version: 5|Date: e|{/RECORD}"));
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records.at(0).version, QStringLiteral("1"));
    EXPECT_EQ(records.at(0).date, QStringLiteral("a"));
    EXPECT_EQ(records.at(0).notes, QStringList{QStringLiteral("x")});
    EXPECT_EQ(records.at(1).version, QStringLiteral("2"));
    EXPECT_EQ(records.at(1).date, QStringLiteral("2"));
    EXPECT_EQ(records.at(1).notes, (QStringList{QStringLiteral("y"), QStringLiteral("z")}));
    // Records 3 and 4 do not take record 5's date: without "Date:" the first value stands in.
    for (int i : {2, 3}) {
        EXPECT_EQ(records.at(i).version, QString::number(i + 1));
        EXPECT_EQ(records.at(i).date, QString::number(i + 1));
    }
    // Record 5, closed by its "{/RECORD}", keeps its own date.
    EXPECT_EQ(records.at(4).date, QStringLiteral("e"));
}

// Many records or notes left open before one far-off value: each open item ends where the next
// begins, so what is read is no larger than the answer.
TEST(VersionData, OpenItemsGiveNoMoreThanTheAnswerHolds)
{
    const QString answers[] = {OpenItemShapes::versionValueSharedByOpenRecords(8 << 10),
                               OpenItemShapes::versionSharedNotes(8 << 10)};
    for (const QString& answer : answers) {
        SCOPED_TRACE(answer.left(40).toStdString());
        const QList<VersionRecord> records = parseVersionData(answer);
        ASSERT_FALSE(records.isEmpty());
        // Sums the characters read across every record's fields. If each open item read through to
        // the far value, this sum would exceed the answer's length.
        qsizetype read = 0;
        for (const VersionRecord& r : records)
            read += r.version.size() + r.date.size() + r.sha256.size() + r.notes.join(QString()).size();
        EXPECT_LE(read, answer.size());
        // The far value is read once, by the record or note it stands in.
        EXPECT_GE(read, answer.size() / 4);
    }
    // Any answer: records do not overlap, and a record's fields read at most its body each.
    const QString pieces[] = {
        QStringLiteral("{RECORD}"), QStringLiteral("{/RECORD}"), QStringLiteral("{NOTE}"),
        QStringLiteral("{/NOTE}"),  QStringLiteral("Version:"),  QStringLiteral("Date:"),
        QStringLiteral("Notes:"),   QStringLiteral("SHA256:"),   QStringLiteral(" "),
        QStringLiteral("|"),        QStringLiteral(":"),         QStringLiteral("}"),
        QStringLiteral("{"),        QStringLiteral("1.0"),       kDigest};
    // A fixed seed, so each run draws the same texts and a failure repeats.
    std::mt19937 random(44);
    RandomPieces draw(random);
    for (int round = 0; round < 3000; ++round) {
        const QString text = draw.some(60, [&] { return draw.pick(pieces); });
        qsizetype read = 0;
        for (const VersionRecord& r : parseVersionData(text))
            read += r.version.size() + r.date.size() + r.sha256.size() + r.notes.join(QString()).size();
        // Four fields, each at most its body, bound the sum by four times the text, which is
        // printed when the bound fails.
        ASSERT_LE(read, 4 * text.size()) << text.toStdString();
    }
}

// The reading as written out step by step, on a copy of the text cut as it goes.
QList<VersionRecord> readStepByStep(const QString& text)
{
    // Drops everything through the marker's first character, then through the next "}", which for
    // "{RECORD}" is its own close: "ab{RECORD}cd" leaves "cd". Returns false when the marker is
    // absent, ending the caller's loop.
    const auto dropThrough = [](QString& t, const QString& marker) {
        const qsizetype at = t.indexOf(marker);
        if (at < 0)
            return false;
        t.remove(0, at + 1);
        const qsizetype close = t.indexOf(QLatin1Char('}'));
        if (close >= 0)
            t.remove(0, close + 1);
        return true;
    };
    // With no closing marker the result is empty, not the rest of the text.
    const auto before = [](const QString& t, const QString& closing) {
        const qsizetype end = t.indexOf(closing);
        return end < 0 ? QString() : TrimLowAscii(t.left(end));
    };
    // Works on a copy of the body. A found key is cut through its first character only, then
    // through the first ":" left, and the value runs to the next "|". With the key absent, the
    // body's first ":" is used, which is why a missing "Date:" reads the version's value.
    const auto field = [](QString body, const QString& key) {
        const qsizetype at = body.indexOf(key);
        if (at >= 0)
            body.remove(0, at + 1);
        const qsizetype colon = body.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            body.remove(0, colon + 1);
        const qsizetype bar = body.indexOf(QLatin1Char('|'));
        return bar < 0 ? QString() : TrimLowAscii(body.left(bar));
    };
    QList<VersionRecord> records;
    QString rest = text;
    while (dropThrough(rest, QStringLiteral("{RECORD}"))) {
        // A "{RECORD}" with no "{/RECORD}" after it ends the reading without adding a record.
        if (!rest.contains(QStringLiteral("{/RECORD}")))
            break;
        const QString body = before(rest, QStringLiteral("{/RECORD}"));
        VersionRecord r;
        r.version = field(body, QStringLiteral("Version:"));
        r.date = field(body, QStringLiteral("Date:"));
        QString notes = field(body, QStringLiteral("Notes:"));
        // Each "{NOTE}" adds one entry. A last note cut off by the field's "|" has no "{/NOTE}"
        // and so adds an empty one.
        while (dropThrough(notes, QStringLiteral("{NOTE}")))
            r.notes.append(before(notes, QStringLiteral("{/NOTE}")));
        // The digest only under its own key, 64 hex digits.
        const qsizetype at = body.indexOf(QStringLiteral("SHA256:"));
        // Seven is the length of "SHA256:".
        const QString after = at < 0 ? QString() : body.mid(at + 7);
        const qsizetype bar = after.indexOf(QLatin1Char('|'));
        // The digest is lower-cased before matching, so one published in upper case is kept in
        // lower case, while "abc" gives an empty sha256.
        const QString digest = bar < 0 ? QString() : TrimLowAscii(after.left(bar)).toLower();
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        r.sha256 = hex.match(digest).hasMatch() ? digest : QString();
        records.append(r);
    }
    return records;
}

// Generated answers: text between records, and records that each end before the next begins,
// their fields in any order with any values, notes closed or cut off by the field's "|".
QString generatedAnswer(std::mt19937& random)
{
    const QString values[] = {QStringLiteral(" "),       QStringLiteral(":"),   QStringLiteral("}"),
                              QStringLiteral("{"),       QStringLiteral("1.0"), kDigest,
                              QStringLiteral("{/NOTE}"), QStringLiteral("x")};
    // The empty key yields fields that carry a value but no key.
    const QString keys[] = {QStringLiteral("Version:"), QStringLiteral("Date:"), QStringLiteral("SHA256:"),
                            QStringLiteral("Notes:"), QString()};
    RandomPieces draw(random);
    const auto value = [&] { return draw.some(3, [&] { return draw.pick(values); }); };
    // Note text drops "{/NOTE}" so a note cannot close itself early.
    const auto noteText = [&] { return value().remove(QStringLiteral("{/NOTE}")); };
    const auto notes = [&] {
        QString text =
            draw.some(3, [&] { return QStringLiteral("{NOTE}") + noteText() + QStringLiteral("{/NOTE}"); });
        // The last note may lack its end.
        return draw.upTo(3) ? text : text + QStringLiteral("{NOTE}") + noteText();
    };
    const auto field = [&] {
        return draw.pick(keys) + (draw.upTo(2) ? value() : notes()) + QStringLiteral("|");
    };
    const auto between = [&] {
        // Text between records loses its "{", so it can never form a "{RECORD}" marker.
        return draw.some(2, [&] { return draw.pick(values).remove(QLatin1Char('{')); });
    };
    QString answer = between();
    for (int n = draw.upTo(4); n > 0; --n)
        answer += QStringLiteral("{RECORD}") + draw.some(5, field) + QStringLiteral("{/RECORD}") + between();
    return answer;
}

TEST(VersionData, ReadsAsTheStepsOnGeneratedAnswers)
{
    std::mt19937 random(44);
    for (int round = 0; round < 5000; ++round) {
        const QString text = generatedAnswer(random);
        SCOPED_TRACE(text.toStdString());
        const QList<VersionRecord> got = parseVersionData(text);
        const QList<VersionRecord> expected = readStepByStep(text);
        ASSERT_EQ(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].version, expected[i].version);
            EXPECT_EQ(got[i].date, expected[i].date);
            EXPECT_EQ(got[i].notes, expected[i].notes);
            EXPECT_EQ(got[i].sha256, expected[i].sha256);
        }
    }
}

TEST(VersionData, ArchiveDigestOfTheAnnouncedVersion)
{
    // The first record's digest is upper case with a trailing space before "|", the second's is
    // not 64 hex digits, and the third has none.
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

// The version data answered with each failure: no records, and why.
class VersionDataFailures : public ::testing::TestWithParam<FetchFailure> {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    // Resets hosts after MakerFixture::useServer named this test's server.
    void TearDown() override { Hosts::resetDefaults(); }
    FixtureServer server;
};

TEST_P(VersionDataFailures, GiveNoReleaseAndSayWhy)
{
    const FetchFailure failure = GetParam();
    std::optional<ShortFetchTimeouts> shortTimeouts;
    if (failure == FetchFailure::TimeOut)
        shortTimeouts.emplace();
    server.route(QStringLiteral("GET"), QStringLiteral("/softwaredata/versiondata\\.txt"),
                 [failure](const FixtureRequest&) { return failingAnswer(failure, 503); });
    MakerFixture::useServer(server);
    const VersionDataRead read = readVersionData(QStringLiteral("/softwaredata/versiondata.txt?aid=16"));
    EXPECT_TRUE(read.records.isEmpty());
    // Refusal, verification page and empty body still arrive as answers holding no release, and
    // give a different problem from failures where no answer came.
    const bool answered = failure == FetchFailure::Refusal || failure == FetchFailure::VerifyPage ||
                          failure == FetchFailure::EmptyBody;
    EXPECT_EQ(read.problem, answered ? QStringLiteral("the answer held no release")
                                     : QStringLiteral("the server did not answer"));
}

INSTANTIATE_TEST_SUITE_P(EveryFailure, VersionDataFailures, ::testing::ValuesIn(kEveryFetchFailure),
                         [](const ::testing::TestParamInfo<FetchFailure>& param) {
                             return std::string(fetchFailureName(param.param));
                         });

TEST(VersionData, TheBuiltInCopyReadsItsReleases)
{
    // With the fixture reset, the relative path is read from the built-in copy, which must hold
    // releases and name no problem.
    MakerFixture::reset();
    const VersionDataRead read = readVersionData(QStringLiteral("/softwaredata/versiondata.txt"));
    EXPECT_FALSE(read.records.isEmpty());
    EXPECT_EQ(read.problem, QString());
}
} // namespace
