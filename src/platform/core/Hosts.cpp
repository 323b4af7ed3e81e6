/*
 * Keeps one process-wide table of base addresses, one per Key, filled from kDefaults and changed
 * entry by entry by set and load. value and hostOf read the table, while defaultValue and name
 * read kDefaults only. Both arrays are indexed by the enum's order.
 */
#include "platform/core/Hosts.h"

#include "platform/core/IniFile.h"

#include <QUrl>

#include <array>

namespace {
struct HostDef {
    const char* name;
    const char* base;
};

// The entries must stand in the order of Hosts::Key, since table(), name() and defaultValue()
// index this array by the key's number. An empty base is kept as an empty string.
constexpr std::array<HostDef, Hosts::KeyCount> kDefaults{{
    {"desktop", "https://www.aliexpress.com"},
    {"mobile", "https://m.aliexpress.com"},
    {"mobilebestseller", "https://m.aliexpress.us"},
    {"h5", "https://h5.aliexpress.com"},
    {"suggest", "https://connectkeyword.aliexpress.com"},
    {"feedback", "https://feedback.aliexpress.com"},
    {"login", "https://login.aliexpress.com"},
    {"freight", "https://freight.aliexpress.com"},
    {"shoprender", "https://shoprenderview.aliexpress.com"},
    {"video", "https://cloud.video.taobao.com"},
    {"productcontent", "https://aeproductsourcesite.alicdn.com"},
    {"pictures", "https://ae-pic-a1.aliexpress-media.com"},
    {"alibaba", "https://www.alibaba.com"},
    {"searchengine", "https://www.bing.com"},
    {"maker", ""},
    {"google", "https://www.google.com"},
    {"bing", "https://www.bing.com"},
    {"amazon", "https://www.amazon.com"},
    {"ebay", "https://www.ebay.com"},
    {"wish", "https://www.wish.com"},
    {"pricehistory", "https://www.aliprice.com"},
    {"keywordplanner", "https://adwords.google.com"},
}};

std::array<QString, Hosts::KeyCount>& table()
{
    // A function-local static, so the lambda runs once, on the first call, and fills every entry
    // from kDefaults.
    static std::array<QString, Hosts::KeyCount> values = [] {
        std::array<QString, Hosts::KeyCount> v;
        for (int i = 0; i < Hosts::KeyCount; ++i)
            v[i] = QString::fromLatin1(kDefaults[i].base);
        return v;
    }();
    return values;
}

QString normalise(QString base)
{
    base = base.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}
} // namespace

QString Hosts::value(Key key)
{
    return table()[key];
}

QString Hosts::defaultValue(Key key)
{
    return QString::fromLatin1(kDefaults[key].base);
}

void Hosts::set(Key key, const QString& base)
{
    table()[key] = normalise(base);
}

QString Hosts::domain()
{
    return QStringLiteral("aliexpress.com");
}

QString Hosts::name(Key key)
{
    return QString::fromLatin1(kDefaults[key].name);
}

void Hosts::resetDefaults()
{
    for (int i = 0; i < KeyCount; ++i)
        table()[i] = QString::fromLatin1(kDefaults[i].base);
}

void Hosts::load(const IniFile& ini)
{
    // Resetting first means that a key absent from the section falls back to its default instead
    // of keeping an earlier set(). A key present with an empty value sets an empty base.
    resetDefaults();
    for (int i = 0; i < KeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        if (ini.valueExists(QStringLiteral("HOSTS"), name(key)))
            set(key, ini.readString(QStringLiteral("HOSTS"), name(key)));
    }
}

QString Hosts::hostOf(Key key)
{
    const QUrl url(value(key));
    QString host = url.host();
    const int port = url.port(-1);
    if (port > 0 && !((url.scheme() == QLatin1String("https") && port == 443) ||
                      (url.scheme() == QLatin1String("http") && port == 80)))
        host += QLatin1Char(':') + QString::number(port);
    return host;
}
