/*
 * Checks that page readers and settings loaders give sensible results when their input is
 * truncated: for any prefix of an input they give nothing, a default, or a start of what the full
 * input gives. Each page reader is a PageReader entry holding a sample page and a check lambda
 * that receives one cut and the whole page; when the cut is the whole page, the check also pins
 * the exact output. The settings test writes every byte prefix of a settings file, in two
 * encodings, to a temporary folder and reads it back through the startup reader, Settings and the
 * host loader. The fixture points the desktop host at a local base URL, which the expected
 * absolute links use, and restores the host defaults afterwards.
 */
#include "base/desktop/RunReporter.h"
#include "base/settings/Settings.h"
#include "base/settings/StartupSettings.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "platform/core/Hosts.h"
#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/EveryCut.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// SetUp makes this the desktop host, so host-less item paths in a page come back rebuilt on it,
// e.g. "/item/77.html" becomes kBase + "/item/77.html".
const QString kBase = QStringLiteral("http://127.0.0.1:8123");

// What a reader gives for a prefix of its whole input; `whole` is what it gives for all of it.
struct PageReader {
    const char* name;
    QString whole;
    std::function<void(const QString& cut, const QString& whole)> check;
};

// The text is a prefix of the other (the empty text included).
::testing::AssertionResult isPrefixOf(const QString& part, const QString& whole)
{
    // startsWith counts the empty text as a start of anything, so a reader that gives nothing for
    // a short cut passes.
    if (whole.startsWith(part))
        return ::testing::AssertionSuccess();
    // The message quotes both texts so a failing cut shows where they part.
    return ::testing::AssertionFailure()
           << '"' << part.toStdString() << "\" does not start \"" << whole.toStdString() << '"';
}

QStringList links(const QString& text)
{
    QStringList found;
    // Uses the entry point without a reporter, so the reporter-taking one can be compared against
    // it for the same text.
    ExtractAliexpressLinks3(text, found);
    return found;
}

// The links of a cut page: the whole page's links in their order, but for one the cut runs
// through, which may come as the start of its link.
void checkCutLinks(const QStringList& got, const QStringList& all)
{
    // next is one past the index of the last whole link matched in all; searching from it enforces
    // the whole page's order, so a link out of order or repeated more often than in all is not
    // found whole.
    qsizetype next = 0;
    int partial = 0;
    for (const QString& link : got) {
        const qsizetype at = all.indexOf(link, next);
        if (at >= 0) {
            next = at + 1;
            continue;
        }
        // A link not found whole must be the start of a link not yet matched. For example, got {A,
        // B-start} against all {A, B, C}: A matches at 0 and next becomes 1, B-start is not found,
        // partial becomes 1, and B starts with it.
        ++partial;
        bool starts = false;
        for (qsizetype i = next; i < all.size(); ++i)
            starts = starts || all.at(i).startsWith(link);
        EXPECT_TRUE(starts) << link.toStdString();
    }
    // One cut runs through at most one link, so a second partial link is a link the whole page
    // does not have.
    EXPECT_LE(partial, 1);
}

// "name:value" parts of a variation line, then its price and the closing "|".
QStringList parts(const QString& line)
{
    // For "Color:Bläck|Size:XL|12.50|" this gives {"Color:Bläck", "Size:XL", "12.50", ""}; the
    // last two items are the price and the empty text after the closing bar.
    return line.split(QLatin1Char('|'));
}

