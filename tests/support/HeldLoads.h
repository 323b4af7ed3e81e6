#pragma once

#include "ui/main/TabLoads.h"

#include <QSemaphore>

// Holds the tab loads' workers until released (at the latest when it goes).
struct HeldLoads {
    HeldLoads()
    {
        TabLoads::setWorkerGate([this] { gate.acquire(); });
    }
    ~HeldLoads()
    {
        gate.release(100);
        TabLoads::setWorkerGate({});
    }
    HeldLoads(const HeldLoads&) = delete;
    HeldLoads& operator=(const HeldLoads&) = delete;

    QSemaphore gate;
};
