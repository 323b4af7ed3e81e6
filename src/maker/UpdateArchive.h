#pragma once

#include <QString>

// Unpacks entry Index (from 0) of the zip archive into FileName, replacing it. The target is
// written through a temporary file, so a failure leaves an existing file as it was and no new one.
// Throws std::runtime_error on a missing or damaged archive, a bad index or a failed write;
// callers catch it (no exception may reach the event loop).
void ExtractToFile(const QString& ZipFileName, int Index, const QString& FileName);
