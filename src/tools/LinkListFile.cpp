#include "tools/LinkListFile.h"

#include "tools/ProductFolder.h"

#include <QStringDecoder>

QStringList LinkListLines(const QByteArray& bytes)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes))
        encoding = *bom;
    QStringDecoder decode(encoding, QStringConverter::Flag::Default); // the BOM is dropped
    const QString text = decode(bytes);
    return TextLines(text);
}

int MergeLinkLines(QStringList& lines, const QStringList& more)
{
    int added = 0;
    for (const QString& line : more) {
        const QString link = line.trimmed();
        if (link.isEmpty() || lines.contains(link))
            continue;
        lines.append(link);
        ++added;
    }
    return added;
}

int CountListedLinks(const QStringList& lines)
{
    int count = 0;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            ++count;
    return count;
}
