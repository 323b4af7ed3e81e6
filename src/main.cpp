/*
 * Starts the program: sets up the application, dialog provider, name, version and Fusion style,
 * then runs StartProgram. It either ends at once or runs the event loop until the main window is
 * closed for good, and destroys the app windows on both paths.
 */
#include "platform/gui/QtDialogProvider.h"
#include "ui/main/AppWindows.h"
#include "ui/main/MainFrm.h"
#include "ui/main/PelorinApplication.h"

#include <QStyleFactory>

int main(int argc, char** argv)
{
    // Qt requires this attribute to be set before the application object is built.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PelorinApplication app(argc, argv);
    QtDialogProvider dialogs;
    DialogProvider::setProgramProvider(&dialogs);
    QApplication::setApplicationName(QStringLiteral("Pelorin"));
    QApplication::setApplicationVersion(QStringLiteral(PELORIN_VERSION));
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    // Hidden windows live on; the program ends with the main window.
    QApplication::setQuitOnLastWindowClosed(false);

    if (StartProgram() == StartResult::Ended) {
        DestroyAppWindows();
        return 0;
    }
    // The queued connection makes quit run from the event loop after closedForGood's other
    // handlers have returned.
    QObject::connect(MainForm, &TMainForm::closedForGood, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const int rc = app.exec();
    DestroyAppWindows();
    return rc;
}
