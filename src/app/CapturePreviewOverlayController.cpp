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

CapturePreviewOverlayController::CapturePreviewOverlayController(QQmlEngine &engine,
                                                                 Screens &screens,
                                                                 Windowing &windowing,
                                                                 QObject *parent)
    : QObject(parent), m_engine(engine), m_screens(screens), m_windowing(windowing)
{
    const QString id = QLatin1String(CapturePreviewThumbnailProvider::providerId);
    m_thumbnails = static_cast<CapturePreviewThumbnailProvider *>(m_engine.imageProvider(id));
    if (!m_thumbnails) {
        m_thumbnails = new CapturePreviewThumbnailProvider;
        m_engine.addImageProvider(id, m_thumbnails);
    }
}

CapturePreviewOverlayController::~CapturePreviewOverlayController()
{
    cancelDismissTask();
    delete m_panel;
}

QRect CapturePreviewOverlayController::panelFrame(const QRect &visibleArea)
{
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
    dismiss();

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
        [self](bool paused) {
            if (self)
                self->setInteractionPaused(paused);
        },
        [self] {
            if (self)
                self->dismiss();
        },
    };

    const QString key = QStringLiteral("%1-%2")
                            .arg(item->id().toString(QUuid::WithoutBraces))
                            .arg(++m_thumbnailCounter);
    m_thumbnails->insert(key, thumbnail);
    const QUrl thumbnailSource(
        QStringLiteral("image://%1/%2")
            .arg(QLatin1String(CapturePreviewThumbnailProvider::providerId), key));

    auto *panel = new FloatingOverlayPanel(&m_engine, m_screens.hasCompositor(), panelCornerRadius);
    auto *state = new CapturePreviewOverlayViewState(item, thumbnailSource, initiallyCopied,
                                                     std::move(viewActions), panel);
    connect(state, &CapturePreviewOverlayViewState::isAddingTagChanged, panel,
            [panel, state] { panel->setAcceptsKeyboard(state->isAddingTag()); });
    CapturePreviewThumbnailProvider *thumbnails = m_thumbnails;
    connect(panel, &QObject::destroyed, &m_engine, [thumbnails, key] { thumbnails->remove(key); });
    panel->setInitialProperties({{QStringLiteral("preview"), QVariant::fromValue(state)}});
    panel->setSource(QmlShell::moduleUrl(QStringLiteral("app/CapturePreviewOverlayView.qml")));
    if (panel->status() != QQuickView::Ready) {
        for (const QQmlError &error : panel->errors())
            tessarineLog(QStringLiteral("Failed to build the capture preview: ") +
                         error.toString());
        delete panel;
        return;
    }

    panel->setGeometry(panelFrame(visibleAreaUnderPointer(m_screens)));
    if (panel->isTranslucent())
        panel->setOpacity(0);
    m_windowing.showOnAllDesktops(*panel);
    // Shown without activation: the panel does not accept the focus, so the user's
    // application keeps it.
    panel->show();
    m_panel = panel;
    if (panel->isTranslucent())
        fade(panel, 1.0, m_timings.fadeIn, true, {});

    scheduleAutoDismiss(m_timings.autoDismiss);
}

void CapturePreviewOverlayController::dismiss()
{
    cancelDismissTask();
    m_isInteractionPaused = false;
    if (!m_panel)
        return;
    FloatingOverlayPanel *panel = m_panel;
    m_panel = nullptr;
    const QPointer<CapturePreviewOverlayController> self(this);
    const auto orderOut = [self, panel] {
        panel->hide();
        panel->deleteLater();
        if (self)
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
    cancelDismissTask();
    if (m_isInteractionPaused)
        return;
    auto *task = new Task(this);
    m_dismissTask = task;
    task->sleep(after, [this, task] {
        task->deleteLater();
        if (m_dismissTask == task)
            m_dismissTask = nullptr;
        dismiss();
    });
}

void CapturePreviewOverlayController::setInteractionPaused(bool paused)
{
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
    scheduleAutoDismiss(m_timings.afterCopy);
}

void CapturePreviewOverlayController::afterActionDismiss(const std::function<void()> &action)
{
    if (action)
        action();
    dismiss();
}
