/*
 * Takes one preview at a time through a cycle. show() dismisses the old panel, registers the
 * thumbnail under a fresh key, wraps the owner's actions so that they also drive the dismissal
 * timer, and brings a panel up. dismiss() lets go of the panel at once, hides it after the fade
 * and parks it as the spare, which panelShowing() hands to a later preview. The view state reports
 * hovering and tag editing back, which stops or restarts the timer.
 */
#include "app/CapturePreviewOverlayController.h"

#include "app/CapturePreviewOverlayViewState.h"
#include "app/CapturePreviewThumbnailProvider.h"
#include "app/FloatingOverlayPanel.h"
#include "app/QmlShell.h"
#include "model/ScreenshotItem.h"
#include "platform/log/Log.h"
#include "platform/screens/Screens.h"
#include "platform/tasks/Task.h"
#include "platform/windowing/Windowing.h"

#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

#include <utility>

CapturePreviewOverlayController::CapturePreviewOverlayController(QQmlEngine &engine,
                                                                 Screens &screens,
                                                                 Windowing &windowing,
                                                                 QObject *parent)
    : QObject(parent), m_engine(engine), m_screens(screens), m_windowing(windowing)
{
    const QString id = QLatin1String(CapturePreviewThumbnailProvider::providerId);
    // The engine owns a provider added to it, so the destructor leaves it alone. One that is
    // already registered is reused, because adding a second under the same id would replace it.
    // The cast relies on this id being used for this provider type.
    m_thumbnails = static_cast<CapturePreviewThumbnailProvider *>(m_engine.imageProvider(id));
    if (!m_thumbnails) {
        m_thumbnails = new CapturePreviewThumbnailProvider;
        m_engine.addImageProvider(id, m_thumbnails);
    }
}

CapturePreviewOverlayController::~CapturePreviewOverlayController()
{
    cancelDismissTask();
    // The panels have no parent that would delete them. A panel still fading out is in neither
    // pointer; its orderOut finds the controller gone and deletes the panel itself.
    delete m_panel;
    delete m_sparePanel;
}

QRect CapturePreviewOverlayController::panelFrame(const QRect &visibleArea)
{
    // Built from x + width because QRect::right() is one pixel short of the edge. An area at 0, 0
    // of 1920 × 1040 gives x = 1920 - 310 - 20 = 1590 and y = 1040 - 244 - 20 = 776.
    return QRect(visibleArea.x() + visibleArea.width() - panelSize.width() - panelInset,
                 visibleArea.y() + visibleArea.height() - panelSize.height() - panelInset,
                 panelSize.width(), panelSize.height());
}

QRect CapturePreviewOverlayController::visibleAreaUnderPointer(const Screens &screens)
{
    const QList<ScreenDescription> all = screens.screens();
    const QPointF pointer = screens.pointerLocation();
    std::optional<ScreenDescription> chosen;
    for (const ScreenDescription &screen : all)
        if (screen.frame.contains(pointer)) {
            chosen = screen;
            break;
        }
    if (!chosen)
        chosen = screens.mainScreen();
    if (!chosen && !all.isEmpty())
        chosen = all.first();
    if (!chosen)
        return QRect(0, 0, 1280, 800);
    // Without the docks and panels, where the desktop tells them.
    return chosen->screen ? chosen->screen->availableGeometry() : chosen->frame.toRect();
}

