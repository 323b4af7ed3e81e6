/*
 * Opens web addresses, files and folders through the dialog provider. A refused or failed open
 * becomes a warning box that names what was not opened.
 */
#include "ui/common/TMisc.h"

#include "platform/core/DialogProvider.h"
#include "platform/core/WebAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QUrl TMisc::webAddress(const QString& URL)
{
    return WebAddress(URL, WebAddressParsing::Tolerant);
}

void TMisc::Open(const QString& URL)
{
    // The maker's data may name no page (no help or resources address): nothing to open.
    if (URL.trimmed().isEmpty())
        return;
    // WebAddress's tolerant parsing decides what counts as a web address; an invalid result is
    // refused, and the raw text is shown.
    const QUrl url = webAddress(URL);
    if (!url.isValid()) {
        DialogProvider::instance().showMessage(
            MessageKind::Warning,
            QStringLiteral("This link was not opened because it is not a web address "
                           "(only addresses starting with http:// or https:// are opened in the "
                           "browser):\n\n") +
                URL);
        return;
    }
    OpenOrWarn(url);
}

bool TMisc::OpenOrWarn(const QUrl& url)
{
    if (DialogProvider::instance().openUrl(url))
        return true;
    QString text;
    if (url.isLocalFile()) {
        // The path is cleaned, shown with native separators and worded by whether it is an
        // existing folder; a missing path gets the file wording.
        const QString path = QDir::cleanPath(url.toLocalFile());
        text = (QFileInfo(path).isDir() ? QStringLiteral("This folder could not be opened:\n\n")
                                        : QStringLiteral("This file could not be opened:\n\n")) +
               QDir::toNativeSeparators(path);
    } else {
        text = QStringLiteral("This web page could not be opened in a browser:\n\n") + url.toString();
    }
    DialogProvider::instance().showMessage(MessageKind::Warning, text);
    return false;
}
