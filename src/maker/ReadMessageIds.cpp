/*
 * Keeps the list of read message ids in memory and converts it to and from the file's bytes; load
 * and save tie that list to a path, and addToFile and removeFromFile each run one whole load,
 * change and save cycle. load clears the list before it reads, so a failed read leaves the list
 * empty. Both file helpers return at once on a load error, so they never save over a file they
 * could not read.
 */
#include "maker/ReadMessageIds.h"

#include "platform/core/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
// The prefix that toBytes writes first and fromBytes strips when present; being a QByteArray, it
// can seed toBytes's result directly.
const QByteArray kBom("\xEF\xBB\xBF");
}

ReadMessageIds ReadMessageIds::fromBytes(const QByteArray& bytes)
{
    QByteArrayView body(bytes);
    if (body.startsWith(kBom))
        body = body.sliced(kBom.size());
    // A character cut off at the end of the file is left out, not read as a stand-in.
    QString text = QStringDecoder(QStringDecoder::Utf8).decode(body);
    // CR LF must become LF before a lone CR is replaced; in the other order "a\r\nb" would give
    // "a\n\nb" and an empty id line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line feed after the last line opens no further line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return ReadMessageIds(lines);
}

QByteArray ReadMessageIds::toBytes() const
{
    QByteArray bytes = kBom;
    for (const QString& id : m_ids) {
        bytes += id.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

QString ReadMessageIds::load(const QString& path)
{
    m_ids.clear();
    const QFileInfo info(path);
    // A dangling symbolic link does not exist but is a link, so it falls through to open() and
    // yields an error, not an empty list that a later save would write over.
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll() can stop early on a read error; checking error() keeps a part-read file from being
    // taken for the whole list.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    m_ids = fromBytes(bytes).m_ids;
    return {};
}

QString ReadMessageIds::save(const QString& path) const
{
    return SaveFile::write(path, toBytes());
}

bool ReadMessageIds::contains(const QString& id) const
{
    // The search ignores letter case, so "AB12" matches a stored "ab12".
    return !id.isEmpty() && m_ids.contains(id, Qt::CaseInsensitive);
}

bool ReadMessageIds::add(const QString& id)
{
    if (id.isEmpty() || contains(id))
        return false;
    m_ids.append(id);
    return true;
}

bool ReadMessageIds::remove(const QString& id)
{
    if (id.isEmpty())
        return false;
    const qsizetype before = m_ids.size();
    // Every matching line goes, so lines "X1" and "x1" both leave for the id "x1"; the size
    // difference tells whether anything was taken out.
    m_ids.removeIf([&id](const QString& line) { return line.compare(id, Qt::CaseInsensitive) == 0; });
    return m_ids.size() != before;
}

QString ReadMessageIds::removeFromFile(const QString& path, const QString& id)
{
    ReadMessageIds read;
    const QString error = read.load(path);
    if (!error.isEmpty())
        return error;
    // When there is nothing to take out, the file is not rewritten.
    if (!read.remove(id))
        return {};
    return read.save(path);
}

QString ReadMessageIds::addToFile(const QString& path, const QString& id)
{
    ReadMessageIds read;
    const QString error = read.load(path);
    if (!error.isEmpty())
        return error;
    if (!read.add(id))
        return {};
    return read.save(path);
}
