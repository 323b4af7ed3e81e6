#include "support/BrowserDriving.h"
#include "support/TestRunControl.h"

#include "platform/core/WaitUnit.h"
#include "platform/gui/WebBrowser.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

bool waitForBrowser(const std::function<bool()>& done, int timeoutMs)
{
    return WaitUnit::waitUntil(done, timeoutMs, {}, 5);
}

namespace {

// Where the element's centre is, once the page paints and its layout holds still; the page also
// starts recording clicks on the element under the given token.
QString settledCentre(WebBrowser& browser, const QString& id, const QString& token)
{
    const QString install =
        QStringLiteral("(function(){var e=document.getElementById('%1');if(!e)return '';"
                       "if(!window.__pelorinFrames){window.__pelorinFrames=1;"
                       "(function tick(){window.__pelorinFrames++;requestAnimationFrame(tick);})();}"
                       "window.__pelorinClicks=window.__pelorinClicks||{};"
                       "if(!('%2' in window.__pelorinClicks)){window.__pelorinClicks['%2']=0;"
                       "document.addEventListener('click',function(ev){"
                       "if(e.contains(ev.target))window.__pelorinClicks['%2']=1;},true);}"
                       "e.scrollIntoView({block:'center',inline:'center'});"
                       "var r=e.getBoundingClientRect();"
                       "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2)+','+"
                       "window.__pelorinFrames;})()")
            .arg(id, token);
    QString last;
    QString lastFrame;
    QString at;
    waitForBrowser([&] {
        const QStringList read = browser.executeJavaScriptSync(install).text.split(QLatin1Char(','));
        if (read.size() != 3)
            return false;
        const QString centre = read[0] + QLatin1Char(',') + read[1];
        // The same place over two painted frames: the layout has settled.
        const bool settled = centre == last && read[2] != lastFrame && !lastFrame.isEmpty();
        if (last != centre)
            lastFrame = read[2];
        last = centre;
        if (settled)
            at = centre;
        return settled;
    });
    // A page that paints no frames (hidden) still gets its click at the last place read.
    return at.isEmpty() ? last : at;
}

// "yes" once the element saw the click, "gone" when the page it was in has been left.
QString clickWitness(WebBrowser& browser, const QString& token)
{
    return browser
        .executeJavaScriptSync(QStringLiteral("(function(){var c=window.__pelorinClicks;"
                                              "if(!c||!('%1' in c))return 'gone';"
                                              "return c['%1']?'yes':'no';})()")
                                   .arg(token))
        .text;
}

} // namespace

void clickElement(WebBrowser& browser, const QString& id)
{
    if (!browser.isVisible()) {
        browser.resize(800, 600);
        browser.show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.window()));
    static int clicks = 0;
    const QString token = QStringLiteral("c%1").arg(++clicks);
    // A web view drops input that reaches it before it is ready for it, and nothing tells the
    // sender; the page itself witnesses the click, and a click it did not see is sent again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString at = settledCentre(browser, id, token);
        if (attempt > 0 && clickWitness(browser, token) != QLatin1String("no"))
            return; // the earlier click arrived late
        ASSERT_FALSE(at.isEmpty()) << "no element " << id.toStdString();
        const QStringList xy = at.split(QLatin1Char(','));
        ASSERT_EQ(xy.size(), 2) << at.toStdString();
        QWidget* target = browser.view()->focusProxy();
        ASSERT_NE(target, nullptr);
        const QPoint point(xy[0].toInt(), xy[1].toInt());
        QTest::mouseMove(target, point);
        WaitUnit::waitMs(50);
        QTest::mousePress(target, Qt::LeftButton, {}, point);
        WaitUnit::waitMs(20);
        QTest::mouseRelease(target, Qt::LeftButton, {}, point);
        QString seen;
        if (waitForBrowser(
                [&] {
                    seen = clickWitness(browser, token);
                    return seen == QLatin1String("yes") || seen == QLatin1String("gone");
                },
                5000))
            return;
    }
    ADD_FAILURE() << "the page never saw a click on " << id.toStdString();
}

void whenShown(QWidget& window, std::function<void()> action)
{
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, w = QPointer<QWidget>(&window), action] {
        if (!w || !w->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (QTest::qWaitForWindowExposed(w))
            action();
    });
    poll->start(10);
}

struct ShowCounter::Impl : QObject {
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

ShowCounter::ShowCounter(QWidget& window) : m_impl(new Impl)
{
    window.installEventFilter(m_impl);
}

ShowCounter::~ShowCounter()
{
    delete m_impl;
}

int ShowCounter::count() const
{
    return m_impl->shows;
}

void HungTestWatchdog::arm(int timeoutMs, Close close)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [close] {
        ADD_FAILURE() << "watchdog: the test hung";
        testRunControl().requestStop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (close == Close::AllWindows || w->isModal())
                w->close();
    });
    m_timer.start(timeoutMs);
}

HungTestWatchdog::~HungTestWatchdog()
{
    m_timer.stop();
}
