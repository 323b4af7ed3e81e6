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
    const QRect frame = window->frameGeometry();
    const int x = std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width());
    const int y = std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height());
    if (QPoint(x, y) != frame.topLeft())
        window->move(x, y);
}

// Fits a window once more when the window manager has framed it: the frame is not known before.
class FrameRefit : public QObject {
public:
    FrameRefit(QWidget* window, const QRect& available)
        : QObject(window), m_window(window), m_available(available)
    {
        setObjectName(kRefitName);
        window->windowHandle()->installEventFilter(this);
    }

    void setAvailable(const QRect& available) { m_available = available; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) && !m_done &&
            m_window->frameGeometry() != m_window->geometry()) {
            m_done = true;
            // Not while the platform delivers the frame's event.
            QTimer::singleShot(0, this, [this] {
                if (!m_available.contains(m_window->frameGeometry()))
                    fitFrame(m_window, m_available);
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    QRect m_available;
    bool m_done = false;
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
