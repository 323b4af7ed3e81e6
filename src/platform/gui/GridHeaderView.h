#pragma once

#include <QHeaderView>

class BitmapContainer;

// The grid's title row: bold titles, the title cell's fill and its picture at the left or right.
// A click reports whether it hit the picture, since the picture and the rest of the cell are
// different commands (quick filters or the check-box menu against sorting).
class GridHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit GridHeaderView(QWidget* parent = nullptr);

    void setBitmapContainer(const BitmapContainer* container);
    // Where the section's picture stands, in header coordinates; empty when it has none.
    QRect bitmapRect(int section) const;

Q_SIGNALS:
    void titleClicked(int section, bool onBitmap);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap bitmapOf(int section) const;
    QRect bitmapRectIn(const QRect& sectionRect, int section) const;

    const BitmapContainer* m_bitmaps;
    int m_pressedSection = -1;
    QPoint m_pressPos;
    bool m_pressOnHandle = false;
};
