/*
 * Draws one series of bars in a Qt Charts view and keeps its extras in step with it: a text mark
 * above each bar, a dashed two-line crosshair, whole-number Y ticks and a Y range whose minimum is
 * pulled back to 0. setPoints rebuilds the category axis, the bar set and one scene text item per
 * bar, then showAll resets the zoom and sets both ranges. The connections made in the constructor
 * re-run placeBarMarks, useWholeTicks and AfterDrawSerieBar whenever the Y range, the X range or
 * the plot area changes. Mouse handlers turn a plain left drag into panning and a Ctrl drag into
 * rubber-band zooming, and each move reports the value under the crosshair.
 */
#include "ui/tools/ReviewChartView.h"

#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "platform/core/SaveFile.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLocale>
#include <QMouseEvent>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
const QColor kBarFill(102, 163, 255);
const QColor kMarkerFill(162, 220, 255);
constexpr double kHeadroom = 1.15;
constexpr qreal kMarkOffset = 10; // pixels between a bar's top and its mark

// A whole-number tick step of 1, 2 or 5 times a power of ten that gives at most about eight
// ticks over the span.
double wholeTickStep(double span)
{
    // Worked example: a span of 115 gives raw 14.375, magnitude 10 and n 1.4375, so the step is
    // 20. A raw of 1 or less, or NaN, gives 1, so a tick step is never a fraction.
    const double raw = span / 8;
    if (!(raw > 1))
        return 1;
    // The power of ten at or below raw, which puts n in [1, 10).
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double n = raw / magnitude;
    return (n <= 1 ? 1 : n <= 2 ? 2 : n <= 5 ? 5 : 10) * magnitude;
}
} // namespace

ReviewChartView::ReviewChartView(const QString& xTitle, QWidget* parent)
    : QChartView(new QChart, parent), m_series(new QBarSeries), m_set(new QBarSet(QString())),
      m_axisX(new QBarCategoryAxis), m_axisY(new QValueAxis), m_hLine(new QGraphicsLineItem),
      m_vLine(new QGraphicsLineItem)
{
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    m_set->setColor(kBarFill);
    m_set->setBorderColor(kMarkerFill);
    m_series->append(m_set);
    // Each bar takes 70 % of its category's width.
    m_series->setBarWidth(0.7);
    // The marks above the bars are our own items: the series' labels cannot format a value.
    m_series->setLabelsVisible(false);
    QChart* c = chart();
    // Numbers with thousands separators and no decimals on the Y axis ("12,500").
    c->setLocalizeNumbers(true);
    c->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    c->addSeries(m_series);
    c->legend()->hide();
    m_axisX->setTitleText(xTitle);
    m_axisX->setLabelsAngle(-90);
    m_axisX->setTruncateLabels(false);
    m_axisY->setTitleText(QStringLiteral("Reviews"));
    m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    m_axisY->setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0 so ticks fall on whole numbers; the interval of 1 holds only until
    // useWholeTicks runs on the first range change.
    m_axisY->setTickAnchor(0);
    m_axisY->setTickInterval(1);
    m_axisY->setRange(0, 1);
    c->addAxis(m_axisX, Qt::AlignBottom);
    c->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    // Hidden until setPoints brings labels, as removeBars explains.
    m_axisX->setVisible(false);
    const QPen pen(QColor(128, 128, 128), 1, Qt::DashLine);
    for (QGraphicsLineItem* line : {m_hLine, m_vLine}) {
        line->setPen(pen);
        // Above the bar marks, which sit at Z 90.
        line->setZValue(100);
        line->hide();
        scene()->addItem(line);
    }
    // Slots run in connection order, so the minimum is reset to 0 before the ticks and marks are
    // worked out; its setMin emits rangeChanged again, so the later slots also run for the
    // corrected range.
    connect(m_axisY, &QValueAxis::rangeChanged, this, &ReviewChartView::AfterDrawSerieBar);
    connect(m_axisY, &QValueAxis::rangeChanged, this, &ReviewChartView::useWholeTicks);
    connect(m_axisY, &QValueAxis::rangeChanged, this, &ReviewChartView::placeBarMarks);
    connect(m_axisX, &QBarCategoryAxis::rangeChanged, this, &ReviewChartView::placeBarMarks);
    // A resize or layout change moves the bars, so the marks must follow.
    connect(c, &QChart::plotAreaChanged, this, &ReviewChartView::placeBarMarks);
}

