#pragma once

#include <QApplication>

#include <functional>

// The application object. An error that escapes an event handler is caught here, at the edge of
// the event loop, and shown in a warning box; the program goes on.
class PelorinApplication : public QApplication {
    Q_OBJECT
public:
    PelorinApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs deliver; an escaping error is shown as a warning and false is returned.
    static bool deliverGuarded(const std::function<bool()>& deliver);
    // The text shown for an escaping error.
    static QString errorText(const std::exception* error);
};
