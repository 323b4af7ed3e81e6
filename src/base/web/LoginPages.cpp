/*
 * Decides, from an address or from page text, whether the login browser is still on the
 * marketplace's sign-in pages. onHost compares an address with a Hosts table entry by host,
 * ignoring case, and by effective port.
 */
#include "base/web/LoginPages.h"

#include "platform/core/Hosts.h"

namespace {
bool onHost(const QUrl& url, Hosts::Key key)
{
    const QUrl host(Hosts::value(key));
    if (url.host().isEmpty() || url.host().compare(host.host(), Qt::CaseInsensitive) != 0)
        return false;
    const auto port = [](const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
    return port(url) == port(host);
}
} // namespace

bool IsLoginPageAddress(const QUrl& url)
{
    if (onHost(url, Hosts::Login))
        return true;
    // The mobile host counts only for the exact path "/login.html" (case ignored), not for other
    // pages on it.
    return onHost(url, Hosts::Mobile) &&
           url.path().compare(QLatin1String("/login.html"), Qt::CaseInsensitive) == 0;
}

bool IsPastLogin(const QUrl& url, const QString& capturedHtml)
{
    return !IsLoginPageAddress(url) &&
           !capturedHtml.contains(QLatin1String("expressbuyerlogin"), Qt::CaseInsensitive);
}

bool NeedsUserLogin(const QString& page)
{
    for (const char* marker :
         {"expressbuyerlogin", "please input captcha", "checklogin", "please slide to verify"}) {
        if (page.contains(QLatin1String(marker), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
