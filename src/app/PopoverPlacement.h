#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where the popover of the given size opens: beside the tray icon, below it when the icon
// sits in the upper half of its screen and above it otherwise, centred on it; near the
// pointer when the tray tells no icon geometry. Always kept inside the screen.
QRect popoverFrame(const std::optional<QRect> &iconGeometry, const QPoint &pointer,
                   const QRect &screenGeometry, const QSize &size);
