#pragma once

#include <QRectF>

#include <optional>

// The area the user dragged: in points relative to the top-left corner of the screen it
// was drawn on, with that screen's display and scale.
struct AreaSelectionResult
{
    QRectF rectInDisplayPoints;
    std::optional<quint32> displayID;
    qreal scaleFactor = 1.0;
};
