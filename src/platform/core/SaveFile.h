#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writes a whole file through a temporary file in the same folder and a rename, so a failed
// or interrupted save never leaves a half-written file. Returns an error text, empty on success.
namespace SaveFile {
QString write(const QString& path, const QByteArray& bytes);
// The same with the content written by writeTo into the temporary file (false: a write failed).
QString write(const QString& path, const std::function<bool(QIODevice&)>& writeTo);
} // namespace SaveFile