void ReviewChartView::setBarMarks(BarMarks marks)
{
    m_markKind = marks;
    // Only the texts change; the number of marks stays one per bar.
    for (int i = 0; i < m_marks.size(); ++i)
        m_marks.at(i)->setText(markText(i));
    placeBarMarks();
}

void ReviewChartView::setBarMarksVisible(bool on)
{
    m_marksVisible = on;
    placeBarMarks();
}

QStringList ReviewChartView::barMarkTexts() const
{
    QStringList texts;
    for (const QGraphicsSimpleTextItem* mark : m_marks)
        texts.append(mark->text());
    return texts;
}

QString ReviewChartView::markText(int index) const
{
    const double value = m_set->at(index);
    if (m_markKind == BarMarks::Value)
        return InsertNumberCommas(FormatFixed(value, 0));
    // value() gives an empty label when there is no category at this index. Example: "Germany" and
    // 12.5 give "Germany 12.5".
    return m_axisX->categories().value(index) + QLatin1Char(' ') +
           InsertNumberCommas(FormatGeneral(RoundHalfAway(value, 3)));
}

void ReviewChartView::placeBarMarks()
{
    const QRectF plot = chart()->plotArea();
    for (int i = 0; i < m_marks.size(); ++i) {
        QGraphicsSimpleTextItem* mark = m_marks.at(i);
        // The bar's top centre in chart coordinates, the same space as the marks, whose parent is
        // the chart.
        const QPointF top = chart()->mapToPosition(QPointF(i, m_set->at(i)), m_series);
        const QRectF box = mark->boundingRect();
        // Centred over the bar, with its bottom kMarkOffset pixels above the bar's top.
        mark->setPos(top.x() - box.width() / 2, top.y() - kMarkOffset - box.height());
        // A bar panned out of sight, or cut off at the top, shows no mark.
        const bool inside = top.x() >= plot.left() && top.x() <= plot.right() &&
                            top.y() >= plot.top() - 0.5 && top.y() <= plot.bottom() + 0.5;
        mark->setVisible(m_marksVisible && inside);
    }
}

void ReviewChartView::useWholeTicks()
{
    const double step = wholeTickStep(m_axisY->max() - m_axisY->min());
    // Set only when different, which avoids needless tick updates on each range signal.
    if (m_axisY->tickInterval() != step)
        m_axisY->setTickInterval(step);
}

void ReviewChartView::setPoints(const QStringList& labels, const QList<double>& values, double highest)
{
    // The old marks are deleted first, so the list holds exactly one mark per new bar.
    removeBars();
    m_axisX->append(labels);
    m_axisX->setVisible(!labels.isEmpty());
    QList<qreal> reals(values.begin(), values.end());
    m_set->append(reals);
    for (int i = 0; i < m_set->count(); ++i) {
        // Parented to the chart so it moves in chart coordinates; removeBars deletes it.
        auto* mark = new QGraphicsSimpleTextItem(chart());
        mark->setBrush(QColor(40, 40, 40)); // above the bars, on the chart's light background
        mark->setZValue(90);
        mark->setText(markText(i));
        m_marks.append(mark);
    }
    m_highest = highest;
    // highest comes from the caller, not from values. Example: 200 gives a range of 0 to 230; 0 or
    // below gives 0 to 1.
    showAll(highest > 0 ? highest * kHeadroom : 1);
}

void ReviewChartView::clearPoints()
{
    removeBars();
    m_highest = 0;
    showAll(1);
}

void ReviewChartView::clearChart()
{
    clearPoints();
    setTitle(QString());
}

void ReviewChartView::removeBars()
{
    qDeleteAll(m_marks);
    m_marks.clear();
    m_set->remove(0, m_set->count());
    m_axisX->clear();
    // Without categories the axis keeps drawing its last texts, ticks and grid lines: an empty chart
    // shows no category axis.
    m_axisX->setVisible(false);
}

int ReviewChartView::pointCount() const
{
    return m_set->count();
}

QStringList ReviewChartView::labels() const
{
    return m_axisX->categories();
}

QList<double> ReviewChartView::values() const
{
    QList<double> result;
    for (int i = 0; i < m_set->count(); ++i)
        result.append(m_set->at(i));
    return result;
}

void ReviewChartView::setTitle(const QString& title)
{
    chart()->setTitle(title);
}

QString ReviewChartView::title() const
{
    return chart()->title();
}

void ReviewChartView::setYTitle(const QString& title)
{
    m_axisY->setTitleText(title);
}

