/*
 * Holds the start-up values read from the maker's server in process-wide strings and fills them in
 * two steps. ReadRemoteSoftwareData fetches the software-data file, takes the application-data
 * address from it and fetches the application data. ReadAppDataValues then copies the named values
 * of that data's "data" block into the URL globals. The second step reads appData as the first
 * left it, so it belongs after a Ready result. The helpers parse the two text formats: "key:
 * value|" pairs, and blocks of name=value lines.
 */
#include "maker/RemoteData.h"

#include "base/settings/Globals.h"
#include "base/text/TextHelpers.h"
#include "maker/MakerServer.h"

QString SoftwareData;
QString appDataURL;
QString SoftwareVersionDataURL;
QString appData;

QString MainURL;
QString HelpURL;
QString DownloadURL;
QString ResourcesURL;
QString LoginURL;
QString FacebookPageURL;
QString FreeProxyCheckerURL;
QString ProxyResourcesURL;
QString forceUpdateVersion;
QString affURL;
QString HelpShopifyURL;
QString SupportURL;
QString PCDownloadFile;
QString MacDownloadFile;

QString SOFTCHECKEDVERSION;
QString WelcomeImageLink;

namespace {
const QString kMakerDomain = QStringLiteral("Tessary.com");
const QString kSupportEmail = QStringLiteral("support@tessary.com");
} // namespace

QString softwareDataValue(const QString& softwareData, const QString& key)
{
    QString rest = softwareData;
    const qsizetype at = key.isEmpty() ? -1 : rest.indexOf(key);
    if (at >= 0)
        rest.remove(0, at + 1);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        rest.remove(0, colon + 1);
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : TrimLowAscii(rest.left(bar));
}

QString appDataBlock(const QString& data, const QString& key)
{
    return GetDataKey(data, key);
}

QString appDataValue(const QString& dataBlock, const QString& name)
{
    return GetFromDataVar(dataBlock, name);
}

QString announcedVersion(const QString& data)
{
    return TrimLowAscii(appDataBlock(data, QStringLiteral("version")));
}

// Built from the domain and support-address constants above, so the box names both.
QString serverNotRespondingText()
{
    return QStringLiteral("It appears our ") + kMakerDomain +
           QStringLiteral(" software management server is not responding. Try again in a few minutes. "
                          "For more assistance, please contact support at: ") +
           kSupportEmail;
}

RemoteDataResult ReadRemoteSoftwareData()
{
    SoftwareData = MakerServer::fetchText(MakerServer::softwareDataAddress());
    // Cleared first, so no application data from an earlier read outlives a failure in this one.
    appData.clear();
    // A software-data file that names no application data (an error, a refusal, a verification or
    // empty page) is no file: nothing of it is kept, and the server is asked nothing further.
    if (!SoftwareData.contains(QLatin1String("app-data-url:")) ||
        softwareDataValue(SoftwareData, QStringLiteral("app-data-url:")).isEmpty()) {
        // All three values are reset together, so no part of a failed read is later taken for
        // data.
        SoftwareData = appData = QStringLiteral("ERROR");
        appDataURL.clear();
        SoftwareVersionDataURL.clear();
        return RemoteDataResult::StopProgram;
    }
    appDataURL = softwareDataValue(SoftwareData, QStringLiteral("app-data-url:"));
    SoftwareVersionDataURL = softwareDataValue(SoftwareData, QStringLiteral("app-version-url:"));
    // appID is appended unencoded as the aid parameter.
    appData = MakerServer::fetchText(appDataURL + QStringLiteral("?aid=") + appID);
    // An answer without the data block (a refusal, a verification or empty page) is no
    // application data: its empty addresses and version would be taken for real ones.
    if (appDataBlock(appData, QStringLiteral("data")).isEmpty())
        appData = QStringLiteral("ERROR");
    // The only way to Ready is a non-empty "data" block; ReadAppDataValues reads that block again.
    return appData == QLatin1String("ERROR") ? RemoteDataResult::StopProgram : RemoteDataResult::Ready;
}

void ReadAppDataValues()
{
    const QString data = appDataBlock(appData, QStringLiteral("data"));
    // Each name is paired with the global it fills, so adding a value takes one line here plus its
    // declaration in the header.
    const struct {
        const char* name;
        QString* target;
    } kValues[] = {
        {"main_url", &MainURL},
        {"help_url", &HelpURL},
        {"download_url", &DownloadURL},
        {"resources_url", &ResourcesURL},
        {"login_url", &LoginURL},
        {"facebook_page_url", &FacebookPageURL},
        {"free_proxy_checker_url", &FreeProxyCheckerURL},
        {"proxy_resources_url", &ProxyResourcesURL},
        {"force_update_version", &forceUpdateVersion},
        {"aff_url", &affURL},
        {"help_url_shopify", &HelpShopifyURL},
        {"support_url", &SupportURL},
        {"download_file_pc", &PCDownloadFile},
        {"download_file_mac", &MacDownloadFile},
    };
    // Every target is assigned, even from an absent name, so no value from an earlier call
    // lingers.
    for (const auto& v : kValues)
        *v.target = appDataValue(data, QString::fromLatin1(v.name));
}
