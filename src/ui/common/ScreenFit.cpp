#include "ui/common/ScreenFit.h"

#include "ui/common/FormPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {
// Room kept for a frame not known yet: no less than the title bar and borders of common desktops.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

// The frame the window manager put around a shown window, once known. Until the window is
// exposed the platform works the margins out from windows the manager has not finished with.
std::optional<QMargins> frameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle || !handle->isExposed())
        return std::nullopt;
    const QMargins m = handle->frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return std::nullopt;
    return m;
}

// Sizes window, keeping its centre where it was placed before by its size.
void resizeAboutCentre(QWidget* window, const QSize& size)
{
    const QRect client = window->geometry();
    if (!window->testAttribute(Qt::WA_Moved)) {
        window->resize(size);
        return;
    }
    const QPoint corner(client.x() + client.width() / 2 - size.width() / 2,
                        client.y() + client.height() / 2 - size.height() / 2);
    window->setGeometry(QRect(corner, size));
}

// Shrinks window's minimum and size to the room left by frame on available.
void fitSize(QWidget* window, const QRect& available, const QMargins& frame)
{
    const QSize room = available.size().shrunkBy(frame);
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (const QSize size = window->size(); size.boundedTo(room) != size)
        resizeAboutCentre(window, size.boundedTo(room));
}

// Sizes and places a window each time it is about to be shown. Its size is fitted before its show
// handler, which may centre it by that size (one centred before it is shown stays centred); its
// place after the handler, as the window's handle is told to show, before the platform shows it.
class ShownFit : public QObject {
public:
    explicit ShownFit(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !m_window->screen())
            return false;
        const QRect available = m_window->screen()->availableGeometry();
        if (watched == m_window) {
            if (QWindow* handle = m_window->windowHandle(); handle && handle != m_handle) {
                m_handle = handle;
                handle->installEventFilter(this);
            }
            fitSize(m_window, available, expectedFrame(m_window));
        } else if (watched == m_handle) {
            fitOnArea(m_window, available);
        }
        return false;
    }

private:
    QWidget* m_window;
    QPointer<QWindow> m_handle;
};
} // namespace

QMargins expectedFrame(const QWidget* window)
{
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    std::optional<QMargins> largest;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other == window || other->windowFlags().testFlag(Qt::FramelessWindowHint) ||
            other->windowType() == Qt::Popup)
            continue;
        if (const std::optional<QMargins> m = frameOf(other)) {
            const QMargins f = largest.value_or(*m);
            largest = QMargins(std::max(f.left(), m->left()), std::max(f.top(), m->top()),
                               std::max(f.right(), m->right()), std::max(f.bottom(), m->bottom()));
        }
    }
    return largest.value_or(kFrameAllowance);
}

QSize openingSize(const QSize& available, const QSize& minimum)
{
    // Nine tenths leave room for the frame and a glimpse of the desktop.
    const auto share = [](int room, int least) { return std::max(least, room * 9 / 10); };
    return {share(available.width(), minimum.width()), share(available.height(), minimum.height())};
}

void placeOpening(QWidget* window, const QRect& available)
{
    const QSize room = available.size().shrunkBy(expectedFrame(window));
    const QSize size = openingSize(available.size(), window->minimumSize().boundedTo(room)).boundedTo(room);
    window->setGeometry(QRect(centredTopLeft(available, size), size));
    fitOnArea(window, available);
}

void fitOnArea(QWidget* window, const QRect& available)
{
    const QMargins frame = expectedFrame(window);
    fitSize(window, available, frame);
    // A window the manager places itself is placed on the area by it.
    const QRect client = window->geometry();
    if (!window->testAttribute(Qt::WA_Moved) || available.contains(client.marginsAdded(frame)))
        return;
    const QRect inner = available.marginsRemoved(frame);
    const int x = std::max(inner.left(), std::min(client.left(), inner.right() + 1 - client.width()));
    const int y = std::max(inner.top(), std::min(client.top(), inner.bottom() + 1 - client.height()));
    // The client's corner, as the platform takes it whether or not the frame is known yet.
    window->setGeometry(QRect(QPoint(x, y), client.size()));
}

void fitOnScreenWhenShown(QWidget* window)
{
    // Without a size of its own a window takes its contents' size, where Qt would stop at two
    // thirds of the screen as it shows it, after a show handler may have centred it.
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->ensurePolished();
        window->resize(window->sizeHint());
    }
    new ShownFit(window);
}