void CapturePreviewOverlayController::show(ScreenshotItem *item, const QImage &thumbnail,
                                           bool initiallyCopied, Actions actions)
{
    // Also clears the pause flag. Were it left set by a pointer resting on the old panel,
    // scheduleAutoDismiss() at the end would start no timer for the new one.
    dismiss();

    // Counts from 1, since 0 in m_shownPreview means that none is shown.
    const quint64 preview = ++m_previewCounter;
    // The callbacks live in the view state, which belongs to a panel that can outlast the
    // controller while it fades, hence the guarded pointer.
    const QPointer<CapturePreviewOverlayController> self(this);
    CapturePreviewOverlayViewState::Actions viewActions{
        {
            [self, copy = std::move(actions.onCopy)] {
                if (self)
                    self->afterCopy(copy);
            },
            std::move(actions.onTogglePin),
            std::move(actions.onAddTag),
            [self, remove = std::move(actions.onDelete)] {
                if (self)
                    self->afterActionDismiss(remove);
            },
            [self, open = std::move(actions.onOpenLibrary)] {
                if (self)
                    self->afterActionDismiss(open);
            },
        },
        // The pointer leaving a panel as it is ordered out must not touch the timers of the
        // preview that came after it.
        [self, preview](bool paused) {
            if (self && self->m_shownPreview == preview)
                self->setInteractionPaused(paused);
        },
        [self] {
            if (self)
                self->dismiss();
        },
    };

    // The counter keeps two previews of the same item apart: when preview 3 is ordered out after
    // preview 4 has come up, removing its key must not take the newer thumbnail away.
    const QString key =
        QStringLiteral("%1-%2").arg(item->id().toString(QUuid::WithoutBraces)).arg(preview);
    m_thumbnails->insert(key, thumbnail);
    const QUrl thumbnailSource(
        QStringLiteral("image://%1/%2")
            .arg(QLatin1String(CapturePreviewThumbnailProvider::providerId), key));

    auto *state = new CapturePreviewOverlayViewState(item, thumbnailSource, initiallyCopied,
                                                     std::move(viewActions));
    CapturePreviewThumbnailProvider *thumbnails = m_thumbnails;
    // Covers the paths that never reach orderOut, such as a view that fails to load. The engine is
    // the context and the provider is captured directly, so this works without the controller;
    // removing a key twice does no harm.
    connect(state, &QObject::destroyed, &m_engine, [thumbnails, key] { thumbnails->remove(key); });
    FloatingOverlayPanel *panel = panelShowing(state);
    if (!panel)
        return;

    panel->setGeometry(panelFrame(visibleAreaUnderPointer(m_screens)));
    if (panel->isTranslucent())
        panel->setOpacity(0);
    // Again for a panel shown before: the window manager drops the property of a window
    // that was hidden.
    m_windowing.showOnAllDesktops(*panel);
    // Shown without activation: the panel does not accept the focus, so the user's
    // application keeps it.
    panel->show();
    m_panel = panel;
    m_shownPreview = preview;
    m_shownThumbnailKey = key;
    if (panel->isTranslucent())
        fade(panel, 1.0, m_timings.fadeIn, true, {});

    scheduleAutoDismiss(m_timings.autoDismiss);
}

FloatingOverlayPanel *
CapturePreviewOverlayController::panelShowing(CapturePreviewOverlayViewState *state)
{
    // Taken out of the member so that the spare cannot be handed out twice.
    FloatingOverlayPanel *panel = std::exchange(m_sparePanel, nullptr);
    if (panel && panel->isTranslucent() != m_screens.hasCompositor()) {
        // A compositor came or went since it was built.
        delete panel;
        panel = nullptr;
    }
    if (panel) {
        // Building the view takes the GUI thread milliseconds in the middle of a capture;
        // the panel of the last preview, hidden since, takes the new state instead.
        auto *previous = panel->findChild<CapturePreviewOverlayViewState *>(
            QString(), Qt::FindDirectChildrenOnly);
        // The order matters: the old state was looked up before the panel got a second child of
        // that type, and it is deleted only after the view has moved to the new one, so no binding
        // reads a deleted object.
        state->setParent(panel);
        panel->rootObject()->setProperty("preview", QVariant::fromValue(state));
        delete previous;
    } else {
        panel = new FloatingOverlayPanel(&m_engine, m_screens.hasCompositor(), panelCornerRadius);
        state->setParent(panel);
        // Initial properties count only if they are set before setSource() creates the root
        // object.
        panel->setInitialProperties({{QStringLiteral("preview"), QVariant::fromValue(state)}});
        panel->setSource(QmlShell::moduleUrl(QStringLiteral("app/CapturePreviewOverlayView.qml")));
        if (panel->status() != QQuickView::Ready) {
            for (const QQmlError &error : panel->errors())
                tessarineLog(QStringLiteral("Failed to build the capture preview: ") +
                             error.toString());
            delete panel;
            return nullptr;
        }
    }
    // A reused panel may have been dismissed with its tag editor open and would still accept the
    // focus, so the flag is set afresh from the new state.
    panel->setAcceptsKeyboard(state->isAddingTag());
    connect(state, &CapturePreviewOverlayViewState::isAddingTagChanged, panel,
            [panel, state] { panel->setAcceptsKeyboard(state->isAddingTag()); });
    return panel;
}

