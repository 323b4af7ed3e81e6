#pragma once

#include <QString>
#include <QTimer>

#include <functional>

class QWidget;
class WebBrowser;

// Driving the program's browser windows from a test.

// How long a browser or window test may run before it counts as hung: far beyond what a loaded
// machine needs, and still below ctest's time-out, so a hang fails with its watchdog's report.
constexpr int kHungTestMs = 240000;

// Waits in a nested event loop with short turns (QTest::qWaitFor sleeps between its turns and
// starves the web engine, which works on this thread). Generous by default: the engine's first
// start in a test program is slow.
bool waitForBrowser(const std::function<bool()>& done, int timeoutMs = 120000);

// Clicks the element with this id in the page with the mouse, as a user would.
void clickElement(WebBrowser& browser, const QString& id);

// Runs action once, as soon as the window is shown and exposed: from a timer, so it also runs
// inside the window's modal loop.
void whenShown(QWidget& window, std::function<void()> action);

// Counts how often a window is shown.
class ShowCounter {
public:
    explicit ShowCounter(QWidget& window);
    ~ShowCounter();
    int count() const;

private:
    struct Impl;
    Impl* m_impl;
};

// Ends a browser test that hangs (a hand-over nobody ends would hold it for ever): once armed, on
// time-out it fails the test, asks the run to stop (testRunControl) and closes the windows, or only the
// modal ones. Disarmed when destroyed.
class HungTestWatchdog {
public:
    enum class Close { AllWindows, ModalWindows };
    void arm(int timeoutMs, Close close = Close::AllWindows);
    ~HungTestWatchdog();

private:
    QTimer m_timer;
};
