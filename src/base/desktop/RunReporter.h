#pragma once

#include <QString>

#include <functional>

// What a long run shows while it works: the window's status texts, progress bar, busy state and
// boxes. Every member may be left empty; it is then skipped.
struct RunReporter {
    std::function<void(const QString& text)> status; // StatusLabel2
    std::function<void(const QString& text)> hint;   // StatusLabel3: a detail or an estimate
    std::function<void(int maximum)> progressStart;  // the progress bar shown, at 0
    std::function<void(int value)> progress;
    std::function<void()> progressEnd;                // the progress bar hidden
    std::function<void(bool on)> busy;                // the run's controls off, Abort on; and back
    std::function<void(const QString& text)> info;    // an information box
    std::function<void(const QString& text)> warning; // a warning box
    std::function<void()> processEvents;              // lets the window repaint

    void setStatus(const QString& text) const { call(status, text); }
    void setHint(const QString& text) const { call(hint, text); }
    void startProgress(int maximum) const { call(progressStart, maximum); }
    void setProgress(int value) const { call(progress, value); }
    void finishProgress() const { call(progressEnd); }
    void setBusy(bool on) const { call(busy, on); }
    void showInfo(const QString& text) const { call(info, text); }
    void showWarning(const QString& text) const { call(warning, text); }
    void processPendingEvents() const { call(processEvents); }

private:
    template <typename F, typename... Args> static void call(const F& f, Args&&... args)
    {
        if (f)
            f(std::forward<Args>(args)...);
    }
};
