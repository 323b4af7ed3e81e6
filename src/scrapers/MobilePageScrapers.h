#pragma once

#include "scrapers/ProductRecord.h"

#include <QString>
#include <QStringList>

// Readers of the marketplace's mobile item pages (the accelerated mobile page and the H5 page).
// aOptions is accepted and not read.

// The 20-key record of an accelerated mobile item page.
ProductRecordString AliExpressProductDataMobile(const QString& aSource, const QString& aOptions);

// The carousel's images: for each "src=" between "id=\"detail-carousel\"" and
// "</amp-carousel>", the text between the next two double quotes, when it holds "640x640", up to
// its ".jpg", then ".jpg,".
QString carouselImages(const QString& page);

// One line per SKU of the page's "skuPriceList" script: "property:value|" per option (the
// "ships from" option left out, property names lower-cased), then the price and "|". Lines
// pData already held are rewritten with the new ones; the list is sorted, never cleared.
void GetProductVariationsMobile(const QString& src, QStringList& pData);

// The seller key of an H5 item page, then the seller information page on the mobile site: its
// seller object and its rating object, "," turned into line breaks and double quotes removed,
// joined by a line break.
QString AliExpressH5Pages(const QString& aSource, const QString& aOptions);

// The text after "/store/" of the page's store link, up to the next double quote.
QString AliExpressIPages(const QString& aSource, const QString& aOptions);
