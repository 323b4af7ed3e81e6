#pragma once

#include <QString>

// What a freight answer offers: the free option and the ePacket option. Empty values are
// "not-given" once read.
struct FreightOptions {
    QString freeProvider; // the free option's company
    QString freeDelivery; // its mean delivery days
    QString epacket = QStringLiteral("NO");
    QString epacketRate;
    QString epacketDelivery;
};
