#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The welcome banner of the application data: "image address|link|height".
struct WelcomeBanner {
    QString imageAddress;
    QString link;
    std::optional<int> height; // when the third part reads as a decimal integer
};

// nullopt when the value is empty.
std::optional<WelcomeBanner> parseBannerData(const QString& bannerData);

// Downloads and decodes the banner picture; a null image on any failure.
QImage fetchBannerImage(const QString& imageAddress);
