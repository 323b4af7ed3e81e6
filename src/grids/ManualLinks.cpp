#include "grids/ManualLinks.h"

#include "base/TextHelpers.h"
#include "grids/GridExports.h"
#include "platform/core/Hosts.h"

#include <QStringDecoder>

namespace {
QStringList memoLines(const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A final line break ends the last line; it opens no empty one.
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    if (normal.isEmpty())
        return {};
    return normal.split(QLatin1Char('\n'));
}
} // namespace

QString ManualTotalText(const QString& memoText)
{
    int count = 0;
    const QStringList lines = memoLines(memoText);
    for (const QString& line : lines)
        if (!TrimLowAscii(line).isEmpty())
            ++count;
    return QStringLiteral("Total: ") + QString::number(count);
}

QByteArray LinkListBytes(const QString& memoText)
{
    return TextFileBytes(memoLines(memoText));
}

QString DecodeTextFile(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return QString::fromUtf8(bytes.constData() + skip, bytes.size() - skip);
}

ManualLinkList::ManualLinkList(const QStringList& memoLines)
{
    m_held.reserve(memoLines.size());
    for (const QString& line : memoLines)
        m_held.insert(line.toCaseFolded());
}

QStringList ManualLinkList::addNew(const QStringList& links)
{
    QStringList added;
    for (const QString& link : links) {
        if (TrimLowAscii(link).isEmpty())
            continue;
        const qsizetype before = m_held.size();
        m_held.insert(link.toCaseFolded());
        if (m_held.size() != before)
            added << link;
    }
    return added;
}

int AddNewLinks(QStringList& memoLines, const QStringList& links)
{
    const QStringList added = ManualLinkList(memoLines).addNew(links);
    memoLines << added;
    return int(added.size());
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

bool CheckLinkProjectExtension(const QString& fileName)
{
    const QString name = TrimLowAscii(fileName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = LowerAscii(dot < 0 ? name : name.mid(dot + 1));
    if (ext == QLatin1String("plpf") || ext == QLatin1String("plbs"))
        return true;
    CheckFileExtention(fileName, QStringLiteral("plpf"));
    CheckFileExtention(fileName, QStringLiteral("plbs"));
    return false;
}
