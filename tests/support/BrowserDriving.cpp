#include "support/BrowserDriving.h"

#include "base/Globals.h"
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

void clickElement(WebBrowser& browser, const QString& id)
{
    if (!browser.isVisible()) {
        browser.resize(800, 600);
        browser.show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.window()));
    const QString script =
        QStringLiteral("(function(){var e=document.getElementById('%1');if(!e)return '';"
                       "e.scrollIntoView({block:'center',inline:'center'});"
                       "var r=e.getBoundingClientRect();"
                       "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()")
            .arg(id);
    QString at;
    ASSERT_TRUE(waitForBrowser([&] {
        at = browser.executeJavaScriptSync(script).text;
        return !at.isEmpty();
    })) << "no element "
        << id.toStdString();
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
        myabort = 1;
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
