/*
 * Turns the published update link and digest into an unpacked file in the program's folder.
 * downloadUpdate first runs the checks that need no network: file names from updateFileNames, an
 * address from secureDownloadAddress and a non-empty digest. It then fetches the archive to disk,
 * compares its SHA-256, unpacks entry 0 through ExtractToFile, and deletes the archive only once
 * the target is confirmed. Each failure comes back as an UpdateResult with a message for the user,
 * and ExtractToFile's exceptions are caught here.
 */
#include "maker/UpdateDownload.h"

#include "base/text/TextHelpers.h"
#include "maker/TessaryConnect.h"
#include "maker/UpdateArchive.h"
#include "platform/core/FetchTimeouts.h"
#include "platform/core/Hosts.h"
#include "platform/core/HttpClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <exception>

namespace {
// Accepts a single path component only: separators of either platform, control characters, "." and
// ".." are refused, so folder.filePath() below cannot leave the folder.
bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

// The archive goes straight to its file; a failed or partial download leaves no file behind.
bool fetchArchive(const QString& address, const QString& path, const UpdateCallbacks& callbacks,
                  QString* error)
{
    HttpClient client;
    client.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    kUpdateDownload.applyTo(client);
    // No redirect is followed, so the bytes come from the address secureDownloadAddress approved.
    client.setMaxRedirects(0);
    const HttpResponse response = client.getToFile(address, path, callbacks.progress);
    if (!response.ok)
        *error = response.errorText;
    return response.ok;
}

bool underConfiguredMaker(const QString& address)
{
    const QString maker = Hosts::value(Hosts::Maker);
    // The configured address must be followed by "/" or "?", so a longer host that merely begins
    // with the same text does not match; the bare maker address itself does not count either.
    return !maker.isEmpty() &&
           (address.startsWith(maker + QLatin1Char('/')) || address.startsWith(maker + QLatin1Char('?')));
}
} // namespace

UpdateFileNames updateFileNames(const QString& link)
{
    UpdateFileNames names;
    QString name = link;
    // The last piece of the link, whatever separator a hostile link uses.
    const qsizetype slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    const qsizetype query = name.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (query >= 0)
        name.truncate(query);
    name = TrimLowAscii(name);
    // The unpacked file must never take the archive's name: the unpack would write over the
    // archive and the clean-up delete what it wrote. A link without ".zip" ("Pelorin.pkg") is
    // saved as "Pelorin.pkg.zip" and unpacked to "Pelorin.pkg".
    if (!name.contains(QLatin1String(".zip"), Qt::CaseInsensitive))
        name += QStringLiteral(".zip");
    const QString target = myReplace(name, QStringLiteral(".zip"), QString());
    if (!isPlainFileName(name) || !isPlainFileName(target)) {
        names.error =
            QStringLiteral("The update cannot be installed: its download link does not name a file.");
        return names;
    }
    names.archiveName = name;
    names.targetName = target;
    return names;
}

QString progressText(qint64 received, qint64 total)
{
    if (total <= 0)
        return {};
    // The total is checked first, so a zero total never divides; 512 of 2048 gives 0.25 × 100 =
    // 25, shown as "25%".
    return QString::number(qRound64(double(received) / double(total) * 100.0)) + QLatin1Char('%');
}

QString secureDownloadAddress(const QString& link)
{
    const QString address = TessaryUrl(TrimLowAscii(link));
    if (underConfiguredMaker(address))
        return address;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return {};
    return address;
}

QString fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    // toHex() gives lower-case hex, matching the lowered expected digest.
    return QString::fromLatin1(hash.result().toHex());
}

UpdateResult downloadUpdate(const UpdateRequest& request, const UpdateCallbacks& callbacks)
{
    UpdateResult result;
    const UpdateFileNames names = updateFileNames(request.link);
    if (!names.error.isEmpty()) {
        result.error = names.error;
        return result;
    }
    const QString address = secureDownloadAddress(request.link);
    if (address.isEmpty()) {
        result.error =
            QStringLiteral("The update cannot be installed: it can only be downloaded over a secure "
                           "(https) connection.");
        return result;
    }
    // Trimmed and lowered, so a digest published in upper case or with spaces still matches
    // fileSha256's form.
    const QString expected = request.sha256.trimmed().toLower();
    // Refusing an empty digest here also means the empty result fileSha256 gives for an unreadable
    // archive can never match.
    if (expected.isEmpty()) {
        result.error =
            QStringLiteral("The update cannot be installed: no SHA-256 digest is published for it, so "
                           "the download could not be checked. Please use the version details and "
                           "download page.");
        return result;
    }
    const QDir folder(request.folder);
    const QString archivePath = folder.filePath(names.archiveName);
    const QString targetPath = folder.filePath(names.targetName);

    QString error;
    if (!fetchArchive(address, archivePath, callbacks, &error)) {
        // Removed here too, whatever fetchArchive left behind.
        QFile::remove(archivePath);
        result.error = QStringLiteral("The update could not be downloaded: ") + error;
        return result;
    }
    if (fileSha256(archivePath) != expected) {
        QFile::remove(archivePath);
        result.error =
            QStringLiteral("The downloaded update was refused: its SHA-256 digest does not match the "
                           "one published for this version. The file has been deleted.");
        return result;
    }
    if (callbacks.status)
        callbacks.status(QStringLiteral("Extracting Zip File"));
    try {
        ExtractToFile(archivePath, 0, targetPath);
    } catch (const std::exception& e) {
        result.error = QStringLiteral("The update could not be unpacked: ") + QString::fromUtf8(e.what());
        return result;
    }
    // A return without an exception is not taken as proof on its own; the target must exist as a
    // regular file.
    if (!QFileInfo(targetPath).isFile()) {
        result.error = QStringLiteral("The update could not be unpacked: %1 was not written.")
                           .arg(QDir::toNativeSeparators(targetPath));
        return result;
    }
    // The archive is deleted only once the target is there.
    QFile::remove(archivePath);
    result.ok = true;
    result.targetPath = targetPath;
    return result;
}
