#pragma once

#include <QImage>
#include <QList>
#include <QRect>

// Splits a window into its panels (a title bar, a sidebar, a list, a preview), in reading
// order: top to bottom, left to right. A panel ends where the ground changes along a line
// that crosses most of the region: a separator line or a ground of another shade. Reading
// each panel on its own keeps the recogniser's layout analysis from joining the lines of a
// sidebar with those of the list beside it.
QList<QRect> findPanels(const QImage &grey);

// Cuts a large panel into parts that several engines can share, in reading order: two
// blocks side by side (a text and the aside beside it) into the two, at the wide empty
// stretch between them, and each block of lines into about this many bands, top to bottom,
// at blank rows between its lines (where there are blank rows near the cuts). A table, whose
// rows would be cut into pieces, stays whole.
QList<QRect> readingParts(const QImage &grey, const QRect &panel, int bands);
