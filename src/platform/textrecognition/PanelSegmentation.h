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
