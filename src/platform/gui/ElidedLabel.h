#pragma once

#include <QLabel>

// A one-line label that shows a text too long for its width cut at the end with "…" and carries
// the whole text as its tooltip. setText and clear stand in for QLabel's, so the tooltip follows.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    void clear();
    // The text as drawn: whole where it fits, else cut with "…".
    QString shownText() const;

    // Fits any width: the text is cut rather than widening the window.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int textRoom() const;
    void updateToolTip();
};
