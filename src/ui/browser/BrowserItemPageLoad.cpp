/*
 * Builds the item-page loader that the link-driven runs call: each call loads one product page
 * through LoadItemPage and turns its status into the run's outcome. Each poll parses the page with
 * ParseProduct into the caller's field list. The page counts as ready once its title is anything
 * other than notGivenText.
 */
#include "ui/browser/BrowserItemPageLoad.h"

#include "base/settings/Globals.h"
#include "base/web/PageFetchers.h"
#include "ui/browser/BrowserPageLoads.h"

ItemPageLoad BrowserItemPageLoad(TScrapeBrowserForm& form, CaptchaKind captcha,
                                 std::function<QString()> markupText, ReviewFetch fetchReview)
{
    // Without a given fetch, the review service is asked through MyScraperQuiet.
    if (!fetchReview)
        fetchReview = [](const QString& url) { return MyScraperQuiet(url); };
    // The form is captured by reference, so it must outlive the returned loader.
    return [&form, captcha, markupText = std::move(markupText), fetchReview = std::move(fetchReview)](
               const QString& url, const QString& orders, ProductFieldList& fields) {
        ItemPageWait wait;
        wait.captcha = captcha;
        const ItemPageResult result = LoadItemPage(
            form, url,
            [&](const QString& page) {
                // The fields are overwritten on every poll, so after a timeout or an abort they
                // hold the last parse; markupText is called again on each poll.
                fields = ParseProduct(page, fetchReview, markupText ? markupText() : QString(), orders);
                return fields.value(QStringLiteral("title")) != notGivenText;
            },
            wait);
        switch (result.status) {
        case ItemPageStatus::Found:
            return ItemPageOutcome::Found;
        case ItemPageStatus::Aborted:
            return ItemPageOutcome::Aborted;
        case ItemPageStatus::TimedOut:
            return ItemPageOutcome::TimedOut;
        case ItemPageStatus::Failed:
            return ItemPageOutcome::Failed;
        case ItemPageStatus::NotFound:
        case ItemPageStatus::Refused:
            break;
        }
        // Nothing to show for an address the browser does not load.
        return ItemPageOutcome::NotFound;
    };
}
