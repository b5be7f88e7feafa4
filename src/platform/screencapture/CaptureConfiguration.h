#pragma once

#include "platform/screencapture/ShareableContent.h"

#include <QRectF>
#include <QSize>

#include <optional>
#include <variant>

// What one capture shows: a display without the windows of some applications, or one
// window on its own.
class ContentFilter
{
public:
    static ContentFilter display(ShareableDisplay display,
                                 QList<ShareableApplication> excludedApplications)
    {
        ContentFilter filter;
        filter.m_target = DisplayTarget{display, std::move(excludedApplications)};
        return filter;
    }
    static ContentFilter desktopIndependentWindow(ShareableWindow window)
    {
        ContentFilter filter;
        filter.m_target = window;
        return filter;
    }

    const ShareableDisplay *targetDisplay() const
    {
        const auto *target = std::get_if<DisplayTarget>(&m_target);
        return target ? &target->display : nullptr;
    }
    QList<ShareableApplication> excludedApplications() const
    {
        const auto *target = std::get_if<DisplayTarget>(&m_target);
        return target ? target->excluded : QList<ShareableApplication>();
    }
    const ShareableWindow *targetWindow() const { return std::get_if<ShareableWindow>(&m_target); }

private:
    struct DisplayTarget
    {
        ShareableDisplay display;
        QList<ShareableApplication> excluded;
    };
    ContentFilter() = default;

    std::variant<DisplayTarget, ShareableWindow> m_target;
};

// How one image is taken. The image always has the configured pixel size, is 32-bit
// BGRA and never shows the pointer.
struct CaptureConfiguration
{
    // Part of the display to capture, in the display's points; the whole display when none.
    std::optional<QRectF> sourceRect;
    QSize size;
};
