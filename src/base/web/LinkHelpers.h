#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

struct RunReporter;

// Links held once each, case ignored: a new link is told from a held one without searching a
// list, so adding stays linear however long the list.
class HeldLinks {
public:
    explicit HeldLinks(const QStringList& held);
    // True when the link was not held yet; it is held from now on.
    bool add(const QString& link);

private:
    QSet<QString> m_keys; // case-folded
};

// Marketplace links. Every link is built on the configured desktop base (Hosts::Desktop), so a
// test that points the desktop host at http://127.0.0.1:PORT exercises the same code; the
// base's own scheme is used (the real default is https).

// The canonical item link: desktop base + "/item/" + id + ".html" (the id percent-encoded).
QString DesktopItemLink(const QString& productId);
// The lower-cased host (with ":port" when given) of a link with or without a scheme
// ("https://M.AliExpress.com/i/1.html" -> "m.aliexpress.com"); "" when none can be read.
QString LinkHost(const QString& link);
// True when the text is a link on the marketplace: its host is the marketplace domain or one
// of its sub-hosts, or one of the configured marketplace hosts (desktop, mobile, review, ...).
bool IsMarketplaceLink(const QString& text);
// True when the link is on the freight service (not a product link): the real freight host, or
// the configured one when that differs from the desktop host.
bool IsFreightLink(const QString& link);

// The desktop item link for the id that ends the link's path (query cut first).
QString MakeShortAliexpressLink(const QString& link);
// Rewrites older store-product links, then shortens with MakeShortAliexpressLink unless the
// link is on the freight service.
QString FixAliexpressLink(const QString& link);
// Appends to links every product link found in the text that it does not hold yet (case
// ignored): links on the marketplace's domain or one of its sub-hosts, moved onto the desktop
// base, and bare "/item/" + digits + ".html" paths. The progress (a start with the number of domain
// marks, each mark read, the end) goes to reporter, which also lets the window repaint.
void ExtractAliexpressLinks(const QString& text, const RunReporter& reporter, QStringList& links);
void ExtractAliexpressLinks3(const QString& text, QStringList& links);
// Fills list with the in-stock SKUs of an older product page ("var skuProducts=[...]"), one line
// each: "name:value|" per property, then the price and "|"; sorted.
void GetVariationsST(const QString& page, QStringList& list);
// The trimmed value of a key:value| pair in a record text; "" when the key is absent.
QString MyGetKey(const QString& key, const QString& record);
