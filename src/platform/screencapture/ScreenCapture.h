#pragma once

#include "platform/Expected.h"
#include "platform/screencapture/CaptureConfiguration.h"
#include "platform/screencapture/ShareableContent.h"

#include <QImage>
#include <QRectF>

#include <optional>

// The screen-capture service: what can be captured, and one image of a display region or
// of one window. Main thread only; every call answers before it returns.
class ScreenCapture
{
public:
    virtual ~ScreenCapture() = default;

    // The displays, the windows front to back and their applications. Desktop windows are
    // left out when excludingDesktopWindows; windows not on screen when onScreenWindowsOnly.
    virtual Expected<ShareableContent> shareableContent(bool excludingDesktopWindows,
                                                        bool onScreenWindowsOnly) = 0;
    // One image as the filter and configuration say, in QImage::Format_ARGB32 (BGRA bytes).
    virtual Expected<QImage> captureImage(const ContentFilter &filter,
                                          const CaptureConfiguration &configuration) = 0;

    // The bundle identifier this service gives to the windows of this process.
    virtual std::optional<QString> ownBundleIdentifier() const = 0;

    // The server's image of the screen shows whatever is on it, so this application's own
    // windows are taken off the screen while a capture is prepared, and put back afterwards
    // as they were: nothing is activated, minimised windows stay minimised, the stacking
    // and the desktops do not change. Only windows that would show in region (global
    // points, the part of the screen the next image takes) are touched. Calls nest: only the
    // outermost restore shows them again.
    virtual void hideOwnWindows(const QRectF &region) = 0;
    virtual void restoreOwnWindows() = 0;

    // A capture of region (global points) comes after a pause: the service may get ready
    // to read it meanwhile, so that the capture itself takes less time.
    virtual void prepareToCapture(const QRectF &region) = 0;
};
