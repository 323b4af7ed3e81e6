#include "search/CategoryWorkFile.h"

#include "base/text/TextHelpers.h"
#include "platform/core/SaveFile.h"

#include <QFile>
#include <QStringDecoder>

QByteArray CategoryWorkFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += myReplace(line, QStringLiteral("#"), QString()).toUtf8();
        bytes += '\n';
    }
    return bytes;
}

QList<CategoryNode> ParseCategoryWorkFile(const QByteArray& bytes)
{
    QList<CategoryNode> nodes;
    // A file cut inside a character's bytes ends before that character: the decoder keeps an
    // unfinished sequence back instead of giving a replacement character. A mark in front stays
    // text, as it always was.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decode(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (TrimLowAscii(line).isEmpty())
            continue;
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;
        nodes.append({depth, line.mid(depth)});
    }
    return nodes;
}

QList<CategoryNode> PassThroughCategoryWorkFile(const QStringList& lines, const QString& path, QString* error)
{
    const QByteArray bytes = CategoryWorkFileBytes(lines);
    QString problem = path.isEmpty() ? QStringLiteral("No data folder for the category work file.")
                                     : SaveFile::write(path, bytes);
    QByteArray readBack;
    if (problem.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            readBack = file.readAll();
        else
            problem = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        file.close();
        QFile::remove(path);
    }
    if (error)
        *error = problem;
    // The tree loads either way: the file is only a pass the lines go through.
    return ParseCategoryWorkFile(problem.isEmpty() ? readBack : bytes);
}
