#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The records of CSV text as an RFC 4180 reader sees them: fields split at commas outside double
// quotes, "" inside quotes is one quote, line breaks inside quotes belong to the field, and a line
// feed (with or without a carriage return before it) outside quotes ends a record.
inline QList<QStringList> CsvRecords(const QString& text)
{
    QList<QStringList> records;
    QStringList fields{QString()};
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        any = true;
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                fields.last() += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                fields.last() += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << QString();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            records << fields;
            fields = QStringList{QString()};
            any = false;
        } else {
            fields.last() += c;
        }
    }
    if (any)
        records << fields;
    return records;
}
