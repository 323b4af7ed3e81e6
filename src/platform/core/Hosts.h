#pragma once

#include <QString>

class IniFile;

// The outside hosts the program talks to. Real addresses are the defaults; the section "HOSTS"
// of the settings file overrides them (tests point them at fixture servers on 127.0.0.1).
// Values are base addresses: scheme, host and optional port, no trailing "/".
class Hosts {
public:
    enum Key {
        Desktop,          // the marketplace's main desktop site
        Mobile,           // its mobile site
        MobileBestSeller, // its mobile best-seller site
        H5,               // its H5 site
        Suggest,          // the keyword-suggestion service
        Feedback,         // the review service and review pages
        Login,            // the login host
        Freight,          // the freight service (its links are not product links)
        ShopRender,       // the shop-render service (store header of the older mobile scraper)
        Video,            // the video host of product videos (links only, never fetched by the scrapers)
        ProductContent,   // the product content host of description files (links only)
        Pictures,         // the picture host of product and review pictures
        Alibaba,          // the wholesale sister marketplace
        SearchEngine,     // the web search engine
        Maker,            // the maker's file host; empty: use the copy built into the program
        Google,           // Google's web, trends and shopping searches
        Bing,             // Bing's web search of the grids' "Search web" items
        Amazon,           // the web searches of the grids' menus
        Ebay,
        Wish,
        PriceHistory,   // a price-history site's product pages
        KeywordPlanner, // Google's advertising keyword planner
        KeyCount
    };

    static QString value(Key key);
    // The real address, whatever the settings say.
    static QString defaultValue(Key key);
    static void set(Key key, const QString& base);
    // The marketplace's registered domain, e.g. "aliexpress.com".
    static QString domain();

    // The settings-file key of a host ("desktop", "mobile", ...).
    static QString name(Key key);
    // Restores every default, then applies the "HOSTS" section of the file.
    static void load(const IniFile& ini);
    static void resetDefaults();
    // Host name (and ":port" when not the scheme's default) of a base address.
    static QString hostOf(Key key);
};
