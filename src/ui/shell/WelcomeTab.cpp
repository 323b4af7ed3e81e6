/*
 * Builds the welcome tab's content inside a page owned by the main window: a clickable banner
 * label above a scrollable rich-text label. Both are inserted at the top of the page's existing
 * vertical layout, or of a new one. LoadWelcomeContent takes the application data text, picks the
 * banner description and the welcome HTML out of it, downloads the banner image synchronously, and
 * shows or hides the welcome tab depending on whether there is any HTML. A left-click on the
 * banner, caught by the event filter, opens WelcomeImageLink, and links in the text open through
 * ShowWebpage.
 */
#include "ui/shell/WelcomeTab.h"

#include "maker/RemoteData.h"
#include "maker/WelcomeContent.h"
#include "ui/common/DesktopHelpers.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

WelcomeTabView::WelcomeTabView(QTabWidget* mainTabControl, QWidget* welcomeTabItem,
                               QTabWidget* keywordSearchTab, QObject* parent)
    : QObject(parent), MainTabControl(mainTabControl), WelcomeTabItem(welcomeTabItem),
      KeywordSearchTab(keywordSearchTab)
{
    WelcomeImage = new QLabel(WelcomeTabItem);
    WelcomeImage->setObjectName(QStringLiteral("WelcomeImage"));
    // The designed height is only the starting value; banner data with a positive height replaces
    // it.
    WelcomeImage->setFixedHeight(kDesignedBannerHeight);
    WelcomeImage->setAlignment(Qt::AlignCenter);
    WelcomeImage->setCursor(Qt::PointingHandCursor);
    WelcomeImage->installEventFilter(this);

    // Created without a parent; QScrollArea::setWidget below takes ownership of it.
    WelcomeText = new QLabel;
    WelcomeText->setObjectName(QStringLiteral("WelcomeText"));
    WelcomeText->setTextFormat(Qt::RichText);
    WelcomeText->setWordWrap(true);
    WelcomeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WelcomeText->setMargin(12);
    // The anchor handler opens the address once; the label opens nothing itself.
    WelcomeText->setOpenExternalLinks(false);
    WelcomeText->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard |
                                         Qt::TextSelectableByMouse);
    connect(WelcomeText, &QLabel::linkActivated, this, &WelcomeTabView::WelcomeTextAnchorClick);

    auto* scroll = new QScrollArea(WelcomeTabItem);
    scroll->setObjectName(QStringLiteral("WelcomeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(WelcomeText);

    // The page may already have a vertical layout with other widgets; the banner and text are then
    // placed above them.
    auto* column = qobject_cast<QVBoxLayout*>(WelcomeTabItem->layout());
    if (!column) {
        column = new QVBoxLayout(WelcomeTabItem);
        column->setContentsMargins(0, 0, 0, 0);
    }
    column->insertWidget(0, WelcomeImage);
    // Stretch 1 lets the scrolled text take all the height the banner leaves.
    column->insertWidget(1, scroll, 1);
}

void WelcomeTabView::LoadWelcomeContent(const QString& data)
{
    // Resets the Product Search sub-tabs to their first page every time the content is loaded.
    if (KeywordSearchTab && KeywordSearchTab->count() > 0)
        KeywordSearchTab->setCurrentIndex(0);
    // Hidden first, so the banner shows only if loadBanner succeeds on this load.
    WelcomeImage->hide();

    // The banner description is the "banner_data" value inside the "data" block.
    loadBanner(appDataValue(appDataBlock(data, QStringLiteral("data")), QStringLiteral("banner_data")));

    const QString welcome = appDataBlock(data, QStringLiteral("welcome_html"));
    const int welcomeIndex = MainTabControl->indexOf(WelcomeTabItem);
    if (welcome.isEmpty()) {
        MainTabControl->setTabVisible(welcomeIndex, false);
        // With the welcome tab hidden, the tab at index 1 is selected instead.
        MainTabControl->setCurrentIndex(1);
    } else {
        WelcomeText->setText(welcome);
        MainTabControl->setTabVisible(welcomeIndex, true);
        MainTabControl->setCurrentIndex(0);
    }
}

void WelcomeTabView::loadBanner(const QString& bannerData)
{
    // Cleared first, so a missing or failed banner leaves clicks on the image doing nothing.
    WelcomeImageLink.clear();
    const auto banner = parseBannerData(bannerData);
    if (!banner)
        return;
    // Downloaded synchronously on the calling thread; a null image means the fetch or the decoding
    // failed.
    const QImage image = fetchBannerImage(banner->imageAddress);
    if (image.isNull())
        return; // the banner is a nicety: without it the tab shows the text alone
    WelcomeImage->setPixmap(QPixmap::fromImage(image));
    WelcomeImage->show();
    WelcomeImageLink = banner->link;
    // Only a given, positive height replaces the label's current height.
    if (banner->height && *banner->height > 0)
        WelcomeImage->setFixedHeight(*banner->height);
    WelcomeImage->update();
}

void WelcomeTabView::WelcomeImageClick()
{
    if (!WelcomeImageLink.isEmpty())
        ShowWebpage(WelcomeImageLink);
}

void WelcomeTabView::WelcomeTextAnchorClick(const QString& AAnchor)
{
    ShowWebpage(AAnchor);
}

bool WelcomeTabView::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts as a click, and it is consumed; other buttons and events
    // pass on to the base filter.
    if (watched == WelcomeImage && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        WelcomeImageClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
