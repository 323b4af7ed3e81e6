#pragma once

#include <QObject>
#include <QString>

// The unread-messages badge of the main window's toolbar, as the messages window sets it. The
// main window connects its badge controls to changed() and reads text()/isVisible() once when it
// builds them; the messages window only ever talks to this object.
class MessageBadges : public QObject {
    Q_OBJECT
public:
    static MessageBadges& instance();

    // Sets the text and the visibility of every badge.
    void set(const QString& text, bool visible);
    QString text() const { return m_text; }
    bool isVisible() const { return m_visible; }

    // Back to the state at start: hidden, "0" (tests).
    void reset() { set(QStringLiteral("0"), false); }

Q_SIGNALS:
    void changed(const QString& text, bool visible);

private:
    MessageBadges() = default;

    QString m_text = QStringLiteral("0");
    bool m_visible = false;
};
