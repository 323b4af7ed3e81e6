#include "platform/gui/PopupComboBox.h"

#include <QAbstractItemView>
#include <QMetaObject>

void PopupComboBox::hidePopup()
{
    // Also called when the box is disabled or hidden; only a list that was open has closed.
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (!wasOpen)
        return;
    // Queued: the list's item is taken only after this returns.
    QMetaObject::invokeMethod(this, &PopupComboBox::popupClosed, Qt::QueuedConnection);
}
