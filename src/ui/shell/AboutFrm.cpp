/*
 * Builds the frameless about box: a white panel with an accent-colored border holding a drawn
 * title picture, title, version and credit labels, five link labels and two buttons. Every link
 * label carries its address as its anchor, so each click handler opens the anchor it receives. The
 * version text is filled in each time the box is shown. The Resources button opens whatever
 * address was set through setResourcesUrl.
 */
#include "ui/shell/AboutFrm.h"

#include "base/settings/Globals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FormPlacement.h"
#include "ui/shell/ShellPictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutForm* AboutForm = nullptr;

namespace {
// The maker's other products, the maker's site and the icon provider.
const char* const kProductLink1 = "https://www.tessary.com/seller-tools";
const char* const kProductLink2 = "https://www.tessary.com/research-tools";
const char* const kProductLink3 = "https://www.tessary.com/free-tools";
const char* const kMakerLink = "https://www.tessary.com";
const char* const kIconsLink = "https://icons8.com";

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* makeLink(QWidget* parent, const char* name, const QString& caption, const char* url)
{
    // The caption is HTML-escaped because the label shows rich text. The address goes in as the
    // href, which linkActivated passes back as the anchor string.
    const QString html =
        QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromLatin1(url), caption.toHtmlEscaped());
    QLabel* label = makeLabel(parent, name, html);
    label->setTextFormat(Qt::RichText);
    // The handler opens the address (once); the label itself opens nothing.
    label->setOpenExternalLinks(false);
    // Links can be activated by mouse or keyboard; without a selectable flag, the text itself
    // cannot be selected.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}
} // namespace

// There is no title bar, so the panel's border is the only frame; the Close button or Escape
// closes the box.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setFixedSize(338, 524);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("AboutPanel"));
    // The border color comes from ShellPictures::accent(), so the frame follows the accent color.
    panel->setStyleSheet(QStringLiteral("#AboutPanel { background: white; border: 5px solid %1; }")
                             .arg(ShellPictures::accent().name()));
    auto* outer = new QVBoxLayout(this);
    // No margins, so the panel fills the whole fixed 338 by 524 window.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    Image1 = makeLabel(panel, "Image1", QString());
    // The label gets its fixed size before titlePicture is called with Image1->size(), so the
    // picture is drawn at 305 by 281.
    Image1->setFixedSize(305, 281);
    Image1->setPixmap(
        ShellPictures::titlePicture(Image1->size(), QStringLiteral("AliExpress product research")));
    TitleLabel = makeLabel(panel, "TitleLabel", QStringLiteral("Software Title: Pelorin 2"));
    // Only the prefix; FormShow appends the version each time the box is shown.
    VersionLabel = makeLabel(panel, "VersionLabel", QStringLiteral("Version: "));
    CreditsLabel =
        makeLabel(panel, "CreditsLabel", QStringLiteral("Desgined and Developed by Tessary Software"));

    TMSFMXHTMLText2 = makeLink(panel, "TMSFMXHTMLText2", QStringLiteral("Seller Tools"), kProductLink1);
    TMSFMXHTMLText3 = makeLink(panel, "TMSFMXHTMLText3", QStringLiteral("Research Tools"), kProductLink2);
    TMSFMXHTMLText4 = makeLink(panel, "TMSFMXHTMLText4", QStringLiteral("Free Tools"), kProductLink3);
    TMSFMXHTMLText5 = makeLink(panel, "TMSFMXHTMLText5", QStringLiteral("Tessary Software"), kMakerLink);
    IconsLabel = makeLabel(panel, "IconsLabel", QStringLiteral("Icons licensed for comercial-use free at:"));
    IconsLabel->setWordWrap(true);
    TMSFMXHTMLText7 = makeLink(panel, "TMSFMXHTMLText7", QStringLiteral("Icons8"), kIconsLink);

    Button1 = new QPushButton(QStringLiteral("Resources"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Close"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Close is the default button, so Enter closes the box.
    Button2->setDefault(true);

    auto* links = new QVBoxLayout;
    links->setSpacing(2);
    for (QLabel* link : {TMSFMXHTMLText2, TMSFMXHTMLText3, TMSFMXHTMLText4, TMSFMXHTMLText5})
        links->addWidget(link);
    auto* icons = new QVBoxLayout;
    icons->setSpacing(2);
    icons->addWidget(IconsLabel);
    icons->addWidget(TMSFMXHTMLText7);
    icons->addStretch();
    auto* linkRow = new QHBoxLayout;
    linkRow->addLayout(links);
    // The icons column takes the spare width (stretch 1), while the links column keeps its natural
    // width.
    linkRow->addLayout(icons, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(Button2);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(11, 11, 11, 11);
    column->setSpacing(3);
    // The picture is centered horizontally; the other rows take the panel's width.
    column->addWidget(Image1, 0, Qt::AlignHCenter);
    column->addWidget(TitleLabel);
    column->addWidget(VersionLabel);
    column->addWidget(CreditsLabel);
    column->addLayout(linkRow);
    column->addStretch();
    column->addLayout(buttons);

    connect(TMSFMXHTMLText2, &QLabel::linkActivated, this, &TAboutForm::TMSFMXHTMLText2AnchorClick);
    connect(TMSFMXHTMLText3, &QLabel::linkActivated, this, &TAboutForm::TMSFMXHTMLText3AnchorClick);
    connect(TMSFMXHTMLText4, &QLabel::linkActivated, this, &TAboutForm::TMSFMXHTMLText4AnchorClick);
    connect(TMSFMXHTMLText5, &QLabel::linkActivated, this, &TAboutForm::TMSFMXHTMLText5AnchorClick);
    connect(TMSFMXHTMLText7, &QLabel::linkActivated, this, &TAboutForm::TMSFMXHTMLText7AnchorClick);
    connect(Button1, &QPushButton::clicked, this, &TAboutForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAboutForm::Button2Click);
}

void TAboutForm::showEvent(QShowEvent* event)
{
    // FormShow runs before the base showEvent, so the version and position are set before the
    // window appears.
    FormShow();
    QDialog::showEvent(event);
}

void TAboutForm::FormShow()
{
    VersionLabel->setText(QStringLiteral("Version: ") + SOFTVERSION);
    ShowFormCenter(this);
}

void TAboutForm::TMSFMXHTMLText2AnchorClick(const QString& Anchor)
{
    // Anchor is the href built by makeLink, so each of these handlers opens its own label's
    // address.
    ShowWebpage(Anchor);
}

void TAboutForm::TMSFMXHTMLText3AnchorClick(const QString& Anchor)
{
    ShowWebpage(Anchor);
}

void TAboutForm::TMSFMXHTMLText4AnchorClick(const QString& Anchor)
{
    ShowWebpage(Anchor);
}

void TAboutForm::TMSFMXHTMLText5AnchorClick(const QString& Anchor)
{
    ShowWebpage(Anchor);
}

void TAboutForm::TMSFMXHTMLText7AnchorClick(const QString& Anchor)
{
    ShowWebpage(Anchor);
}

void TAboutForm::Button1Click()
{
    // If setResourcesUrl was never called, the empty string is passed on to ShowWebpage as is.
    ShowWebpage(m_resourcesUrl);
}

void TAboutForm::Button2Click()
{
    // close() hides the dialog, which also ends a modal exec().
    close();
}
