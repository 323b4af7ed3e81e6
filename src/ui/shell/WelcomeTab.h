#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QTabWidget;
class QWidget;

// The welcome tab's banner and text, and how they are filled from the application data. The main
// window owns one and passes it its tab control, its welcome tab and the Product Search sub-tabs.
class WelcomeTabView : public QObject {
    Q_OBJECT
public:
    WelcomeTabView(QTabWidget* mainTabControl, QWidget* welcomeTabItem, QTabWidget* keywordSearchTab,
                   QObject* parent = nullptr);

    QTabWidget* MainTabControl = nullptr;
    QWidget* WelcomeTabItem = nullptr;
    QTabWidget* KeywordSearchTab = nullptr;
    QLabel* WelcomeImage = nullptr; // the banner; a click opens WelcomeImageLink
    QLabel* WelcomeText = nullptr;  // the welcome HTML; its links open in the browser

    static constexpr int kDesignedBannerHeight = 121;

    // Fills the tab from the application data: the banner (downloaded at once, a failure ignored) and
    // the welcome HTML; without welcome HTML the tab is hidden and the Keyword Generator tab shown.
    void LoadWelcomeContent(const QString& data);

    void WelcomeImageClick();
    void WelcomeTextAnchorClick(const QString& AAnchor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadBanner(const QString& bannerData);
};
