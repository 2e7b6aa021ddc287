#pragma once

// What a widget shows on the screen, for tests of colours.

#include <QColor>
#include <QImage>
#include <QWidget>

// Whether some pixel of the widget as drawn is near the colour (text is anti-aliased).
inline bool showsColour(QWidget* w, const QColor& colour) {
    const QImage image = w->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}
