#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Text and file helpers shared by the tests.

// A UTF-8 literal as a QString.
inline QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixture's text (UTF-8), by its path under tests/fixtures; empty when missing.
inline QString fixtureText(const QString& relativePath)
{
    return QString::fromUtf8(readFile(QStringLiteral(PELORIN_FIXTURES_DIR "/") + relativePath));
}
inline QString fixtureText(const char* relativePath)
{
    return fixtureText(QString::fromUtf8(relativePath));
}
