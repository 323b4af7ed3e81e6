#pragma once

#include "scrapers/ProductRecord.h"

#include <QString>

// The 20-key record of a mobile item page's embedded service data (product info, SKU list,
// price info, statistics, specification and activity info); "" for an empty or blank page.
// Sends no request.
ProductRecordString AliExpressProductDataMobileAPI(const QString& aSource);
