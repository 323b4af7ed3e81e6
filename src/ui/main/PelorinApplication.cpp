/*
 * Catches any exception that escapes event delivery and shows its text in a warning box, so the
 * program keeps running. notify sends every event through deliverGuarded.
 */
#include "ui/main/PelorinApplication.h"

#include "ui/common/DesktopHelpers.h"

#include <QtGlobal>

#include <exception>

PelorinApplication::PelorinApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PelorinApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

QString PelorinApplication::errorText(const std::exception* error)
{
    // A null error (from the catch-all) and a what() text that is only whitespace both end up with
    // the generic message.
    QString message = error ? QString::fromUtf8(error->what()).trimmed() : QString();
    if (message.isEmpty())
        message = QStringLiteral("An unexpected error occurred.");
    return message;
}

bool PelorinApplication::deliverGuarded(const std::function<bool()>& deliver)
{
    // A second error while the box for the first is open is only logged.
    static bool reporting = false;
    QString message;
    try {
        return deliver();
    } catch (const std::exception& e) {
        message = errorText(&e);
    } catch (...) {
        message = errorText(nullptr);
    }
    if (reporting) {
        qWarning("%s", qPrintable(message));
        return false;
    }
    reporting = true;
    try {
        ShowWarningMessage(message);
    } catch (...) {
        qWarning("%s", qPrintable(message));
    }
    // Cleared even when showing the box threw, so the next error gets a box again.
    reporting = false;
    // A caught error always reports the event as not handled.
    return false;
}
