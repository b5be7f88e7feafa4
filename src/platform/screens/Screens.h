#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

class QScreen;

// One screen as captures see it. Frames are in global points (device-independent pixels),
// origin at the top-left corner of the primary screen, y downwards.
struct ScreenDescription
{
    QRectF frame;
    // Pixels per point.
    qreal backingScaleFactor = 1.0;
    // The display the screen-capture service lists for this screen, when it lists one.
    std::optional<quint32> displayID;
    // The screen itself, for placing windows on it; null in tests without a display.
    QScreen *screen = nullptr;
};

// The screens, the pointer and what the display can show. Main thread only.
class Screens
{
public:
    virtual ~Screens() = default;

    // Every screen, the primary one first.
    virtual QList<ScreenDescription> screens() const = 0;
    // The screen that holds the application's attention (the primary one); none without screens.
    virtual std::optional<ScreenDescription> mainScreen() const = 0;
    // The pointer in global points.
    virtual QPointF pointerLocation() const = 0;
    // True when a compositor runs, so that windows can be translucent.
    virtual bool hasCompositor() const = 0;
};
