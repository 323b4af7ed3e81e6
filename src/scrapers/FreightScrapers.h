#pragma once

class RunControl;

#include "scrapers/FreightOptions.h"
#include "scrapers/ProductRecord.h"

#include <QString>
#include <QStringList>

// The freight answer's options: every entry of its first array (after "freightresult" written
// in lower case, when the answer has it), a later entry overwriting an earlier one of its kind.
FreightOptions readFreightOptions(const QString& answer);
// The mean of a delivery range ("15-45" gives "30"), rounded half away from zero.
QString deliveryDays(const QString& range);
// The price plus the ePacket fee, two decimals; a text that is not a number counts 0.
QString priceWithShipping(const QString& price, const QString& epacketRate);

// The seller page's store age: the current year minus the year that ends the "since" text;
// "1" when that is not a whole number, "not-given" without "since".
QString storeAgeFromSellerPage(const QString& sellerPage, int currentYear);
// The store's feedback page for its store link: ".html" added when missing, "/store/" becoming
// "/store/feedback-score/".
QString storeFeedbackLink(const QString& storeLink);
// The shop header address for a seller, with a new callback name "jsonp_" + 13 digits + "_" +
// 5 digits.
QString shopHeaderAddress(const QString& sellerAdminSeq);

// The desktop item page, read into the 29-key page record, then the freight service: the
// 34-key record. pVars is cleared and gets the page's variation lines. Two requests.
ProductRecordString ProductDataScraper(const QString& pid, const QString& sShipTo, QStringList& pVars);
// The mobile item page, the freight service, the seller page and the shop header: the 33-key
// record. pVars is cleared and gets the page's variation lines (cut short by a stop request of the
// run, when one is given). Four requests.
ProductRecordString ProductDataMobileScraperAPI(const QString& pid, const QString& sShipTo,
                                                QStringList& pVars, const RunControl* run = nullptr);
