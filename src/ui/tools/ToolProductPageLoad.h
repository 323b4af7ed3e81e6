#pragma once

#include "tools/BatchDownloadRun.h"

#include <QString>

class TScrapeBrowserForm;

// The product tools' page load in the data-extraction browser: the item page is read once a
// second (captcha handed to the user) until it has a title or says the product does not exist;
// then the page is scrolled to its end, read again after a second for the description, and once
// more for the variations.
BatchProductPage LoadToolProductPage(TScrapeBrowserForm& form, const QString& link);
