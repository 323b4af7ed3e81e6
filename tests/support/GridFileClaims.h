#pragma once

// Files of the grid text layout that claim more rows than they hold, made from a whole file the
// program wrote: its count raised, or the file cut right after the count line.

#include "platform/core/GridTextFile.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <vector>

namespace gridfileclaims {

struct ClaimCase {
    QString name;
    QByteArray bytes;
    int rows;        // the data rows the load must give
    bool incomplete; // and whether it says the file held less than it claims
};

// The file's text (UTF-16 LE with its mark, or UTF-8 with or without one) and back.
inline QString textOf(const QByteArray& file)
{
    if (file.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(file.constData() + 2),
                                  (file.size() - 2) / 2);
    return QString::fromUtf8(file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file);
}

inline QByteArray sameEncoding(const QByteArray& file, const QString& text)
{
    if (file.startsWith("\xFF\xFE"))
        return QByteArray("\xFF\xFE", 2) +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return (file.startsWith("\xEF\xBB\xBF") ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

// The grid's count line: the first line of two numbers.
inline QRegularExpressionMatch countLine(const QString& text)
{
    static const QRegularExpression line(QStringLiteral("^(\\d+),(\\d+)\\n"),
                                         QRegularExpression::MultilineOption);
    return line.match(text);
}

// The whole file, its count raised by 1, by 100 and to the largest count taken, and the file cut
// right after its count line; dataRows: the data rows of the whole file.
inline std::vector<ClaimCase> claimCases(const QByteArray& whole, int dataRows)
{
    const QString text = textOf(whole);
    const QRegularExpressionMatch count = countLine(text);
    if (!count.hasMatch())
        return {};
    const int claimed = count.captured(2).toInt();
    auto withCount = [&](int rows) {
        QString t = text;
        t.replace(count.capturedStart(2), count.capturedLength(2), QString::number(rows));
        return sameEncoding(whole, t);
    };
    return {
        {QStringLiteral("the whole file"), whole, dataRows, false},
        {QStringLiteral("one row more claimed"), withCount(claimed + 1), dataRows, true},
        {QStringLiteral("a hundred rows more claimed"), withCount(claimed + 100), dataRows, true},
        {QStringLiteral("the largest count claimed"), withCount(GridTextFile::MaxRows), dataRows, true},
        // A count of 2 with no row is the empty grid's own file, title row and blank row.
        {QStringLiteral("cut right after the count line"),
         sameEncoding(whole, text.left(count.capturedEnd())), 0, claimed > 2},
    };
}

} // namespace gridfileclaims
