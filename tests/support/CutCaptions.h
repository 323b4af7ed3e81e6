#pragma once

#include <QStringList>

class QWidget;

// Captions that do not fit their control, among the controls shown now: each as its control's
// name, its text and the width it has and needs. A label or picker made to cut its text must cut
// it at the end with "…" and carry the whole text as its tooltip.
QStringList cutCaptions(QWidget& window);
