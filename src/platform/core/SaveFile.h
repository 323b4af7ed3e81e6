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
// The same with writeTo run on a worker thread while this thread's event loop keeps running, so
// the window goes on painting (and taking input: callers keep a second start out). writeTo must
// read nothing this thread may change meanwhile.
QString writeInBackground(const QString& path, const std::function<bool(QIODevice&)>& writeTo);
} // namespace SaveFile
