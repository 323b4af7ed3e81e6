#include "ui/common/ScreenFit.h"

#include "ui/common/FormPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
const QString kRefitName = QStringLiteral("FrameRefit");

// The frame the window manager put around window; empty before it framed the window.
QSize frameOf(const QWidget* window)
{
    // The platform's own margins: the widget's copy of them is renewed only with its next move or
    // resize, and the manager may tell the frame after the last of those.
    const QWindow* handle = window->windowHandle();
    if (!handle || !handle->handle())
        return window->frameGeometry().size() - window->size();
    // Asked while the manager is still framing the window, the platform may work the margins out
    // from a parent window not yet placed: a negative one means the frame is not known yet.
    const QMargins m = handle->frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {0, 0};
    return {m.left() + m.right(), m.top() + m.bottom()};
}

bool isFramedKind(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// The frame window will get: its own once framed, else that of another window already framed
// (the manager frames the program's windows alike), else none.
QSize expectedFrame(const QWidget* window)
{
    const QSize own = frameOf(window);
    if (!own.isNull())
        return own;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other == window || !other->isVisible() || !isFramedKind(other))
            continue;
        if (const QSize frame = frameOf(other); !frame.isNull())
            return frame;
    }
    return {};
}

// Fits window with a frame of the given size into available.
void fitFrame(QWidget* window, const QRect& available, const QSize& frame)
{
    // On a screen smaller than the minimum the window gets smaller too: one that sticks out of
    // the free area may have its title bar out of reach.
    const QSize room = available.size() - frame;
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    // Once shown, the platform's size and place are the window's: the widget's are those last asked
    // for, which a loaded manager may have let go.
    QWindow* handle = window->windowHandle();
    const bool shown = handle && window->isVisible() && handle->isVisible();
    const QSize wanted = (shown ? handle->size() : window->size()).boundedTo(room);
    window->resize(wanted);
    if (shown && handle->size() != wanted)
        handle->resize(wanted); // asked again where the widget already holds the size
    // Where the frame's corner is: move() places that corner, framed or not yet.
    const bool framed = shown && !frameOf(window).isNull();
    const QPoint corner = framed ? handle->framePosition() : window->pos();
    // The new size may reach the window only later: it is placed as if already no larger than the area.
    const QSize size = (wanted + frame).boundedTo(available.size());
    const int x = std::max(available.left(), std::min(corner.x(), available.right() + 1 - size.width()));
    const int y = std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - size.height()));
    if (QPoint(x, y) == corner)
        return;
    window->move(x, y);
    if (!framed)
        return;
    // Asked again of the platform, by the window's own corner, where the widget already holds the place.
    const QMargins m = handle->frameMargins();
    const QPoint client(x + m.left(), y + m.top());
    if (handle->position() != client)
        handle->setPosition(client);
}

// Fits a window once more when the window manager has framed it, until its real frame has stayed on
// the area for a while. The manager tells the frame in its own time, not always followed by an
// event of the window, and may tell a part of it first, so besides each move, resize or expose the
// frame is looked at on a short timer while the window is shown. The platform's size and place are
// looked at, not the widget's: a loaded manager may let a size asked for go. A window never framed
// (no manager) is let go after a while.
class FrameRefit : public QObject {
public:
    FrameRefit(QWidget* window, const QRect& available)
        : QObject(window), m_window(window), m_available(available)
    {
        setObjectName(kRefitName);
        window->windowHandle()->installEventFilter(this);
        m_timer.setInterval(kLookMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(true); });
        m_timer.start();
    }

    // Fitted again, to this area: looked at anew, however long the last look went on.
    void restart(const QRect& available)
    {
        m_available = available;
        m_looks = 0;
        m_settled = 0;
        m_timer.start();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) && !m_pending) {
            m_pending = true; // looked at once the platform has delivered the event
            QMetaObject::invokeMethod(
                this, [this] { check(false); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // tick: a look of the timer, which alone counts towards the frame having settled.
    void check(bool tick)
    {
        m_pending = false;
        if (!m_window->isVisible())
            return;
        // Counted only while shown: a loaded machine shows late, a manager frames late.
        if (++m_looks > kMostLooks) {
            deleteLater();
            return;
        }
        const QSize frame = frameOf(m_window);
        if (frame.isNull()) {
            m_settled = 0;
            return;
        }
        const QWindow* handle = m_window->windowHandle();
        if (m_available.contains(QRect(handle->framePosition(), handle->size() + frame))) {
            if (tick && ++m_settled >= kSettledLooks)
                deleteLater();
            return;
        }
        m_settled = 0;
        // Again until it holds: a manager that maps the window late gives it its first size then,
        // over a fit asked for before.
        fitFrame(m_window, m_available, frame);
    }

    static constexpr int kLookMs = 50;
    static constexpr int kMostLooks = 600;
    // Looks in a row with the frame on the area before the window is let go.
    static constexpr int kSettledLooks = 60;
    QWidget* m_window;
    QRect m_available;
    QTimer m_timer;
    int m_looks = 0;
    int m_settled = 0;
    bool m_pending = false;
};

// Keeps a window on its screen's free area each time it is shown. The window's handle tells it is
// to be shown after the window's own show handler ran and before the platform shows it; where the
// handle does not tell it (a show handler that waits in an event loop), the window is fitted as its
// showing ends.
class ShownFit : public QObject {
public:
    explicit ShownFit(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            m_fitted = false;
            QWindow* handle = m_window->windowHandle();
            if (handle && handle != m_handle) {
                m_handle = handle;
                connect(handle, &QWindow::visibleChanged, this, [this](bool visible) {
                    if (visible)
                        fit();
                });
            }
        } else if (event->type() == QEvent::ShowToParent && !m_fitted) {
            fit();
        }
        return false;
    }

private:
    void fit()
    {
        m_fitted = true;
        if (const QScreen* screen = m_window->screen())
            keepOnScreen(m_window, screen->availableGeometry());
    }

    QWidget* m_window;
    QPointer<QWindow> m_handle;
    bool m_fitted = false;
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
    fitFrame(window, available, expectedFrame(window));
    // Framed already or not, the manager may still place or size the window as it maps it.
    if (QObject* pending = window->findChild<QObject*>(kRefitName, Qt::FindDirectChildrenOnly))
        static_cast<FrameRefit*>(pending)->restart(available);
    else
        new FrameRefit(window, available);
}

void keepOnScreenWhenShown(QWidget* window)
{
    new ShownFit(window);
}
