/*
 * Unpacks one zip entry with libzip into a file, streaming it in blocks through a QSaveFile. The
 * archive and entry handles are owned by unique_ptrs with custom deleters, so every fail() exit
 * closes them. The entry, declared after the archive, is closed before it. An uncommitted
 * QSaveFile drops its temporary file when destroyed, which is how a thrown error leaves the target
 * as it was.
 */
#include "maker/UpdateArchive.h"

#include <QFile>
#include <QSaveFile>

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace {
[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

struct ZipCloser {
    // zip_discard closes the archive without writing anything back, which suits an archive opened
    // read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// zip_open reports a failure only as an int code; this turns the code into libzip's message text.
QString zipOpenError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}
} // namespace

void ExtractToFile(const QString& ZipFileName, int Index, const QString& FileName)
{
    int openError = 0;
    const QByteArray zipPath = QFile::encodeName(ZipFileName);
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(zipPath.constData(), ZIP_RDONLY, &openError));
    if (!archive)
        fail(QStringLiteral("Cannot open the archive %1: %2").arg(ZipFileName, zipOpenError(openError)));

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // With a count of 1, Index 0 is valid and Index 1 fails here.
    if (Index < 0 || Index >= count)
        fail(QStringLiteral("The archive %1 has no entry %2 (it holds %3).")
                 .arg(ZipFileName)
                 .arg(Index)
                 .arg(count));

    std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(archive.get(), zip_uint64_t(Index), 0));
    if (!entry)
        fail(QStringLiteral("Cannot read entry %1 of the archive %2: %3")
                 .arg(Index)
                 .arg(ZipFileName, QString::fromUtf8(zip_strerror(archive.get()))));

    QSaveFile target(FileName);
    if (!target.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Cannot write %1: %2").arg(FileName, target.errorString()));

    // A 1 MiB buffer keeps memory use flat however large the entry is.
    constexpr zip_uint64_t blockSize = 1024 * 1024;
    QByteArray block(qsizetype(blockSize), Qt::Uninitialized);
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), block.data(), blockSize);
        if (got < 0)
            // Damaged data or a checksum mismatch; the unfinished target is dropped with `target`.
            fail(QStringLiteral("Cannot read entry %1 of the archive %2: %3")
                     .arg(Index)
                     .arg(ZipFileName, QString::fromUtf8(zip_file_strerror(entry.get()))));
        // zip_fread returns 0 at the end of the entry.
        if (got == 0)
            break;
        if (target.write(block.constData(), got) != got)
            fail(QStringLiteral("Cannot write %1: %2").arg(FileName, target.errorString()));
    }
    // Only commit() replaces FileName; a failed rename leaves the old file in place.
    if (!target.commit())
        fail(QStringLiteral("Cannot write %1: %2").arg(FileName, target.errorString()));
}
