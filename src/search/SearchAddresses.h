#pragma once

#include <QString>

// The marketplace's search-page addresses that the keyword search and the best-seller runs load.
// Both are built on the desktop host of the Hosts table. Every piece of outside text (the phrase,
// a category name or id, a price) is percent-encoded, so a "&", "#" or "/" typed by the user or
// carried by a category name cannot add or cut query parameters.

// The filters of a keyword search, as read from the Product Search tab.
struct KeywordSearchFilters {
    QString phrase;     // as typed; trimmed here
    QString categoryId; // empty: no category filter
    int sortIndex = 1;  // 0 best match, 1 orders, 2 price ascending, 3 price descending
    bool withDiscount = false;
    bool choiceDelivery = false;
    bool freeShipping = false;
    int shipFromIndex = 0; // 0 all, 1 China, 2 United States, 3 Turkey
    QString minPrice;      // as typed; trimmed here
    QString maxPrice;
};

// desktop + "/w/wholesale-.html?g=y&SearchText=" + phrase, then the category, sort, switch,
// ship-from and price parts (each left out when not chosen) and "&page=" + page.
QString KeywordSearchAddress(const KeywordSearchFilters& filters, int page);

// "&shpf_co=CN", "&shpf_co=US", "&shpf_co=TR" for the choices 1 to 3; "" for "All" (0) and any
// other index.
QString ShipFromPart(int shipFromIndex);
// The choice's name for the rows: "All", "China", "United States", "Turkey" ("All" for any other
// index).
QString ShipFromName(int shipFromIndex);

// A category of the Best Sellers tree, as its node's line gives it.
struct BestSellerCategory {
    QString id;   // from the "/category/<id>/" path of the line's page address; "" when none
    QString name; // the shown name, without the search's bold marks
};
BestSellerCategory BestSellerCategoryOf(const QString& line);

// desktop + "/w/wholesale-" + name part + ".html?g=y&sortType=total_tranpro_desc&CatId=" + id +
// ship-from part + "&page=" + page. The name part is the trimmed name with blanks as "-",
// percent-encoded ("Home & Garden" -> "Home-%26-Garden"). A category without a known id (an empty
// or placeholder id) gets no "&CatId=" part, so the name alone narrows the search.
QString BestSellerAddress(const BestSellerCategory& category, int shipFromIndex, int page);
