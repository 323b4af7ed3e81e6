#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

// Named pictures for grid title cells. The standard container holds our own drawings of
// "checkbox", "filter", "sort_down" and "sort_up"; the program may add or replace pictures.
// Needs a QGuiApplication.
class BitmapContainer {
public:
    static constexpr int IconSize = 14;

    BitmapContainer();

    // A null pixmap for an unknown name.
    QPixmap bitmap(const QString& name) const { return m_bitmaps.value(name); }
    void addBitmap(const QString& name, const QPixmap& pixmap) { m_bitmaps.insert(name, pixmap); }
    bool contains(const QString& name) const { return m_bitmaps.contains(name); }

    static BitmapContainer& standard();

private:
    QHash<QString, QPixmap> m_bitmaps;
};
