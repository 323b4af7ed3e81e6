#include "app/MainFrm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorin"));
    QApplication::setApplicationVersion(QStringLiteral(PELORIN_VERSION));

    MainForm = new TMainForm;
    MainForm->show();
    const int rc = app.exec();
    delete MainForm;
    return rc;
}
