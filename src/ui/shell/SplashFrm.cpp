/*
 * Frameless, always-on-top loading window that shows the drawn title picture with "Loading..." and
 * has a version label and a small Close button in its top-right corner. The layout is fixed in
 * FormCreate, which runs from the constructor: the picture fills the whole 526 by 168 window, and
 * the window is centred on the primary screen. A double-click on the picture, caught by the event
 * filter, closes the window just as the button does.
 */
#include "ui/shell/SplashFrm.h"

#include "ui/shell/ShellPictures.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TSplashForm* SplashForm = nullptr;

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Pelorin Loading"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The label has no click signal of its own, so its double-clicks are taken through this
    // widget's eventFilter.
    Image1->installEventFilter(this);

    VersionLabel = new QLabel(this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VersionLabel->setStyleSheet(QStringLiteral("color: white;"));

    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    QFont small = CloseBtn->font();
    small.setPointSize(9);
    CloseBtn->setFont(small);
    connect(CloseBtn, &QPushButton::clicked, this, &TSplashForm::CloseBtnClick);

    FormCreate();
}

void TSplashForm::FormCreate()
{
    setFixedSize(526, 168);
    // Runs after setFixedSize, so rect() is already 526 by 168 and the picture is drawn at exactly
    // that size.
    Image1->setGeometry(rect());
    Image1->setPixmap(ShellPictures::titlePicture(size(), QStringLiteral("Loading...")));
    // Places the label 10 px from the right edge (x 316, y 8, 200 by 20), so its
    // geometry().bottom() is 27.
    VersionLabel->setGeometry(width() - 210, 8, 200, 20);
    CloseBtn->adjustSize();
    // adjustSize is called first so width() is the button's real width; the button sits 10 px from
    // the right edge at y 33, 6 px under the version label.
    CloseBtn->move(width() - 10 - CloseBtn->width(), VersionLabel->geometry().bottom() + 6);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TSplashForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        // Consumed, so the label does not also handle the double-click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSplashForm::Image1DblClick()
{
    close();
}

void TSplashForm::CloseBtnClick()
{
    close();
    // Lets the pending hide and repaint events run at once, so the window disappears even if the
    // caller keeps the event loop busy afterwards.
    QCoreApplication::processEvents();
}
