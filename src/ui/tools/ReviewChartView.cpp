#include "ui/tools/ReviewChartView.h"

#include "platform/core/SaveFile.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QGraphicsLineItem>
#include <QLocale>
#include <QMouseEvent>
#include <QPen>
#include <QValueAxis>

namespace {
const QColor kBarFill(102, 163, 255);
const QColor kMarkerFill(162, 220, 255);
constexpr double kHeadroom = 1.15;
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
    m_set->setLabelColor(QColor(40, 40, 40)); // above the bars, on the chart's light background
    m_series->append(m_set);
    m_series->setBarWidth(0.7);
    m_series->setLabelsVisible(true);
    m_series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    m_series->setLabelsPrecision(12);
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
    m_axisY->setRange(0, 1);
    c->addAxis(m_axisX, Qt::AlignBottom);
    c->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    const QPen pen(QColor(128, 128, 128), 1, Qt::DashLine);
    for (QGraphicsLineItem* line : {m_hLine, m_vLine}) {
        line->setPen(pen);
        line->setZValue(100);
        line->hide();
        scene()->addItem(line);
    }
}

void ReviewChartView::setPoints(const QStringList& labels, const QList<double>& values, double highest)
{
    m_set->remove(0, m_set->count());
    m_axisX->clear();
    m_axisX->append(labels);
    QList<qreal> reals(values.begin(), values.end());
    m_set->append(reals);
    m_series->setLabelsVisible(true);
    m_highest = highest;
    resetRange();
}

void ReviewChartView::clearPoints()
{
    m_set->remove(0, m_set->count());
    m_axisX->clear();
    m_highest = 0;
    resetRange();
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
    chart()->zoomReset();
    const QStringList categories = m_axisX->categories();
    if (!categories.isEmpty())
        m_axisX->setRange(categories.first(), categories.last());
    m_axisY->setRange(0, m_highest > 0 ? m_highest * kHeadroom : 1);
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
    keepBaseLine();
}

void ReviewChartView::keepBaseLine()
{
    if (m_axisY->min() != 0)
        m_axisY->setMin(0);
}

void ReviewChartView::moveCrosshair(const QPointF& viewPos)
{
    Q_EMIT mouseMoved();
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
    Q_EMIT crosshairMoved(chart()->mapToValue(chart()->mapFromScene(scenePos), m_series).y());
}

void ReviewChartView::mousePressEvent(QMouseEvent* event)
{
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
    QChartView::mouseReleaseEvent(event);
    if (m_zooming) {
        m_zooming = false;
        setRubberBand(QChartView::NoRubberBand);
        keepBaseLine();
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
    if (!grab().save(&buffer, format))
        return QStringLiteral("The chart image could not be made.");
    return SaveFile::write(path, bytes);
}
