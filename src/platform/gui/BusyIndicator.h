#pragma once

#include <QTimer>
#include <QWidget>

// A small circular activity indicator: a turning arc while animating, nothing drawn otherwise.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    bool isAnimating() const { return m_timer.isActive(); }
    void setAnimating(bool animating);

    QSize sizeHint() const override { return {38, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_angle = 0;
};
