#pragma once

#include "platform/screencapture/ShareableContent.h"
#include "platform/screens/Screens.h"
#include "platform/workspace/Workspace.h"
#include "services/AreaSelectionResult.h"
#include "services/AreaSelectionSession.h"
#include "services/CaptureOutcome.h"
#include "services/WindowSelectionSession.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ScreenCapture;
class ScreenCaptureAccess;
class Task;

// Takes the three kinds of capture (a dragged area, a picked window, the screen under the
// pointer) and names the application each is attributed to: the last other application
// that was active. One capture runs at a time. Main thread only.
//
// Each operation is asynchronous: it returns at once and later calls its completion exactly
// once, on the main thread, never before the operation has returned (a refusal arrives on
// the next turn of the event loop). The completion gets a CaptureOutcome: the
// CaptureResult, or a CaptureError, or the screen-capture service's own error when it could
// not list what there is to capture. For example:
//
//     manager.captureArea([this](const CaptureOutcome &outcome) {
//         if (const CaptureResult *result = outcome.result())
//             handle(*result);
//         else if (!isSilent(outcome.captureError())) // cancelled, selectionTooSmall
//             showError(outcome.errorDescription());
//     });
class CaptureManager final : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const CaptureOutcome &)>;

    // How long a capture waits after the overlays are gone, so that the windows beneath
    // have repainted.
    struct Pauses
    {
        std::chrono::milliseconds afterSelection{70};
        std::chrono::milliseconds beforeFullScreen{80};
    };

    CaptureManager(ScreenCapture &capture, Screens &screens, Workspace &workspace,
                   ScreenCaptureAccess &access, QObject *parent = nullptr);
    // A capture still running ends with cancelled.
    ~CaptureManager() override;

    // Lets the user drag an area on any screen, then captures it at that screen's scale.
    // Ends with cancelled (Escape, right click) or selectionTooSmall (under 4 points, or
    // under 2 once clipped to the display) without an image.
    void captureArea(Completion completion);
    // Lets the user pick one of the windows on screen, then captures it. Ends with
    // noWindowFound before any overlay when no window qualifies.
    void captureWindow(Completion completion);
    // Captures the whole screen under the pointer.
    void captureFullScreen(Completion completion);

    bool isCapturing() const { return m_isCapturing; }
    QString lastExternalAppName() const { return m_lastExternalAppName; }
    std::optional<QString> lastExternalAppBundleID() const { return m_lastExternalAppBundleID; }
    AreaSelectionSession *activeAreaSession() const { return m_activeAreaSession; }
    WindowSelectionSession *activeWindowSession() const { return m_activeWindowSession; }

    // Benchmarks shorten the pauses to time the capture alone.
    void setPauses(Pauses pauses) { m_pauses = pauses; }

    // The rules the operations follow, on their own.
    static int pixelLength(qreal points, qreal scaleFactor);
    static std::optional<ShareableDisplay> findDisplay(std::optional<quint32> displayID,
                                                       const QList<ShareableDisplay> &displays);
    static QList<ShareableApplication>
    ownApplicationExclusions(const ShareableContent &content,
                             const std::optional<QString> &ownBundleIdentifier);
    static QList<ShareableWindow>
    candidateWindows(const ShareableContent &content,
                     const std::optional<QString> &ownBundleIdentifier);
    static qreal scaleForWindowFrame(const QRectF &frame, const QList<ScreenDescription> &screens,
                                     const std::optional<ScreenDescription> &mainScreen);

private:
    struct Operation;
    using ImageResult = std::variant<QImage, CaptureError, PlatformError>;

    // Outcomes found before an operation returns wait for the next turn of the event loop.
    enum class Delivery { now, later };

    bool begin(Completion &completion);
    void finish(CaptureOutcome outcome, Delivery delivery = Delivery::now);
    static void deliverLater(Completion completion, CaptureOutcome outcome);
    // The image, or nothing once the capture has finished with the error.
    std::optional<QImage> imageOrFinish(ImageResult image);
    void pauseThen(std::chrono::milliseconds pause, const QRectF &region,
                   std::function<void()> step);
    void recordFrontmostApplication(const ApplicationInfo &application);
    bool isOwnApplication(const ApplicationInfo &application) const;
    std::pair<QString, std::optional<QString>> currentSourceApplication();
    void areaSelected(const AreaSelectionResult &selection);
    void windowPicked(quint32 windowID, const QList<ShareableWindow> &candidates);
    ImageResult captureAreaImage(std::optional<quint32> displayID, const QRectF &rect,
                                 qreal scaleFactor);
    ImageResult captureWindowImage(const ShareableWindow &window);
    ImageResult captureDisplayImage(const ScreenDescription &screen);
    std::optional<ScreenDescription> screenUnderMouse() const;

    ScreenCapture &m_capture;
    Screens &m_screens;
    Workspace &m_workspace;
    ScreenCaptureAccess &m_access;
    const std::optional<QString> m_ownBundleIdentifier;

    bool m_isCapturing = false;
    QPointer<AreaSelectionSession> m_activeAreaSession;
    QPointer<WindowSelectionSession> m_activeWindowSession;
    QString m_lastExternalAppName = QStringLiteral("Desktop");
    std::optional<QString> m_lastExternalAppBundleID;
    QMetaObject::Connection m_workspaceObserver;
    std::unique_ptr<Operation> m_operation;
    Pauses m_pauses;
};
