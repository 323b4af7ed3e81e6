/*
 * Builds a tool-style notice dialog. A white, bordered panel holds a rich-text label for the
 * message, two hidden plain-text memos filled with advice texts, and a Close button. The label
 * does not open links itself: linkActivated goes to MessageTextAnchorClick, which hands the
 * address to ShowWebpage. Every show centres the dialog through FormShow before the base class
 * handles the event. MyMessageForm is a global pointer that this file only sets to null.
 */
#include "ui/messages/MyMessageFrm.h"

#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormPlacement.h"
#include "ui/shell/ShellPictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMyMessageForm* MyMessageForm = nullptr;

namespace {
// The maker's page that recommends a VPN service.
const QString kVpnPage = QStringLiteral("https://www.tessary.com/vpn-recommendation");

// Rich text with a link; %1 is filled with kVpnPage.
QString tooManyRequestsAdvice()
{
    return QStringLiteral(
               "<b>Too many requests</b><br>AliExpress refuses further requests for 10 minutes after it has "
               "received too many requests in a short time. Please choose 1 or 2 download threads.<br><br>"
               "We recommend using a VPN service: <a href=\"%1\">see our recommendation</a>.")
        .arg(kVpnPage);
}

// Same pattern as the advice above, for more than two download threads.
QString vpnAdvice()
{
    return QStringLiteral(
               "<b>More than 2 download threads</b><br>With more than 2 download threads AliExpress may "
               "refuse further requests for a while, so we recommend using a VPN service: "
               "<a href=\"%1\">see our recommendation</a>.")
        .arg(kVpnPage);
}
} // namespace

// Qt::Tool makes it a tool window over its parent.
TMyMessageForm::TMyMessageForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("MyMessageForm"));
    setWindowTitle(QStringLiteral("Important"));
    resize(687, 325);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("MessagePanel"));
    // The rule is keyed to the panel's object name, so the label, memos and button do not take on
    // the white background and border. The border colour is the shell's accent.
    panel->setStyleSheet(QStringLiteral("#MessagePanel { background: white; border: 3px solid %1; }")
                             .arg(ShellPictures::accent().name()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    MessageText = new QLabel(panel);
    MessageText->setObjectName(QStringLiteral("MessageText"));
    MessageText->setTextFormat(Qt::RichText);
    MessageText->setWordWrap(true);
    MessageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With external links off, a click only emits linkActivated, which the constructor connects to
    // MessageTextAnchorClick.
    MessageText->setOpenExternalLinks(false);
    MessageText->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QFont big = MessageText->font();
    big.setPointSize(15);
    MessageText->setFont(big);

    Memo1 = new QPlainTextEdit(tooManyRequestsAdvice(), panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo2 = new QPlainTextEdit(vpnAdvice(), panel);
    Memo2->setObjectName(QStringLiteral("Memo2"));

    CloseBtn = new QPushButton(QStringLiteral("Close"), panel);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);
    // Stretch factor 1 gives the message label all the spare height.
    column->addWidget(MessageText, 1);
    column->addWidget(Memo1);
    column->addWidget(Memo2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    column->addLayout(buttons);

    connect(MessageText, &QLabel::linkActivated, this, &TMyMessageForm::MessageTextAnchorClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TMyMessageForm::CloseBtnClick);
    // Called last because it hides memos that must already exist.
    FormCreate();
}

void TMyMessageForm::FormCreate()
{
    Memo1->hide();
    Memo2->hide();
}

void TMyMessageForm::showEvent(QShowEvent* event)
{
    // Centres on every show, before the base class handles the event.
    FormShow();
    QDialog::showEvent(event);
}

void TMyMessageForm::FormShow()
{
    ShowFormCenter(this);
}

void TMyMessageForm::MessageTextAnchorClick(const QString& Anchor)
{
    ShowWebpage(Anchor);
}

void TMyMessageForm::CloseBtnClick()
{
    close();
}
