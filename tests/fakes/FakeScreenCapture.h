/*
 * Answers content and image requests from public fields and logs the arguments of each call.
 * Hiding and announcing only change counters and lists, which captureImage copies into its
 * Request, so a test can check what came before each capture.
 */
#pragma once

#include "platform/screencapture/ScreenCapture.h"

#include <QList>

// A screen-capture service with content and images a test chooses, recording every
// capture it was asked for.
class FakeScreenCapture final : public ScreenCapture
{
public:
    struct Request
    {
        ContentFilter filter;
        CaptureConfiguration configuration;
        // Hides not yet restored at that moment; 0 means the windows were not hidden.
        int hiddenDepth = 0;
        // How many captures had been announced (prepareToCapture) when it was asked for.
        qsizetype prepared = 0;
    };

    Expected<ShareableContent> shareableContent(bool excludingDesktopWindows,
                                                bool onScreenWindowsOnly) override
    {
        contentRequests << qMakePair(excludingDesktopWindows, onScreenWindowsOnly);
        if (contentError)
            return *contentError;
        return content;
    }

    Expected<QImage> captureImage(const ContentFilter &filter,
                                  const CaptureConfiguration &configuration) override
    {
        // Logged before the error check, so failed captures appear too. After one prepareToCapture
        // and one hideOwnWindows, the entry holds 1 and 1.
        requests << Request{filter, configuration, hiddenDepth, preparedRegions.size()};
        if (imageError)
            return *imageError;
        // The size comes from the configuration alone; the filter does not affect the picture.
        QImage image(configuration.size, QImage::Format_ARGB32);
        image.fill(Qt::green);
        return image;
    }

    std::optional<QString> ownBundleIdentifier() const override { return ownBundleID; }
    void hideOwnWindows(const QRectF &region) override
    {
        ++hiddenDepth;
        hiddenRegions << region;
    }
    // Has no floor, so a restore without a hide shows as -1.
    void restoreOwnWindows() override { --hiddenDepth; }
    void prepareToCapture(const QRectF &region) override { preparedRegions << region; }

    ShareableContent content;
    std::optional<PlatformError> contentError;
    std::optional<PlatformError> imageError;
    std::optional<QString> ownBundleID = QStringLiteral("tessarine");
    QList<QPair<bool, bool>> contentRequests;
    QList<Request> requests;
    int hiddenDepth = 0;
    QList<QRectF> hiddenRegions;
    QList<QRectF> preparedRegions;
};