QString ReviewChartView::yTitle() const
{
    return m_axisY->titleText();
}

QString ReviewChartView::xTitle() const
{
    return m_axisX->titleText();
}

void ReviewChartView::resetRange()
{
    // Unlike setPoints, no headroom is added: bars 3 and 8 give a range of 0 to 8.
    double top = 0;
    for (int i = 0; i < m_set->count(); ++i)
        top = std::max(top, double(m_set->at(i)));
    showAll(top > 0 ? top : 1);
}

void ReviewChartView::showAll(double yMax)
{
    // The explicit ranges that follow also undo any panning that zoomReset leaves.
    chart()->zoomReset();
    const QStringList categories = m_axisX->categories();
    if (!categories.isEmpty())
        m_axisX->setRange(categories.first(), categories.last());
    m_axisY->setRange(0, yMax);
    // Called directly because setRange emits nothing when the range is unchanged.
    placeBarMarks();
}

double ReviewChartView::yMin() const
{
    return m_axisY->min();
}

double ReviewChartView::yMax() const
{
    return m_axisY->max();
}

void ReviewChartView::setCrosshair(bool on)
{
    m_crosshair = on;
    if (!on) {
        m_hLine->hide();
        m_vLine->hide();
    }
}

void ReviewChartView::pan(qreal dx, qreal dy)
{
    chart()->scroll(dx, dy);
    // Scrolling moves the Y minimum away from 0 as well.
    AfterDrawSerieBar();
}

void ReviewChartView::AfterDrawSerieBar()
{
    // The check stops the recursion: setMin emits rangeChanged, which calls this method again.
    if (m_axisY->min() != 0)
        m_axisY->setMin(0);
}

void ReviewChartView::moveCrosshair(const QPointF& viewPos)
{
    Q_EMIT mouseMoved();
    // mouseMoved is emitted first, so listeners hear every move even with the crosshair off or no
    // bars.
    if (!m_crosshair || m_set->count() == 0)
        return;
    const QPointF scenePos = mapToScene(viewPos.toPoint());
    const QRectF plot = chart()->plotArea();
    if (!plot.contains(scenePos)) {
        m_hLine->hide();
        m_vLine->hide();
        return;
    }
    m_hLine->setLine(plot.left(), scenePos.y(), plot.right(), scenePos.y());
    m_vLine->setLine(scenePos.x(), plot.top(), scenePos.x(), plot.bottom());
    m_hLine->show();
    m_vLine->show();
    // Scene point to chart point to data value; only the Y value is reported.
    Q_EMIT crosshairMoved(chart()->mapToValue(chart()->mapFromScene(scenePos), m_series).y());
}

void ReviewChartView::mousePressEvent(QMouseEvent* event)
{
    // A plain left drag is handled here and kept from the base class; a Ctrl drag is left to the
    // base class's rubber band.
    if (m_panZoom && event->button() == Qt::LeftButton) {
        if (event->modifiers() & Qt::ControlModifier) {
            m_zooming = true;
            setRubberBand(QChartView::RectangleRubberBand);
        } else {
            m_dragging = true;
            m_lastPos = event->position();
            event->accept();
            return;
        }
    }
    QChartView::mousePressEvent(event);
}

void ReviewChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        const QPointF delta = event->position() - m_lastPos;
        m_lastPos = event->position();
        // x is negated and y is not, because scene y grows downward while values grow upward; in
        // both directions the bars follow the mouse.
        pan(-delta.x(), delta.y());
    }
    moveCrosshair(event->position());
    QChartView::mouseMoveEvent(event);
}

void ReviewChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        event->accept();
        return;
    }
    // The base class finishes the rubber-band zoom first; the band is then switched off so the
    // next plain press pans, and the Y minimum goes back to 0.
    QChartView::mouseReleaseEvent(event);
    if (m_zooming) {
        m_zooming = false;
        setRubberBand(QChartView::NoRubberBand);
        AfterDrawSerieBar();
    }
}

void ReviewChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_EMIT doubleClicked();
    QChartView::mouseDoubleClickEvent(event);
}

QString ReviewChartView::saveImage(const QString& path, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The view is captured as it shows now, crosshair and marks included, and encoded in memory,
    // so a failed encoding writes no file.
    if (!grab().save(&buffer, format))
        return QStringLiteral("The chart image could not be made.");
    return SaveFile::write(path, bytes);
}
