#include "ui/common/TMisc.h"

#include "platform/core/DialogProvider.h"
#include "platform/core/WebAddress.h"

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
    // The desktop reports no useful failure (no browser, no handler); like before, it is not checked.
    DialogProvider::instance().openUrl(url);
}
