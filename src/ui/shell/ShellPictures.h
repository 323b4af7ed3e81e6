#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// The shell windows' accent colour (the update window's title band) and their drawn pictures.
namespace ShellPictures {
QColor accent();
// The program's picture: a band in the accent colour with the title.
QPixmap titlePicture(const QSize& size, const QString& subtitle);
} // namespace ShellPictures
