#pragma once

#include <QString>

// What the maker's server says at start-up, read once and kept until the program ends.

extern QString SoftwareData;           // the software-data file
extern QString appDataURL;             // its "app-data-url:"
extern QString SoftwareVersionDataURL; // its "app-version-url:"
extern QString appData;                // the application data, or "ERROR"

// Values of the application data's block "data".
extern QString MainURL;             // "main_url" (read, unused)
extern QString HelpURL;             // "help_url"
extern QString DownloadURL;         // "download_url"
extern QString ResourcesURL;        // "resources_url"
extern QString LoginURL;            // "login_url" (read, unused)
extern QString FacebookPageURL;     // "facebook_page_url" (read, unused)
extern QString FreeProxyCheckerURL; // "free_proxy_checker_url" (read, unused)
extern QString ProxyResourcesURL;   // "proxy_resources_url" (read, unused)
extern QString forceUpdateVersion;  // "force_update_version"
extern QString affURL;              // "aff_url": prefix of the Product ID links
extern QString HelpShopifyURL;      // "help_url_shopify"
extern QString SupportURL;          // "support_url"
extern QString PCDownloadFile;      // "download_file_pc" (read, unused)
extern QString MacDownloadFile;     // "download_file_mac": the update archive

extern QString SOFTCHECKEDVERSION; // the announced version, set by the version check
extern QString WelcomeImageLink;   // the welcome banner's link

// A value of the software-data file ("app-data-url:" ...): the text after the key's ":" up to the
// next "|", trimmed.
QString softwareDataValue(const QString& softwareData, const QString& key);

// A block "{datakey:key}...{/datakey}" of the application data, trimmed; empty when absent.
QString appDataBlock(const QString& data, const QString& key);
// A name=value line of the block "data" (lines ending in CR LF or in LF alone).
QString appDataValue(const QString& dataBlock, const QString& name);
// The block "version", trimmed.
QString announcedVersion(const QString& data);

// The box shown when the application data cannot be read.
QString serverNotRespondingText();

enum class RemoteDataResult {
    Ready,
    StopProgram // the maker's server did not answer: start-up must end here, after the box
};

// Reads the software-data file and the application data (from the configured maker's server, or the
// built-in copy when none is configured). On "ERROR", a software-data file that names no
// application data (then SoftwareData is "ERROR" too), or application data without its block
// "data" (then appData is "ERROR"), returns StopProgram; the caller hides the splash and shows
// serverNotRespondingText() in an information box.
RemoteDataResult ReadRemoteSoftwareData();

// Reads the block "data" of appData into the globals above (a missing name gives an empty value).
void ReadAppDataValues();
