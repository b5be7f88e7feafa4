/*
 * Picks an anchor, places the popover against it, then pushes the result back inside the screen;
 * without valid icon geometry the anchor is one pixel at the pointer.
 */
#include "app/PopoverPlacement.h"

#include <algorithm>

QRect popoverFrame(const std::optional<QRect> &iconGeometry, const QPoint &pointer,
                   const QRect &screenGeometry, const QSize &size)
{
    const QRect anchor =
        iconGeometry && iconGeometry->isValid() ? *iconGeometry : QRect(pointer, QSize(1, 1));
    const bool below = anchor.center().y() < screenGeometry.center().y();
    QRect frame(QPoint(0, 0), size);
    frame.moveLeft(anchor.x() + anchor.width() / 2 - size.width() / 2);
    if (below)
        frame.moveTop(anchor.bottom() + 1);
    else
        frame.moveBottom(anchor.top() - 1);
    // The inner max keeps the upper bound from falling below the lower, as std::clamp requires; a
    // popover wider than the screen sticks to its left edge.
    frame.moveLeft(
        std::clamp(frame.left(), screenGeometry.left(),
                   std::max(screenGeometry.left(), screenGeometry.right() + 1 - size.width())));
    frame.moveTop(
        std::clamp(frame.top(), screenGeometry.top(),
                   std::max(screenGeometry.top(), screenGeometry.bottom() + 1 - size.height())));
    return frame;
}
