#pragma once

#include "search/CaptchaTest.h"
#include "search/ItemPageLoad.h"
#include "search/ProductPageParser.h"

#include <QString>

#include <functional>

class TScrapeBrowserForm;

// The page loads of the link-driven runs through the data-extraction browser: the item page is
// loaded, then read and parsed once a second until it has a title or says the product does not
// exist; a captcha (found by the run's own test) is handed to the user in the browser window.
// markupText gives the mark-up of the figures (the run's, taken when it started); the review
// service is asked through fetchReview (MyScraper when none is given).
ItemPageLoad BrowserItemPageLoad(TScrapeBrowserForm& form, CaptchaKind captcha,
                                 std::function<QString()> markupText, ReviewFetch fetchReview = {});
