#pragma once

#include <QThread>

#include <functional>
#include <memory>

// Runs work on a thread of its own and waits for its end: code meant for a worker, tried on one.
inline void runOnOtherThread(const std::function<void()>& work)
{
    const std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    thread->wait();
}
