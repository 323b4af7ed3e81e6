/*
 * Decides at start-up whether a newer version is announced, by comparing the version in appData
 * with SOFTVERSION part by part as numbers. When one is, it hands control to the caller's update
 * window, then tells the caller how start-up goes on.
 */
#include "maker/VersionCheck.h"

#include "base/settings/Globals.h"
#include "maker/RemoteData.h"

#include <QList>

namespace {
std::optional<QList<quint64>> versionParts(const QString& version)
{
    if (version.isEmpty())
        return std::nullopt;
    QList<quint64> parts;
    for (const QString& piece : version.split(QLatin1Char('.'))) {
        // At most nine digits per part, so toULongLong cannot overflow quint64; the empty-piece
        // check rejects "2..1", ".2" and "2.1.".
        if (piece.isEmpty() || piece.size() > 9)
            return std::nullopt;
        for (const QChar c : piece) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        parts.append(piece.toULongLong());
    }
    return parts;
}
} // namespace

std::optional<int> compareVersions(const QString& a, const QString& b)
{
    const auto pa = versionParts(a);
    const auto pb = versionParts(b);
    if (!pa || !pb)
        return std::nullopt;
    const qsizetype n = qMax(pa->size(), pb->size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint64 x = i < pa->size() ? pa->at(i) : 0;
        const quint64 y = i < pb->size() ? pb->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString versionPageUrl()
{
    return DownloadURL + QStringLiteral("?aid=") + appID + QStringLiteral("&installed=") + SOFTVERSION;
}

VersionCheckResult CheckVersion(const std::function<bool()>& showUpdateWindow)
{
    SOFTCHECKEDVERSION = announcedVersion(appData);
    const auto order = compareVersions(SOFTCHECKEDVERSION, SOFTVERSION);
    // An unreadable version on either side counts as up to date, so a damaged announcement never
    // opens the update window.
    if (!order || *order <= 0)
        return VersionCheckResult::UpToDate;
    // A null showUpdateWindow skips the window and goes straight to the offered or required
    // result.
    if (showUpdateWindow && showUpdateWindow())
        return VersionCheckResult::EndProgram;
    // The match is on exact text: "2.1" in forceUpdateVersion does not require an announced
    // "2.1.0".
    if (forceUpdateVersion != SOFTCHECKEDVERSION)
        return VersionCheckResult::UpdateOffered;
    return VersionCheckResult::UpdateRequired;
}

QString requiredUpdateMessage()
{
    return QStringLiteral(
        "This software version is not working corretly. It's required to install the new updated version.");
}
