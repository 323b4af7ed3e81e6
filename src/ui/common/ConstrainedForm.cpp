/*
 * A QDialog whose size limits come from a TFormConstraints. setConstraints stores the limits and
 * turns them into Qt minimum and maximum sizes. SetBounds passes the requested rectangle through
 * the constraints' clamp before resizing and moving.
 */
#include "ui/common/ConstrainedForm.h"

#include <QWindow>

#include <algorithm>

TConstrainedForm::TConstrainedForm(QWidget* parent) : QDialog(parent) {}

void TConstrainedForm::setConstraints(const TFormConstraints& constraints)
{
    m_constraints = constraints;
    applySizeLimits();
}

void TConstrainedForm::applySizeLimits()
{
    const TFormConstraints& c = m_constraints;
    // The maximum wins over a larger minimum, as in clamp().
    auto minimum = [](int min, int max) { return std::max(0, max > 0 ? std::min(min, max) : min); };
    // A maximum of 0 or less means no limit, QWIDGETSIZE_MAX.
    auto maximum = [](int max) { return max > 0 ? max : QWIDGETSIZE_MAX; };
    setMaximumSize(maximum(c.MaxWidth), maximum(c.MaxHeight));
    setMinimumSize(minimum(c.MinWidth, c.MaxWidth), minimum(c.MinHeight, c.MaxHeight));
}

void TConstrainedForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const QRect bounds = m_constraints.clamp(QRect(ALeft, ATop, AWidth, AHeight));
    resize(bounds.size());
    move(bounds.topLeft());
}

void TConstrainedForm::StartWindowDrag()
{
    // Before the native window exists, windowHandle is null and nothing happens.
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}

void TConstrainedForm::StartWindowResize(Qt::Edges edges)
{
    if (QWindow* window = windowHandle())
        window->startSystemResize(edges);
}
