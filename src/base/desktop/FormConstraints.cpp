/*
 * Clamps a window's left, top, width and height one by one; a limit of 0 or less is not applied.
 */
#include "base/desktop/FormConstraints.h"

namespace {
// The minimum is applied before the maximum: with minimum 100 and maximum 50, the value 30 becomes
// 100 and then 50.
int limit(int value, int min, int max)
{
    if (min > 0 && value < min)
        value = min;
    if (max > 0 && value > max)
        value = max;
    return value;
}
} // namespace

QRect TFormConstraints::clamp(const QRect& bounds) const
{
    // QRect takes left, top, width and height, so each edge and size is limited on its own.
    return {limit(bounds.left(), MinLeft, MaxLeft), limit(bounds.top(), MinTop, MaxTop),
            limit(bounds.width(), MinWidth, MaxWidth), limit(bounds.height(), MinHeight, MaxHeight)};
}