// Every check must hold for each prefix it is given; the whole == cut branches pin the exact
// result only once nothing is cut.
const PageReader kPageReaders[] = {
    {"ParseITags", u("<p>x</p><DIV class=\"a\"> one <div>two</div> three </div><div>after</div>"),
     [](const QString& cut, const QString& whole) {
         const QString got = ParseITags(cut, QStringLiteral("div"));
         if (whole == cut) {
             // The upper-case DIV is matched, the inner div stays inside because nesting is
             // counted, and the outer spaces are trimmed.
             EXPECT_EQ(got, u("one <div>two</div> three"));
         }
         // A cut inside the outer element may end the result early but must not add text the full
         // page lacks.
         EXPECT_TRUE(isPrefixOf(got, ParseITags(whole, QStringLiteral("div"))));
     }},
    {"ParseCustom", u("head [a [b] c] tail ]"),
     [](const QString& cut, const QString& whole) {
         const QString got = ParseCustom(cut, u("["), u("]"));
         if (whole == cut) {
             EXPECT_EQ(got, u("a [b] c"));
         }
         // With no "[" yet, ParseCustom returns its input unchanged. For example, the cut "head "
         // gives "head ", which the full result "a [b] c" does not start with, so the prefix rule
         // cannot apply here.
         if (!cut.contains(QLatin1Char('['))) {
             EXPECT_EQ(got, cut); // no start mark: the whole text
         } else {
             EXPECT_TRUE(isPrefixOf(got, ParseCustom(whole, u("["), u("]"))));
         }
     }},
    {"ParseOutData", u("<a href='x'> 123 </a><b>d\u00e9j\u00e0</b> <i>4</i>"),
     [](const QString& cut, const QString& whole) {
         const QString got = ParseOutData(cut);
         if (whole == cut) {
             // Each text between tags is trimmed and joined, so " 123 " and the lone space before
             // <i> leave no spaces in "123déjà4".
             EXPECT_EQ(got, u("123d\u00e9j\u00e04"));
         }
         // Before any ">" the reader returns the trimmed cut itself, e.g. "<a href='x'", which is
         // no start of the full result.
         if (!cut.contains(QLatin1Char('>'))) {
             EXPECT_EQ(got, MyTrim(cut)); // not markup: the text itself
         } else {
             EXPECT_TRUE(isPrefixOf(got, ParseOutData(whole)));
         }
     }},
    {"ExtractAliexpressLinks",
     u("See https://www.aliexpress.com/item/1005001.html?spm=a and "
       "<a href=\"//m.AliExpress.com/i/42.html\">x</a> /item/77.html aliexpress.com/item/9"),
     [](const QString& cut, const QString& whole) {
         QStringList seen;
         int started = -1;
         int steps = 0;
         bool ended = false;
         // Records the reporter calls: the reader must announce one step per "aliexpress.com"
         // found in the lower-cased text, report each step and end the run on every cut.
         RunReporter reporter;
         reporter.progressStart = [&](int n) { started = n; };
         reporter.progress = [&](int) { ++steps; };
         reporter.progressEnd = [&] { ended = true; };
         QStringList got;
         ExtractAliexpressLinks(cut, reporter, got);
         EXPECT_EQ(got, links(cut)); // both entries read alike
         EXPECT_EQ(started, int(LowerAscii(cut).count(u("aliexpress.com"))));
         EXPECT_EQ(steps, started);
         EXPECT_TRUE(ended);
         if (whole == cut) {
             // Query strings such as "?spm=a" are dropped, and the host-less "/item/77.html" comes
             // after the three links that name the host.
             EXPECT_EQ(got, QStringList({kBase + u("/item/1005001.html"), kBase + u("/item/42.html"),
                                         kBase + u("/item/9"), kBase + u("/item/77.html")}));
         }
         checkCutLinks(got, links(whole));
     }},
    {"GetVariationsST",
     u("<script>var skuProducts=[{\"skuPropIds\":\"193,100\",\"skuVal\":{\"availQuantity\":5,"
       "\"skuCalPrice\":\"12.50\"}},{\"skuPropIds\":\"29,100\",\"skuVal\":{\"availQuantity\":0,"
       "\"skuCalPrice\":\"9.00\"}}];</script><dl><dt>Color:</dt><dd><a data-sku-id=\"193\" "
       "title=\"Bl&#228;ck\"></a><a data-sku-id=\"29\" title=\"Red\"></a></dd></dl><dl><dt>Size:</dt><dd>"
       "<a data-sku-id=\"100\"><span>XL</span></a></dd></dl>"),
     [](const QString& cut, const QString& whole) {
         // Starting with an entry shows the reader replaces the list rather than appending to it:
         // a cut result holds no entries or exactly as many as the full one.
         QStringList got = {u("old")};
         GetVariationsST(cut, got);
         QStringList all;
         GetVariationsST(whole, all);
         // Only the in-stock combination 193,100 appears, since 29,100 has availQuantity 0;
         // "&#228;" in the title is decoded to "ä".
         ASSERT_EQ(all, QStringList({u("Color:Bl\u00e4ck|Size:XL|12.50|")}));
         if (got.isEmpty())
             return; // the list of variations is not whole yet
         ASSERT_EQ(got.size(), all.size());
         // The properties whose markup the cut reaches, each with the start of its value.
         const QStringList want = parts(all.first());
         const QStringList have = parts(got.first());
         ASSERT_GE(have.size(), 2);
         // The price and the empty tail after the last bar must match exactly; only property
         // values may come out short.
         EXPECT_EQ(have.mid(have.size() - 2), want.mid(want.size() - 2)); // the price
         for (const QString& property : have.mid(0, have.size() - 2)) {
             // name keeps its colon, e.g. "Color:", so a cut value such as "Color:Bl" is matched
             // against the full "Color:Bläck" of the same property.
             const QString name = property.section(u':', 0, 0) + u':';
             bool found = false;
             for (const QString& w : want)
                 found = found || (w.startsWith(name) && isPrefixOf(property, w));
             EXPECT_TRUE(found) << property.toStdString();
         }
     }},
    {"MyGetKey", u("pTitle:Lamp \u2713|pPrice: 12.5 |pTopBrand:x|pBrand:Acme|"),
     [](const QString& cut, const QString& whole) {
         for (const char* key : {"pTitle", "pPrice", "pBrand", "pNone"}) {
             const QString got = MyGetKey(u(key), cut);
             EXPECT_TRUE(isPrefixOf(got, MyGetKey(u(key), whole))) << key;
         }
         if (whole == cut) {
             // "pTopBrand:x" contains the text "pBrand", yet the full result is "Acme", so the key
             // must not be found as a bare substring.
             EXPECT_EQ(MyGetKey(u("pBrand"), cut), u("Acme"));
         }
     }},
    {"GetDataKey and GetFromDataVar",
     u("head{datakey:data}\r\n help_url=https://x.test/a \r\nname=two\r\n{/datakey}"
       "{datakey:version} 2.1.0.9 {/datakey}"),
     [](const QString& cut, const QString& whole) {
         for (const char* key : {"data", "version"}) {
             const QString got = GetDataKey(cut, u(key));
             if (!got.isEmpty()) {
                 EXPECT_EQ(got, GetDataKey(whole, u(key))) << key; // a block is whole or not there
             }
         }
         if (whole == cut) {
             EXPECT_EQ(GetDataKey(cut, u("version")), u("2.1.0.9"));
         }
         // The lines of a block read as far as it goes.
         const QString block = GetDataKey(whole, u("data"));
         // Cutting the block to the page cut's length also walks every prefix of the block, from
         // the empty one up to the whole block, since the page is longer than the block.
         const QString part = block.left(cut.size());
         for (const char* name : {"help_url", "name", "none"}) {
             EXPECT_TRUE(isPrefixOf(GetFromDataVar(part, u(name)), GetFromDataVar(block, u(name)))) << name;
         }
     }},
    {"ExtractKeyData", u(R"({"title":"Caf\u00e9 \"x\"\/y\nz", "count": 120, "more":1})"),
     [](const QString& cut, const QString& whole) {
         if (whole == cut) {
             EXPECT_EQ(ExtractKeyData(cut, u("TITLE"), u("Q")), u("Caf\u00e9 \"x\"/yz"));
             EXPECT_EQ(ExtractKeyData(cut, u("count"), u("N")), u("120"));
         }
         // A number cut short may read as its start, e.g. a cut after "count": 12 gives a start of
         // "120".
         for (const char* key : {"count", "more"}) {
             EXPECT_TRUE(
                 isPrefixOf(ExtractKeyData(cut, u(key), u("N")), ExtractKeyData(whole, u(key), u("N"))))
                 << key;
         }
         // A quoted value cut short is not read.
         EXPECT_TRUE(
             isPrefixOf(ExtractKeyData(cut, u("title"), u("Q")), ExtractKeyData(whole, u("title"), u("Q"))));
     }},
};