void CapturePreviewOverlayController::dismiss()
{
    cancelDismissTask();
    m_isInteractionPaused = false;
    m_shownPreview = 0;
    if (!m_panel)
        return;
    FloatingOverlayPanel *panel = m_panel;
    // Cleared before the fade: a show() during it must not touch this panel, and panel() reports
    // none from now on.
    m_panel = nullptr;
    const QPointer<CapturePreviewOverlayController> self(this);
    // The key moves into the closure because the next show() overwrites the member before this
    // fade ends.
    const auto orderOut = [self, panel, key = std::exchange(m_shownThumbnailKey, QString())] {
        panel->hide();
        if (!self) {
            panel->deleteLater();
            return;
        }
        // The capture's pixels go now; the panel waits, hidden, for the next preview.
        self->m_thumbnails->remove(key);
        // Two panels can be fading at once when previews follow each other within 160 ms. The
        // first to finish becomes the spare, the other is deleted.
        if (self->m_sparePanel)
            panel->deleteLater();
        else
            self->m_sparePanel = panel;
        emit self->panelClosed();
    };
    if (panel->isTranslucent())
        fade(panel, 0.0, m_timings.fadeOut, false, orderOut);
    else
        orderOut();
}

void CapturePreviewOverlayController::fade(FloatingOverlayPanel *panel, qreal to,
                                           std::chrono::milliseconds duration, bool easeOut,
                                           std::function<void()> done)
{
    auto *animation = new QPropertyAnimation(panel, "opacity", panel);
    animation->setDuration(int(duration.count()));
    // Without a start value the animation begins at the current opacity, so a panel dismissed
    // halfway through its fade-in does not jump to full opacity first.
    animation->setEndValue(to);
    animation->setEasingCurve(easeOut ? QEasingCurve::OutCubic : QEasingCurve::InOutQuad);
    if (done)
        connect(animation, &QPropertyAnimation::finished, panel, [panel, done = std::move(done)] {
            // Ordered out from a main-thread task once the fade has ended.
            auto *task = new Task(panel);
            task->sleep(std::chrono::milliseconds(0), done);
        });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CapturePreviewOverlayController::cancelDismissTask()
{
    if (m_dismissTask) {
        m_dismissTask->cancel();
        m_dismissTask->deleteLater();
    }
    m_dismissTask = nullptr;
}

void CapturePreviewOverlayController::scheduleAutoDismiss(std::chrono::milliseconds after)
{
    // Done even when paused, so at most one dismissal is pending and a pause leaves none.
    cancelDismissTask();
    if (m_isInteractionPaused)
        return;
    auto *task = new Task(this);
    m_dismissTask = task;
    task->sleep(after, [this, task] {
        task->deleteLater();
        // Forgotten before dismiss() runs, which would otherwise cancel the very task that is
        // calling it. The comparison spares a newer task.
        if (m_dismissTask == task)
            m_dismissTask = nullptr;
        dismiss();
    });
}

void CapturePreviewOverlayController::setInteractionPaused(bool paused)
{
    // Set first, since scheduleAutoDismiss() reads it. Each report of false starts the delay over.
    m_isInteractionPaused = paused;
    if (paused)
        cancelDismissTask();
    else
        scheduleAutoDismiss(m_timings.afterInteraction);
}

void CapturePreviewOverlayController::afterCopy(const std::function<void()> &action)
{
    if (action)
        action();
    // Starts nothing while the pointer still rests on the panel; leaving it then starts the 2.5 s
    // delay instead.
    scheduleAutoDismiss(m_timings.afterCopy);
}

void CapturePreviewOverlayController::afterActionDismiss(const std::function<void()> &action)
{
    if (action)
        action();
    // Hides the panel or defers its deletion, so the view state whose button led here outlives the
    // call.
    dismiss();
}
