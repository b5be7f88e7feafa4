#pragma once

#include <QImage>
#include <QList>
#include <QRect>

// Screenshots hold small interface text and, in dark themes or dark panels, light text on a
// dark ground; the recogniser reads neither well as captured. This turns an image into one
// it reads well: 8-bit grey, dark text on a light ground everywhere, small text scaled up.
struct PreparedTextImage
{
    QImage image;        // Format_Grayscale8
    double scale = 1;    // prepared pixels per source pixel
    QList<QRect> panels; // in the prepared image, in reading order
};

PreparedTextImage prepareTextImage(const QImage &source);