class EveryCut : public ::testing::Test {
protected:
    // Hosts holds global state: the links expected above depend on this value.
    void SetUp() override { Hosts::set(Hosts::Desktop, kBase); }
    // Restores the defaults so later tests do not see the local base.
    void TearDown() override { Hosts::resetDefaults(); }
};

} // namespace

TEST_F(EveryCut, EveryCutOfAPageReadsAsFarAsItGoes)
{
    ReadEveryCut(kPageReaders);
}

// Every prefix of a settings file, as a cut copy leaves it: each key reads its stored value, its
// default, or (on the line the cut runs through) the start of its value; never a read error.
TEST_F(EveryCut, EveryCutOfASettingsFileReadsAsFarAsItGoes)
{
    // Non-ASCII characters make byte cuts land inside multi-byte UTF-8 sequences, so the readers
    // must cope with a broken last character.
    const QString workingDir = u("/home/\u00e9l\u00e8ve/Donn\u00e9es \u2713");
    const QString lines[] = {
        u("; kept by the program"),
        u("[SETTINGS]"),
        u("WorkingDir=") + workingDir,
        u("KG_AutoSaveCB=1"),
        u("BS_AutoSaveCB=true"),
        u("KSColsCCBX=1,0,1,"),
        u("AppMessagesAlertVolume=275"),
        u("AutoCloseCB=0"),
        u("[HOSTS]"),
        u("desktop=http://127.0.0.1:8123/"),
        u("mobile = http://127.0.0.1:9/m"),
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u("settings.ini"));
    const QString docs = u("/docs");
    const struct {
        const char* name;
        QByteArray start;
        QByteArray end;
    } forms[] = {{"utf-8 with its mark, CR LF", "\xEF\xBB\xBF", "\r\n"}, {"utf-8, LF", "", "\n"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        QByteArray whole = form.start;
        for (const QString& line : lines)
            whole += line.toUtf8() + form.end;
        // cut runs from 0 (an empty file) to whole.size() (the entire file), one byte at a time.
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            SCOPED_TRACE(cut);
            {
                // The inner scope closes the file, so its bytes are written before it is read
                // back.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(whole.left(cut));
            }
            const StartupSettings s = ReadStartupSettings(path, docs);
            EXPECT_EQ(s.error, QString());
            EXPECT_TRUE(s.workingDir == docs || isPrefixOf(s.workingDir, workingDir))
                << s.workingDir.toStdString();
            // No line sets these columns, so they must stay empty on every cut.
            EXPECT_FALSE(s.bsCols.size() || s.favsCols.size());
            EXPECT_TRUE(isPrefixOf(s.ksCols, u("1,0,1,")));
            const Settings settings(path);
            const int volume = settings.readInteger(SettingKey::AppMessagesAlertVolume);
            // Any value read must be 13 or a leading part of 275, e.g. a cut after "=27" reads 27.
            EXPECT_TRUE(volume == 13 || u("275").startsWith(QString::number(volume))) << volume;
            EXPECT_EQ(settings.readString(SettingKey::AliExpressUsername), QString());
            // AutoCloseCB reads false only once the whole "AutoCloseCB=0" text is in the cut; a
            // cut right after "=" must still read true.
            EXPECT_TRUE(settings.readBool(SettingKey::AutoCloseCB) ==
                        !whole.left(cut).contains("AutoCloseCB=0"));
            if (cut == whole.size()) {
                EXPECT_EQ(s.workingDir, workingDir);
                EXPECT_TRUE(s.kgAutoSave);
                EXPECT_TRUE(s.bsAutoSave);
                EXPECT_EQ(volume, 275);
            }

            EXPECT_EQ(LoadHostsFromSettings(path), QString());
            const QString desktop = Hosts::value(Hosts::Desktop);
            const QString mobile = Hosts::value(Hosts::Mobile);
            EXPECT_TRUE(desktop == Hosts::defaultValue(Hosts::Desktop) || isPrefixOf(desktop, kBase));
            EXPECT_TRUE(mobile == Hosts::defaultValue(Hosts::Mobile) ||
                        isPrefixOf(mobile, u("http://127.0.0.1:9/m")));
            if (cut == whole.size()) {
                // The stored value ends in "/", yet the host comes back as kBase without it; the
                // spaces around "=" on the mobile line are also accepted.
                EXPECT_EQ(desktop, kBase);
                EXPECT_EQ(mobile, u("http://127.0.0.1:9/m"));
            }
            // Stops at the first failing cut, since every later cut would usually fail the same
            // way.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
