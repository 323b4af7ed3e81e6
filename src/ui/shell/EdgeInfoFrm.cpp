/*
 * Builds the tool window that asks the user to install a browser engine, with two rich-text links
 * and a Close button. Each link ignores its own href, opens a fixed address from helpVideoPage or
 * edgeDownloadPage, and then quits the whole application. Close only closes the window. FormCreate
 * sizes the window and centers it on the primary screen at construction.
 */
#include "ui/shell/EdgeInfoFrm.h"

#include "ui/common/DesktopHelpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TEdgeInfoForm* EdgeInfoForm = nullptr;

namespace {
const QString kSupportAddress = QStringLiteral("https://www.tessary.com/support");

QLabel* makeText(QWidget* parent, const char* name, const QString& html)
{
    auto* label = new QLabel(html, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // External opening is off because the handlers ignore the "#" href and open their own
    // addresses.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}
} // namespace

QString TEdgeInfoForm::helpVideoPage()
{
    return QStringLiteral("https://www.tessary.com/help/edge-installation");
}

QString TEdgeInfoForm::edgeDownloadPage()
{
    return QStringLiteral("https://www.microsoftedgeinsider.com/download");
}

TEdgeInfoForm::TEdgeInfoForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("EdgeInfoForm"));
    setWindowTitle(QStringLiteral("Microsoft Edge Browser Installation"));

    TitleLabel = makeText(this, "TitleLabel", QStringLiteral("<h2>Microsoft Edge Browser Installation</h2>"));
    InfoLabel = makeText(
        this, "InfoLabel",
        QStringLiteral("Please install the beta version of the Microsoft Edge browser engine. It needs to be "
                       "installed only once; you do not have to use the Edge browser itself.<br><br>"
                       "Watch the help video below to see how to install it, or go straight to the "
                       "download page of Microsoft Edge."));
    LinkLabel =
        makeText(this, "LinkLabel", QStringLiteral("<a href=\"#\">Watch the installation help video</a>"));
    TMSFMXHTMLText1 = makeText(this, "TMSFMXHTMLText1",
                               QStringLiteral("<a href=\"#\">Download the Microsoft Edge beta version</a>"));
    SupportLabel =
        makeText(this, "SupportLabel",
                 QStringLiteral("Need help? Contact our support: %1").arg(kSupportAddress.toHtmlEscaped()));
    // This replaces the link flags set by makeText, so the label's text can be selected for
    // copying but nothing in it is clickable.
    SupportLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(TitleLabel);
    column->addWidget(InfoLabel);
    column->addSpacing(12);
    column->addWidget(LinkLabel);
    column->addWidget(TMSFMXHTMLText1);
    column->addSpacing(12);
    column->addWidget(SupportLabel);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    buttons->addStretch();
    column->addLayout(buttons);

    connect(LinkLabel, &QLabel::linkActivated, this, &TEdgeInfoForm::LinkLabelClick);
    connect(TMSFMXHTMLText1, &QLabel::linkActivated, this, &TEdgeInfoForm::TMSFMXHTMLText1Click);
    connect(CloseBtn, &QPushButton::clicked, this, &TEdgeInfoForm::CloseBtnClick);
    // Resizes before centering, so rect() already has the 480 by 530 size when the window's center
    // is placed on the screen's.
    FormCreate();
}

void TEdgeInfoForm::FormCreate()
{
    resize(480, 530);
    // Without a primary screen the window keeps its default position; availableGeometry leaves out
    // the areas the desktop reserves, such as taskbars.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TEdgeInfoForm::LinkLabelClick()
{
    ShowWebpage(helpVideoPage());
    // quit() ends the event loop, so the program exits right after the page is asked to open,
    // whether or not the page opened.
    QCoreApplication::quit();
}

void TEdgeInfoForm::TMSFMXHTMLText1Click()
{
    ShowWebpage(edgeDownloadPage());
    // Ends the program in the same way as the help video link.
    QCoreApplication::quit();
}

void TEdgeInfoForm::CloseBtnClick()
{
    // Closing this window leaves the application running.
    close();
}
