#pragma once

#include <QImage>
#include <QList>

// A capture split into its panels, in reading order, each copied into an image of its own
// (8-bit grey). The recogniser reads each one separately: Tesseract, handed a rectangle of a
// larger image, reads some rectangles (those as wide as the image) from the wrong rows, and
// an image of its own also lets each panel be prepared and scaled for the text it holds.
QList<QImage> textPanelImages(const QImage &capture);
