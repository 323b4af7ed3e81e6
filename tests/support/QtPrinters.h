#pragma once

// Readable Google Test output for Qt values (instead of byte dumps). Found by argument-dependent
// lookup, so they live in the namespace of the Qt types.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QUrl& u, std::ostream* os)
{
    *os << '<' << u.toString().toStdString() << '>';
}

inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toStdString() << '"';
}
