/*
 * Keeps one shared badge state and emits changed on every set, even an unchanged one.
 */
#include "maker/MessageBadges.h"

MessageBadges& MessageBadges::instance()
{
    static MessageBadges badges;
    return badges;
}

void MessageBadges::set(const QString& text, bool visible)
{
    m_text = text;
    m_visible = visible;
    Q_EMIT changed(text, visible);
}
