#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file in the same folder and a rename, so a failed
// or interrupted save never leaves a half-written file. Returns an error text, empty on success.
namespace SaveFile {
QString write(const QString& path, const QByteArray& bytes);
}
