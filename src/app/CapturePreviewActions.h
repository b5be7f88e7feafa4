#pragma once

#include <QString>

#include <functional>

// What the buttons of a capture's preview do; the owner of the preview supplies them.
struct CapturePreviewActions
{
    std::function<void()> onCopy;
    std::function<void()> onTogglePin;
    std::function<void(const QString &)> onAddTag;
    std::function<void()> onDelete;
    std::function<void()> onOpenLibrary;
};
