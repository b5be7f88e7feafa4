#pragma once

#include "app/CapturePreviewActions.h"
#include "app/FloatingOverlayPanel.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <functional>
#include <optional>

class CapturePreviewOverlayViewState;
class CapturePreviewThumbnailProvider;
class QQmlEngine;
class Screens;
class ScreenshotItem;
class Task;
class Windowing;

// The floating preview of a new capture: one panel at a time in the bottom-right corner of
// the screen under the pointer, which fades in, closes itself after a few seconds unless the
// pointer rests on it or a tag is being typed, and offers Copy, Pin, Tag, Delete and opening
// the capture in the library. It knows nothing of the record store: the owner hands it the
// actions. Main thread.
class CapturePreviewOverlayController final : public QObject
{
    Q_OBJECT

public:
    using Actions = CapturePreviewActions;

    struct Timings
    {
        std::chrono::milliseconds autoDismiss{4000};
        std::chrono::milliseconds afterInteraction{2500};
        std::chrono::milliseconds afterCopy{1500};
        std::chrono::milliseconds fadeIn{220};
        std::chrono::milliseconds fadeOut{160};
    };

    static constexpr QSize panelSize{310, 244};
    static constexpr int panelInset = 20;
    static constexpr qreal panelCornerRadius = 14;

    // The engine builds the panel's view; it, screens and windowing must outlive the
    // controller.
    CapturePreviewOverlayController(QQmlEngine &engine, Screens &screens, Windowing &windowing,
                                    QObject *parent = nullptr);
    ~CapturePreviewOverlayController() override;

    // Replaces any preview by one of item; the old one fades out on its own. The panel of an
    // earlier preview, once ordered out, is shown again rather than built anew.
    void show(ScreenshotItem *item, const QImage &thumbnail, bool initiallyCopied, Actions actions);
    // Closes the current preview, if there is one.
    void dismiss();
    // (Re)starts the automatic dismissal, unless interaction pauses it.
    void scheduleAutoDismiss(std::chrono::milliseconds after);
    // Paused: no dismissal. Resumed: dismissal after the interaction delay (2.5 s).
    void setInteractionPaused(bool paused);
    // Runs action, then dismisses after the copy delay (1.5 s).
    void afterCopy(const std::function<void()> &action);
    // Runs action, then dismisses at once.
    void afterActionDismiss(const std::function<void()> &action);

    // The panel of the preview on screen; nullptr once it is dismissed.
    FloatingOverlayPanel *panel() const { return m_panel; }
    Task *dismissTask() const { return m_dismissTask; }
    bool isInteractionPaused() const { return m_isInteractionPaused; }
    std::chrono::milliseconds autoDismissDelay() const { return m_timings.autoDismiss; }
    // Tests shorten the delays.
    void setTimings(const Timings &timings) { m_timings = timings; }

    // The panel's frame in a screen's visible area: 20 points inside its bottom-right corner.
    static QRect panelFrame(const QRect &visibleArea);
    // The visible area of the screen under the pointer, else of the main screen, else of
    // the first; 0, 0, 1280 × 800 without any screen.
    static QRect visibleAreaUnderPointer(const Screens &screens);

signals:
    // A panel was ordered out (faded out and hidden).
    void panelClosed();

private:
    // A panel showing state: the spare one, or a new one; nullptr when the view fails.
    FloatingOverlayPanel *panelShowing(CapturePreviewOverlayViewState *state);
    void cancelDismissTask();
    void fade(FloatingOverlayPanel *panel, qreal to, std::chrono::milliseconds duration,
              bool easeOut, std::function<void()> done);

    QQmlEngine &m_engine;
    Screens &m_screens;
    Windowing &m_windowing;
    CapturePreviewThumbnailProvider *m_thumbnails = nullptr;
    QPointer<FloatingOverlayPanel> m_panel;
    // Hidden, kept for the next preview.
    QPointer<FloatingOverlayPanel> m_sparePanel;
    QPointer<Task> m_dismissTask;
    bool m_isInteractionPaused = false;
    Timings m_timings;
    quint64 m_previewCounter = 0;
    // The preview on screen (0: none), and its thumbnail's key in the provider.
    quint64 m_shownPreview = 0;
    QString m_shownThumbnailKey;
};
