#include "ui/common/ScreenFit.h"

#include "ui/common/FormPlacement.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
const QString kRefitName = QStringLiteral("FrameRefit");

QSize frameOf(const QWidget* window)
{
    return window->frameGeometry().size() - window->size();
}

// Fits window and its frame as known now into available.
void fitFrame(QWidget* window, const QRect& available)
{
    // On a screen smaller than the minimum the window gets smaller too: one that sticks out of
    // the free area may have its title bar out of reach.
    const QSize room = available.size() - frameOf(window);
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
    // The new size may reach the frame only later: it is placed as if already no larger than the area.
    const QRect frame = window->frameGeometry();
    const QSize size = frame.size().boundedTo(available.size());
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - size.width()));
    const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - size.height()));
    if (QPoint(x, y) != frame.topLeft())
        window->move(x, y);
}

// Fits a window once more when the window manager has framed it: the frame is not known before.
// The manager tells the frame in its own time, not always with an event of the window after it,
// so the frame is also looked at on a short timer until the window is framed and on the area.
class FrameRefit : public QObject {
public:
    FrameRefit(QWidget* window, const QRect& available)
        : QObject(window), m_window(window), m_available(available)
    {
        setObjectName(kRefitName);
        window->windowHandle()->installEventFilter(this);
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
        m_timer.start();
    }

    void setAvailable(const QRect& available) { m_available = available; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize)
            QTimer::singleShot(0, this, [this] { check(); }); // not while the platform delivers it
        return false;
    }

private:
    void check()
    {
        // A window never framed (no manager) or never shown is let go after a while.
        if (++m_ticks > kMostTicks) {
            m_timer.stop();
            deleteLater();
            return;
        }
        if (!m_window->isVisible() || m_window->frameGeometry() == m_window->geometry())
            return;
        if (m_available.contains(m_window->frameGeometry())) {
            m_timer.stop();
            deleteLater();
            return;
        }
        // Again until it holds: a manager that maps the window late gives it its first size then,
        // over a fit asked for before.
        fitFrame(m_window, m_available);
    }

    static constexpr int kMostTicks = 600;
    QWidget* m_window;
    QRect m_available;
    QTimer m_timer;
    int m_ticks = 0;
};
} // namespace

QSize openingSize(const QSize& available, const QSize& minimum)
{
    // Nine tenths leave room for the frame and a glimpse of the desktop.
    const auto share = [](int room, int least) { return std::max(least, room * 9 / 10); };
    return {share(available.width(), minimum.width()), share(available.height(), minimum.height())};
}

void placeOpening(QWidget* window, const QRect& available)
{
    // The frame the platform adds, where it is known before the window is shown.
    window->winId();
    const QSize room = available.size() - frameOf(window);
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(openingSize(available.size(), window->minimumSize()).boundedTo(room));
    const QPoint centred = centredTopLeft(available, window->frameGeometry().size());
    window->move(std::max(centred.x(), available.left()), std::max(centred.y(), available.top()));
    keepOnScreen(window, available);
}

void keepOnScreen(QWidget* window, const QRect& available)
{
    window->winId();
    fitFrame(window, available);
    if (frameOf(window).isNull()) {
        if (QObject* pending = window->findChild<QObject*>(kRefitName, Qt::FindDirectChildrenOnly))
            static_cast<FrameRefit*>(pending)->setAvailable(available);
        else
            new FrameRefit(window, available);
    }
}
