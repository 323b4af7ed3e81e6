#pragma once

class RunControl;

#include "base/web/FetchFailureReport.h"

#include <QString>

struct HttpResponse;

// Fetchers of single marketplace pages and services. Each call builds its own HTTP client (so
// no cookie, connection or setting survives it), dresses the request like a browser's with a
// user agent drawn anew, performs one request and returns the body as text, decoded by the
// charset the answer declares. They block the calling (user-interface) thread in a nested
// event loop. TLS certificates are always verified, redirects are followed up to 20 times and
// only http and https addresses are fetched: anything else fails like a refused connection.
//
// Every function exists in two forms: the result written into the string passed last, and
// returned.

// The main fetch: pages and JSON services of the marketplace's desktop and mobile sites.
// Mobile hosts get a phone's user agent and the mobile headers. Empty text on any failure,
// nothing shown.
void MyGetContentsSecure(const QString& URL, QString& Result);
QString MyGetContentsSecure(const QString& URL);
// The same, with why it failed in error (the failure's class name and message; "" when it did not).
QString MyGetContentsSecure(const QString& URL, QString* error);

// A result page of the web search engine (gzip/deflate announced and decoded). Empty text on
// any failure, nothing shown.
void BingSearch(const QString& URL, QString& Result);
QString BingSearch(const QString& URL);
// The same, with why it failed in error (as MyGetContentsSecure gives it; "" when it did not).
QString BingSearch(const QString& URL, QString* error);

// POST of Body (its UTF-8 bytes, no byte-order mark) to the marketplace's mobile search
// service. Host is the caller's host value: the Host header always names the URL's own host.
// On failure the failure text (fetchFailureText) goes to failed, then empty text.
void MobileSearchPostAPI(const QString& URL, const QString& Host, const QString& Referer, const QString& Body,
                         QString& Result, const FetchFailureReport& failed);
QString MobileSearchPostAPI(const QString& URL, const QString& Host, const QString& Referer,
                            const QString& Body, const FetchFailureReport& failed);
// The same request telling no one: empty text on failure, with why in error (as
// MyGetContentsSecure gives it). The result-count run asks this way and says once what failed.
QString MobileSearchPostQuiet(const QString& URL, const QString& Host, const QString& Referer,
                              const QString& Body, QString* error);

// The first page of the review JSON service (gzip/deflate announced and decoded). On failure
// the failure text (fetchFailureText) goes to failed, then empty text.
void MyScraper(const QString& URL, QString& Result, const FetchFailureReport& failed);
QString MyScraper(const QString& URL, const FetchFailureReport& failed);
// The same request telling no one: empty text on failure. The product-page parse asks for
// its review figures this way, so a failing review service never raises a box per product.
QString MyScraperQuiet(const QString& URL);

// The oldest fetch, kept for the older scrapers. On failure: "ERROR", after the error's class
// name, ": " and its message went to failed and a stop was requested of the run in progress
// (when one is given).
void MyGetContents(const QString& URL, QString& Result, const FetchFailureReport& failed,
                   RunControl* run = nullptr);
QString MyGetContents(const QString& URL, const FetchFailureReport& failed, RunControl* run = nullptr);

// The two-line text of the fetchers' failure box:
// "Exception class name = <name>" and "Exception message = <message>".
QString fetchFailureText(const HttpResponse& response);
// The class name a failed request is reported under ("HttpError::ConnectionRefused", ...).
QString fetchErrorClassName(const HttpResponse& response);
