#pragma once

#include <QImage>

// Screenshots hold small interface text, light text on dark grounds (dark themes, dark
// panels) and light text on coloured widgets (buttons, badges, status bars, selected rows);
// the recogniser reads none of these well as captured. This turns one panel of a capture
// into an image it reads well: 8-bit grey, dark text on a white ground everywhere, small
// text scaled up.
struct PreparedTextImage
{
    QImage image;  // Format_Grayscale8
    int scale = 1; // prepared pixels per source pixel
};

// The capture in 8-bit grey, transparent pixels on white.
QImage greyTextImage(const QImage &source);

PreparedTextImage prepareTextImage(const QImage &panel);
