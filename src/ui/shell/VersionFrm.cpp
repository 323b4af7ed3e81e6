/*
 * Dialog that shows the installed and available versions and offers one link that opens the
 * version page, marks the program to end and closes the window; the Close button only closes it.
 * The version labels are refilled from SOFTVERSION and SOFTCHECKEDVERSION on every show, together
 * with centring, through showEvent and FormShow. Callers read programMustEnd after the window
 * closes to decide whether to quit.
 */
#include "ui/shell/VersionFrm.h"

#include "base/settings/Globals.h"
#include "maker/RemoteData.h"
#include "maker/VersionCheck.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TVersionForm* VersionForm = nullptr;

TVersionForm::TVersionForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VersionForm"));
    setWindowTitle(QStringLiteral("Software Version"));
    setFixedSize(443, 290);

    TitleLabel = new QLabel(QStringLiteral("New Software Version Available"), this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont title = TitleLabel->font();
    title.setBold(true);
    // Four points above the default size, so the title stands out without a style sheet.
    title.setPointSize(title.pointSize() + 4);
    TitleLabel->setFont(title);
    InfoLabel =
        new QLabel(QStringLiteral("There is a new version update available for download. Click the link "
                                  "below to learn how to download and install the latest version."),
                   this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    InstalledLabel = new QLabel(this);
    InstalledLabel->setObjectName(QStringLiteral("InstalledLabel"));
    AvailableLabel = new QLabel(this);
    AvailableLabel->setObjectName(QStringLiteral("AvailableLabel"));
    // The anchor is "#" and external opening is off, so a click only emits linkActivated, and the
    // handler opens versionPageUrl itself.
    LinkLabel = new QLabel(
        QStringLiteral("<a href=\"#\">Click Here to Close Software and go to the Download Page</a>"), this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    LinkLabel->setTextFormat(Qt::RichText);
    LinkLabel->setOpenExternalLinks(false);
    LinkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(TitleLabel);
    column->addWidget(InfoLabel);
    column->addWidget(InstalledLabel);
    column->addWidget(AvailableLabel);
    column->addWidget(LinkLabel);
    // The stretch takes the fixed height's spare space, keeping the Close button at the bottom
    // right.
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    column->addLayout(buttons);

    // The lambda drops the anchor text, since the "#" anchor carries no address.
    connect(LinkLabel, &QLabel::linkActivated, this, [this] { LinkLabelClick(); });
    connect(Button1, &QPushButton::clicked, this, &TVersionForm::Button1Click);
}

// FormShow runs before the base show, so the labels and position are set before the window first
// paints.
void TVersionForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TVersionForm::FormShow()
{
    ShowFormCenter(this);
    InstalledLabel->setText(QStringLiteral("Installed Version: ") + SOFTVERSION);
    AvailableLabel->setText(QStringLiteral("Available Version: ") + SOFTCHECKEDVERSION);
}

void TVersionForm::LinkLabelClick()
{
    ShowWebpage(versionPageUrl());
    // Set before close(), so a caller that checks programMustEnd once the window has closed sees
    // it.
    m_programMustEnd = true;
    close();
}

void TVersionForm::Button1Click()
{
    close();
}
