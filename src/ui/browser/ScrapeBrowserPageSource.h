#pragma once

#include "search/SearchPageSource.h"

class TScrapeBrowserForm;

// The search runs' pages from the data-extraction browser window: search pages through its
// load-and-wait helper with the captcha hand-over, item pages through its page polls with the
// punish page handed over, the page data by the data script run in the page.
class ScrapeBrowserPageSource : public SearchPageSource {
public:
    explicit ScrapeBrowserPageSource(TScrapeBrowserForm& form);

    Load load(const QString& address) override;
    QString html() override;
    QString pageData() override;
    Item loadItem(const QString& address, const std::function<bool(const QString& page)>& parse) override;

private:
    TScrapeBrowserForm& m_form;
};
