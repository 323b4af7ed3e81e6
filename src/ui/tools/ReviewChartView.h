#pragma once

#include <QChartView>
#include <QString>
#include <QStringList>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QValueAxis;

// One bar chart of the review analyzer and the sales-history window: one series of bars with a
// mark above each, the category texts turned by 90 degrees, whole-number ticks on the value axis,
// a crosshair of two lines that follows the mouse, panning by dragging and zooming by dragging a
// rectangle with Ctrl held.
class ReviewChartView : public QChartView {
    Q_OBJECT
public:
    explicit ReviewChartView(const QString& xTitle, QWidget* parent = nullptr);

    // What the mark above a bar shows: the value as a whole number with thousands separators
    // ("1,235"), or the bar's label, a blank and the value with up to 3 decimals ("Germany 12.5").
    enum class BarMarks { Value, LabelAndValue };
    void setBarMarks(BarMarks marks);
    void setBarMarksVisible(bool on);
    bool barMarksVisible() const { return m_marksVisible; }
    // The texts of the marks, one per bar in order.
    QStringList barMarkTexts() const;

    // Replaces the bars; the Y range gets 15 % above the highest bar.
    void setPoints(const QStringList& labels, const QList<double>& values, double highest);
    void clearPoints();
    // The points and the title removed, as the chart was before its first drawing.
    void clearChart();
    int pointCount() const;
    QStringList labels() const;
    QList<double> values() const;
    double highest() const { return m_highest; }

    // Writes the chart as it shows now as an image file (format "PNG", "JPG", "BMP"), atomically;
    // the error text, or "" when written.
    QString saveImage(const QString& path, const char* format);

    void setTitle(const QString& title);
    QString title() const;
    void setYTitle(const QString& title);
    QString yTitle() const;
    QString xTitle() const;

    // Back to every bar shown, Y from 0 up to the highest bar (undoes panning and zooming).
    void resetRange();
    double yMin() const;
    double yMax() const;

    void setPanZoom(bool on) { m_panZoom = on; }
    bool panZoom() const { return m_panZoom; }
    void setCrosshair(bool on);
    bool crosshair() const { return m_crosshair; }

    // Pans by (dx, dy) pixels as a drag would; the bars' base line stays at 0.
    void pan(qreal dx, qreal dy);
    // After the bars are drawn in a new Y range: a minimum other than 0 goes back to 0, so
    // panning and zooming never move the bars' base line.
    void AfterDrawSerieBar();
    // Moves the crosshair to a point of the view as the mouse would.
    void moveCrosshair(const QPointF& viewPos);

Q_SIGNALS:
    void crosshairMoved(double y); // the value under the crosshair's horizontal line
    void mouseMoved();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void removeBars();
    void showAll(double yMax);
    void placeBarMarks();
    void useWholeTicks();
    QString markText(int index) const;

    QBarSeries* m_series;
    QBarSet* m_set;
    QBarCategoryAxis* m_axisX;
    QValueAxis* m_axisY;
    QGraphicsLineItem* m_hLine;
    QGraphicsLineItem* m_vLine;
    QList<QGraphicsSimpleTextItem*> m_marks;
    BarMarks m_markKind = BarMarks::Value;
    bool m_marksVisible = true;
    double m_highest = 0;
    bool m_panZoom = true;
    bool m_crosshair = true;
    bool m_dragging = false;
    bool m_zooming = false;
    QPointF m_lastPos;
};
