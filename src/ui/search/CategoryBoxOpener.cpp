/*
 * Filters the box's mouse, wheel and key events so that a left press or double click, Space, F4 or
 * Alt with Up or Down runs the stored handler instead of opening the box's own list. Releases and
 * wheel steps are swallowed, and a disabled box keeps its normal handling.
 */
#include "ui/search/CategoryBoxOpener.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>

CategoryBoxOpener::CategoryBoxOpener(QComboBox* box, std::function<void()> onClick)
    : QObject(box), m_onClick(std::move(onClick))
{
    // The filter has the box as its QObject parent, so it is destroyed along with the box.
    box->installEventFilter(this);
}

bool CategoryBoxOpener::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box || !box->isEnabled())
        return QObject::eventFilter(watched, event);

    bool open = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        open = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        return true; // the box's own list never opens and never steps
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool altArrow =
            (key->modifiers() & Qt::AltModifier) && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up);
        open = key->key() == Qt::Key_Space || key->key() == Qt::Key_F4 || altArrow;
        if (!open)
            return QObject::eventFilter(watched, event);
        break;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
    if (open && m_onClick)
        m_onClick();
    // A right or middle press also ends here: it is consumed without running the handler, so the
    // box never sees it.
    return true;
}
