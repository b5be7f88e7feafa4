#pragma once

#include <QImage>

// Interface text is small for the recogniser, which reads letters best from about 20 px up:
// how tall the letters of a panel are, and how to enlarge them.

// The median height, in pixels, of the letters in a grey image of dark text on a light
// ground; 0 when it holds none.
int typicalLetterHeight(const QImage &grey);

// How much to enlarge text whose letters are this tall: the recogniser misses much of the
// small text of a screen at its own size.
int upscaleForLetterHeight(int letterHeight);

// Enlarges a grey image by a whole factor with a Lanczos filter (three lobes), which keeps
// the strokes of small letters sharper than bilinear filtering.
QImage lanczosUpscaled(const QImage &grey, int factor);
