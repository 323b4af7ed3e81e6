#pragma once

#include <QString>
#include <QUrl>

// How the login browser tells the marketplace's sign-in pages from the pages a user gets once
// signed in. Hosts come from the Hosts table.

// A page of the login host, or the mobile site's "/login.html".
bool IsLoginPageAddress(const QUrl& url);

// The user is past the login: the browser left the login pages and the captured page holds no
// login form ("expressbuyerlogin", any letter case).
bool IsPastLogin(const QUrl& url, const QString& capturedHtml);

// The page asks the user to sign in or to prove being human: it holds "expressbuyerlogin",
// "please input captcha", "checklogin" or "please slide to verify" (any letter case).
bool NeedsUserLogin(const QString& page);
