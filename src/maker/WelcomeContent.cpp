/*
 * Splits a banner value of the form "image address|link|height" at its first two bars, and
 * downloads the banner picture through the maker's server fetch. The two functions are called
 * separately.
 */
#include "maker/WelcomeContent.h"

#include "maker/MakerServer.h"

std::optional<WelcomeBanner> parseBannerData(const QString& bannerData)
{
    if (bannerData.isEmpty())
        return std::nullopt;
    WelcomeBanner banner;
    const qsizetype first = bannerData.indexOf(QLatin1Char('|'));
    if (first < 0) {
        banner.imageAddress = bannerData;
        return banner;
    }
    banner.imageAddress = bannerData.left(first);
    const qsizetype second = bannerData.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0) {
        banner.link = bannerData.mid(first + 1);
        return banner;
    }
    banner.link = bannerData.mid(first + 1, second - first - 1);
    bool ok = false;
    // Everything after the second bar must read as one decimal number, so "120|x" fails and leaves
    // the height unset.
    const int height = bannerData.mid(second + 1).toInt(&ok, 10);
    if (ok)
        banner.height = height;
    return banner;
}

QImage fetchBannerImage(const QString& imageAddress)
{
    bool ok = false;
    const QByteArray bytes = MakerServer::fetchBytes(imageAddress, &ok);
    if (!ok)
        return {};
    QImage image;
    // A download that succeeds but cannot be decoded leaves the image null, the same result as a
    // failed fetch.
    image.loadFromData(bytes);
    return image;
}
