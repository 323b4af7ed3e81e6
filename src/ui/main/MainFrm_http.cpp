// The main window's own HTTP clients, used by the product tools and the page scraper.
#include "ui/main/MainFrm.h"

#include "platform/core/HttpClient.h"

namespace {
// Only IdHTTP1 and MyHTTP2 get these Accept and User-Agent headers; MyHTTP and MyHTTP3 are left
// with whatever HttpClient sends by default.
const QByteArray kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const QByteArray kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
} // namespace

void TMainForm::buildHttpClients()
{
    // Each client is parented to the window, so Qt deletes it with the window, and its object name
    // lets findChild locate it.
    auto client = [this](const char* name) {
        auto* c = new HttpClient(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    IdHTTP1 = client("IdHTTP1");
    // IdHTTP1 follows no redirects, while MyHTTP2 follows up to 20.
    IdHTTP1->setMaxRedirects(0);
    IdHTTP1->setHeaders({{"Accept", kAccept}, {"User-Agent", kUserAgent}});
    MyHTTP2 = client("MyHTTP2");
    MyHTTP2->setMaxRedirects(20);
    MyHTTP2->setHeaders({{"Accept", kAccept}, {"User-Agent", kUserAgent}});
    MyHTTP = client("MyHTTP");
    MyHTTP3 = client("MyHTTP3");
}

void TMainForm::disconnectHttpClients()
{
    // Only a busy client is aborted; idle clients are left untouched.
    for (HttpClient* c : {MyHTTP, MyHTTP3, MyHTTP2, IdHTTP1})
        if (c->isBusy())
            c->abort();
}
