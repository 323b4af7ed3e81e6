#pragma once

#include "platform/core/Hosts.h"

#include <QString>

// How the fetchers tell the marketplace's sites apart by an address. Every test looks at the
// whole address in lower case, query included, so a marketplace address passed as a redirect
// parameter counts too. Host names come from the Hosts table, so fixture hosts work alike.

// The address holds the host (and port) of that site anywhere. A host that ends in a digit (an
// address with a port, or a bare IP) does not match where more digits follow it, so
// "127.0.0.1:4080" is not found in "127.0.0.1:40801".
bool urlHoldsHost(const QString& url, Hosts::Key key);

// A marketplace address: it holds "aliexpress" or the host of one of the marketplace's sites.
bool isMarketplaceUrl(const QString& url);
// The wholesale sister marketplace: "alibaba" or its configured host.
bool isAlibabaUrl(const QString& url);
// The mobile, mobile best-seller or H5 site.
bool isMobileMarketplaceUrl(const QString& url);

// A picture address as it is fetched: one on the real picture host goes to the configured
// picture host (scheme, host and port), path and query kept; any other address is unchanged.
QString pictureAddress(const QString& url);

// Referer of the desktop fetches: the desktop home page with a trailing "/" for the suggestion
// service, without it for any other marketplace address; empty for other addresses.
QString desktopReferer(const QString& url);
// Referer of a mobile "/fetch" address: the item page of the product id that follows
// "/products/", on the mobile best-seller site when the address is on it, else the mobile site.
QString mobileItemReferer(const QString& url);
// The product id of a mobile "/fetch" address: the path segment after "/products/", empty
// when nothing closes it with a "/".
QString mobileFetchProductId(const QString& url);
