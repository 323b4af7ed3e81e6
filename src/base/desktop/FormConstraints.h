#pragma once

#include <QRect>

// Size and position limits of a constrained window; 0 or less means no limit.
struct TFormConstraints {
    int MaxHeight = 0;
    int MaxLeft = 0;
    int MaxWidth = 0;
    int MaxTop = 0;
    int MinHeight = 0;
    int MinLeft = 0;
    int MinWidth = 0;
    int MinTop = 0;

    // The bounds after the limits: each minimum first, then the maximum, so a maximum below its
    // minimum wins.
    QRect clamp(const QRect& bounds) const;
};
