/*
 * Turns the Manual Input memo text into lines, a total and file bytes, decodes link files by their
 * byte-order mark, and reads such files back into product links and unreadable lines. memoLines is
 * the one splitter behind the count, the saved file and the import, so CR, LF and CR LF endings
 * count alike and a final break adds no line. ManualLinkList wraps HeldLinks so AddNewLinks
 * appends only links not yet held. The remaining functions build the warnings and the project-file
 * check used around an import.
 */
#include "grids/ManualLinks.h"

#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "grids/GridExports.h"
#include "platform/core/Hosts.h"

#include <QStringDecoder>

#include <algorithm>

namespace {
QStringList memoLines(const QString& text)
{
    QString normal = text;
    // CR LF must become LF before lone CRs do: "a\r\nb" gives "a\nb", while the other order would
    // give "a\n\nb" and a blank line.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A final line break ends the last line; it opens no empty one.
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    // Splitting "" would give one empty line; an empty memo has none.
    if (normal.isEmpty())
        return {};
    return normal.split(QLatin1Char('\n'));
}
} // namespace

QString ManualTotalText(const QString& memoText)
{
    // Blank lines are split out but not counted: "a\n\nb\n" gives the lines "a", "" and "b" and so
    // "Total: 2".
    int count = 0;
    const QStringList lines = memoLines(memoText);
    for (const QString& line : lines)
        if (!TrimLowAscii(line).isEmpty())
            ++count;
    return QStringLiteral("Total: ") + QString::number(count);
}

QByteArray LinkListBytes(const QString& memoText)
{
    // The same splitting as the count, so the file holds the counted lines and any blank ones
    // between them.
    return TextFileBytes(memoLines(memoText));
}

QString DecodeTextFile(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    // The UTF-16 marks are tested before the UTF-8 one, and each mark's bytes are dropped before
    // decoding so no mark character lands in the text.
    if (bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    // A character cut off at the end of the file is left out, not read as a stand-in.
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return QStringDecoder(QStringDecoder::Utf8).decode(bytes.mid(skip));
}

// The held set starts from every memo line, so addNew also rejects links the memo already had
// before this call.
ManualLinkList::ManualLinkList(const QStringList& memoLines) : m_held(memoLines) {}

QStringList ManualLinkList::addNew(const QStringList& links)
{
    QStringList added;
    for (const QString& link : links) {
        // Only the test trims: the link kept and returned is the string as given. A duplicate
        // within links is added once, because the second add finds it held.
        if (TrimLowAscii(link).isEmpty())
            continue;
        if (m_held.add(link))
            added << link;
    }
    return added;
}

int AddNewLinks(QStringList& memoLines, const QStringList& links)
{
    // A fresh list is built from memoLines on each call, and the lines it reports as new are
    // appended, so the returned count is the number of lines added.
    const QStringList added = ManualLinkList(memoLines).addNew(links);
    memoLines << added;
    return int(added.size());
}

namespace {
bool isProductId(const QString& line)
{
    // The run cuts a query before it reads the id.
    const qsizetype query = line.indexOf(QLatin1Char('?'));
    // For example "123?x=1" reads as "123" and passes, while "?x=1" leaves an empty id and fails.
    const QString id = TrimLowAscii(query < 0 ? line : line.left(query));
    return !id.isEmpty() &&
           std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isOneWord(const QString& line)
{
    // Only spaces and tabs separate words here.
    return std::none_of(line.cbegin(), line.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// A word that starts as a web address does.
bool startsAsLink(const QString& word)
{
    const QString lower = LowerAscii(word.left(8));
    return lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")) ||
           lower.startsWith(QLatin1String("//"));
}
} // namespace

ImportedLinks ReadLinkListLines(const QString& text)
{
    ImportedLinks read;
    for (const QString& raw : memoLines(text)) {
        const QString line = TrimLowAscii(raw);
        if (line.isEmpty())
            continue;
        const bool oneWord = isOneWord(line);
        // Ids and one-word marketplace links are kept as written. Other lines go to
        // ExtractAliexpressLinks3, except a single word that starts as a web address, because
        // IsMarketplaceLink has already turned it down. Any line that yields nothing is reported
        // as unreadable.
        if (isProductId(line) || (oneWord && IsMarketplaceLink(line))) {
            read.links << line;
            continue;
        }
        // A link of another site is not read as a product link, whatever its path.
        QStringList found;
        if (!oneWord || !startsAsLink(line))
            ExtractAliexpressLinks3(line, found);
        if (found.isEmpty())
            read.unreadable << line;
        read.links << found;
    }
    return read;
}

QString UnreadableLinesMessage(const QStringList& lines)
{
    // With 13 lines the message names the count 13, shows the first ten lines, then ends "... and
    // 3 more".
    constexpr qsizetype kShown = 10;
    QString text =
        lines.size() == 1
            ? QStringLiteral("This line is neither a product link nor a product id and was not imported:")
            : QStringLiteral("These %1 lines are neither product links nor product ids and were not "
                             "imported:")
                  .arg(lines.size());
    for (qsizetype i = 0; i < qMin(lines.size(), kShown); ++i)
        text += QLatin1Char('\n') + lines.at(i);
    if (lines.size() > kShown)
        text += QStringLiteral("\n... and %1 more").arg(lines.size() - kShown);
    return text;
}

QString NoLinksInFileMessage()
{
    return QStringLiteral("No ") + Hosts::domain() + QStringLiteral(" links were found in the file");
}

QString NoLinksFoundMessage()
{
    return QStringLiteral("No ") + Hosts::domain() + QStringLiteral(" links were found");
}

QString EnterContentMessage()
{
    return QStringLiteral("You must enter content containing AliExpress.com product links");
}

bool IsLinkProjectFile(const QString& fileName)
{
    // Either extension is accepted, so the import reads links from both kinds of project file.
    return HasFileExtension(fileName, QStringLiteral("plpf")) ||
           HasFileExtension(fileName, QStringLiteral("plbs"));
}
