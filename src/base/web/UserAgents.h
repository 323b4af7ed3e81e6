#pragma once

#include <QString>
#include <QStringList>

// The browser identifications that plain HTTP requests draw from, so successive requests look
// like different visitors: 300 desktop browsers (Edge, Chrome, Firefox on a Mac, 100 each) and
// 10 phones. Filled before any window exists and only read afterwards.
extern const QStringList UserAgents;
extern const QStringList MobileUserAgents;

// Empty the list, then add the desktop (or mobile) user agents in their order.
void SetUserAgents(QStringList& list);
void SetMobileUserAgents(QStringList& list);

// A user agent drawn uniformly from its list.
QString RandomUserAgent();
QString RandomMobileUserAgent();

// count random digits ("" when count <= 0).
QString CreateRandomNumberString(int count);
// count random characters of A-Z and 0-9 ("" when count <= 0).
QString CreateRandomCharsAndNums(int count);
