/*
 * Turns link-list bytes into lines, taking the encoding from a byte-order mark and UTF-8
 * otherwise, and merges new links into a list or counts its links.
 */
#include "tools/LinkListFile.h"

#include "tools/ProductFolder.h"

#include <QSet>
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
    // A set of what the list holds, so a long list is not searched once per new link.
    QSet<QString> listed;
    listed.reserve(lines.size() + more.size());
    // Existing lines go into the set as stored, untrimmed, so a stored line with blanks around it
    // does not match its trimmed newcomer.
    for (const QString& line : lines)
        listed.insert(line);
    int added = 0;
    for (const QString& line : more) {
        const QString link = line.trimmed();
        if (link.isEmpty() || listed.contains(link))
            continue;
        // Inserted as well, so a link repeated within more is appended once.
        listed.insert(link);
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
