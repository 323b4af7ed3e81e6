#pragma once

#include "base/web/FetchFailureReport.h"

#include <QObject>
#include <QString>
#include <QStringList>

class HttpClient;

// The plain-HTTP side of the scraper switch: one client kept for the whole run, so its cookies
// and its last Referer carry over from call to call (an address that is neither marketplace's
// keeps the Referer of the call before). Desktop user agent drawn anew per call; compressed
// answers are announced and decoded; every connection is closed after its request.
class HttpScraper : public QObject {
    Q_OBJECT
public:
    explicit HttpScraper(QObject* parent = nullptr);
    ~HttpScraper() override;

    // GET of curl; s receives the answer text. A failure leaves s empty after the error's message
    // went to failed.
    void MyScrapper(const QString& curl, QString& s, const FetchFailureReport& failed);
    // The same, after adding cookies (one Set-Cookie value per line) as if the server at curl
    // had set them.
    void MyScrapperCookies(const QString& curl, const QStringList& cookies, QString& s,
                           const FetchFailureReport& failed);

    HttpClient* MyHTTP3;
};
