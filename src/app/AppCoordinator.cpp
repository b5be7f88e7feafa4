/*
 * Owns the services of the app and joins them: a hotkey or a caller starts a capture, the outcome
 * is stored in the background, and the stored item then goes to text recognition and, if wanted,
 * to a floating preview. Recognised text comes back through a queue signal and is written to the
 * record by its id, so no item pointer has to outlive the wait. The constructor builds and
 * connects the services, start() sets them going and shutdown() stops them. Views are reached
 * through signals that ask for the popover, library, settings or onboarding.
 */
#include "app/AppCoordinator.h"

#include "app/CapturePreviewOverlayController.h"
#include "app/QmlShell.h"
#include "app/RecognitionQueue.h"
#include "model/AppSettings.h"
#include "model/ScreenshotItem.h"
#include "model/StorageManager.h"
#include "platform/bookmark/Bookmarks.h"
#include "platform/captureaccess/ScreenCaptureAccess.h"
#include "platform/log/Log.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/tasks/Task.h"
#include "services/CaptureManager.h"
#include "services/HotkeyManager.h"
#include "services/MLXModelManager.h"
#include "services/OCRManager.h"
#include "services/PermissionManager.h"
#include "services/SystemScreenshotShortcuts.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Turns a loosely typed id into an optional one. Missing values, text that is no UUID and the null
// UUID all end as nullopt, so callers have a single case for "no id".
std::optional<QUuid> uuidFromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    const QUuid id =
        value.metaType() == QMetaType::fromType<QUuid>() ? value.toUuid() : QUuid(value.toString());
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

CaptureType captureTypeFor(HotkeyAction action)
{
    switch (action) {
    case HotkeyAction::areaCapture:
        return CaptureType::area;
    case HotkeyAction::fullScreenCapture:
        return CaptureType::fullScreen;
    case HotkeyAction::windowCapture:
        return CaptureType::window;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new action is left out.
    return CaptureType::area;
}

} // namespace

// The platform services are moved into m_platform first, because everything built below holds
// references into it. The order matters: storage reads the settings, the queue needs the OCR
// manager, and the overlay needs the shell's QML engine.
AppCoordinator::AppCoordinator(PlatformServices services, QObject *parent)
    : QObject(parent), m_platform(std::move(services))
{
    m_settings = std::make_unique<AppSettings>(*m_platform.defaults, *m_platform.bookmarks,
                                               *m_platform.paths);
    m_settings->setLoginItemService(m_platform.loginItem.get());
    auto storage = StorageManager::open(*m_settings, *m_platform.files, *m_platform.paths,
                                        *m_platform.workspace, *m_platform.pasteboard);
    // Without a store no capture could be kept.
    if (!storage)
        qFatal("Unable to initialize SQLite ModelContainer: %s",
               qPrintable(storage.errorDescription()));
    m_storageManager = std::move(storage).value();
    m_captureManager =
        std::make_unique<CaptureManager>(*m_platform.screenCapture, *m_platform.screens,
                                         *m_platform.workspace, *m_platform.captureAccess);
    m_ocrManager = std::make_unique<OCRManager>(m_platform.textRecognizers);
    m_recognitionQueue = std::make_unique<RecognitionQueue>(*m_ocrManager);
    // The request brings back the mode and tagging choice it was made with, so changing the
    // settings while it waits does not alter how its text is applied.
    connect(m_recognitionQueue.get(), &RecognitionQueue::recognised, this,
            [this](const RecognitionQueue::Request &request, const QString &text) {
                applyRecognition(request.id, request.mode, request.autoTag, text);
            });
    m_mlxModelManager =
        std::make_unique<MLXModelManager>(*m_settings, *m_platform.mlxRuntime, *m_platform.paths);
    m_hotkeyManager = std::make_unique<HotkeyManager>(*m_platform.hotkeys);
    m_permissionManager =
        std::make_unique<PermissionManager>(*m_platform.captureAccess, *m_platform.workspace);
    // These keys are optional on a platform; without them m_systemScreenshotShortcuts stays null.
    if (m_platform.systemScreenshotKeys) {
        m_systemScreenshotShortcuts =
            std::make_unique<SystemScreenshotShortcuts>(*m_platform.systemScreenshotKeys);
    }
    m_qmlShell = std::make_unique<QmlShell>(m_platform.symbols, m_storageManager.get());
    m_previewOverlay = std::make_unique<CapturePreviewOverlayController>(
        *m_qmlShell->engine(), *m_platform.screens, *m_platform.windowing);
    // Comes last because it dereferences the storage, settings and hotkey managers.
    bindManagerCallbacks();
}

AppCoordinator::~AppCoordinator()
{
    // The services' callbacks point back here; none may run while the members go.
    m_hotkeyManager->setOnActionTriggered({});
    m_settings->setOnHotkeysChanged({});
}

void AppCoordinator::bindManagerCallbacks()
{
    // The callbacks hold a guarded pointer, so one that runs after the coordinator is gone does
    // nothing, or, for the retention period, answers thirty days.
    const QPointer<AppCoordinator> self(this);
    m_storageManager->setEffectiveRetentionProvider([self] {
        return self ? self->m_settings->retentionPeriod() : RetentionPeriod::thirtyDays;
    });
    // Changed hotkeys take effect at once, by registering from the settings again.
    m_settings->setOnHotkeysChanged([self] {
        if (self)
            self->m_hotkeyManager->registerHotkeys(*self->m_settings);
    });
    m_hotkeyManager->setOnActionTriggered([self](HotkeyAction action) {
        if (self)
            self->capture(captureTypeFor(action));
    });
}

void AppCoordinator::start()
{
    m_hotkeyManager->registerHotkeys(*m_settings);
    m_storageManager->startCleanupScheduler();
    m_mlxModelManager->setState(
        MLXModelState::unavailable(MLXModelManager::modelUnavailableReason));
    m_mlxModelManager->setCachedSizeBytes(0);
    // Missing permission only asks for onboarding; the start goes on, since taking up old
    // recognitions needs stored files and not screen access.
    if (!refreshScreenRecordingPermission())
        emit onboardingRequested();
    resumeUnfinishedRecognitions();
}

// A recognition still waiting or running when the process ended (a crash, a log-out) left
// its record without text; it is taken up again at the next launch.
void AppCoordinator::resumeUnfinishedRecognitions()
{
    // Read once for the whole batch: resumed items use the settings of this launch, not those in
    // force when they were captured.
    const OCREngineMode mode = m_settings->ocrEngineMode();
    const bool autoTag = m_settings->aiAutoTaggingEnabled();
    QList<RecognitionQueue::Request> unfinished;
    for (const ScreenshotItem *item : m_storageManager->screenshots()) {
        if (!item->ocrCompleted())
            unfinished << RecognitionQueue::Request{item->id(), item->filePath(), mode, autoTag};
    }
    m_recognitionQueue->requestLater(unfinished);
}

void AppCoordinator::shutdown()
{
    // A capture whose file is still being written would end up without its record.
    m_storageManager->finishPendingSaves();
    m_hotkeyManager->unregisterAllHotkeys();
    m_storageManager->stopCleanupScheduler();
    m_mlxModelManager->unloadModel(true);
    // Access is ended while the settings still hold the URL; once it is cleared below, there would
    // be nothing left to pass to stopAccessing.
    if (const auto url = m_settings->activeSecurityScopedURL())
        m_platform.bookmarks->stopAccessing(url->toLocalFile());
    m_settings->setActiveSecurityScopedURL(std::nullopt);
    m_previewOverlay->dismiss();
}

void AppCoordinator::setLastErrorMessage(const std::optional<QString> &message)
{
    // An equal value emits nothing, so clearing a message that is already clear does not wake the
    // listeners.
    if (m_lastErrorMessage == message)
        return;
    m_lastErrorMessage = message;
    emit lastErrorMessageChanged();
}

void AppCoordinator::setFocusedScreenshotID(const std::optional<QUuid> &id)
{
    if (m_focusedScreenshotID == id)
        return;
    m_focusedScreenshotID = id;
    emit focusedScreenshotIDChanged();
}

// No message is given as an invalid QVariant, which the setter below reads back as nullopt.
QVariant AppCoordinator::lastErrorMessageVariant() const
{
    return m_lastErrorMessage ? QVariant(*m_lastErrorMessage) : QVariant();
}

void AppCoordinator::setLastErrorMessageVariant(const QVariant &message)
{
    setLastErrorMessage(message.isNull() || !message.isValid()
                            ? std::nullopt
                            : std::optional<QString>(message.toString()));
}

QVariant AppCoordinator::focusedScreenshotIDVariant() const
{
    return m_focusedScreenshotID ? QVariant(*m_focusedScreenshotID) : QVariant();
}

void AppCoordinator::setFocusedScreenshotIDVariant(const QVariant &id)
{
    setFocusedScreenshotID(uuidFromVariant(id));
}

void AppCoordinator::closePopover()
{
    emit popoverCloseRequested();
}

// Asks the platform afresh on each call and records the answer in the permission manager, so a
// grant or withdrawal made while the app runs is noticed at the next capture.
bool AppCoordinator::refreshScreenRecordingPermission()
{
    m_permissionManager->setScreenRecordingGranted(m_platform.captureAccess->preflight());
    return m_permissionManager->isScreenRecordingGranted();
}

void AppCoordinator::capture(CaptureType kind)
{
    // Comes before the permission check, so the popover is asked to close even when the capture
    // ends in onboarding.
    closePopover();
    if (!refreshScreenRecordingPermission()) {
        emit onboardingRequested();
        return;
    }
    // No capture state of our own: a second capture while one runs is refused by the
    // capture manager, and that refusal ends as a message.
    auto *task = new Task(this);
    task->sleep(std::chrono::milliseconds(0), [this, task, kind] {
        const QPointer<AppCoordinator> self(this);
        // The task stays alive until the outcome arrives. The guard is tested before the task is
        // touched, because the task is a child of the coordinator and is destroyed with it.
        const auto completion = [self, task](const CaptureOutcome &outcome) {
            if (!self)
                return;
            task->deleteLater();
            self->handleCaptureOutcome(outcome);
        };
        switch (kind) {
        case CaptureType::area:
            m_captureManager->captureArea(completion);
            break;
        case CaptureType::window:
            m_captureManager->captureWindow(completion);
            break;
        case CaptureType::fullScreen:
            m_captureManager->captureFullScreen(completion);
            break;
        }
    });
}

void AppCoordinator::handleCaptureOutcome(const CaptureOutcome &outcome)
{
    if (const CaptureResult *result = outcome.result()) {
        handleCaptureResult(*result);
        return;
    }
    if (const CaptureError *error = outcome.captureError()) {
        switch (error->code()) {
        case CaptureError::Code::permissionDenied:
            // Permission can be withdrawn between the check in capture() and the capture itself,
            // so the recorded state is renewed before onboarding opens.
            refreshScreenRecordingPermission();
            emit onboardingRequested();
            return;
        case CaptureError::Code::cancelled:
        // The user ended these captures, so they pass in silence and leave an earlier message as
        // it is.
        case CaptureError::Code::selectionTooSmall:
            return;
        default:
            break;
        }
    }
    // Takes the remaining capture errors and also failures that carry no CaptureError.
    setLastErrorMessage(outcome.errorDescription());
}

QString AppCoordinator::engineLabel(OCREngineMode mode)
{
    return mode == OCREngineMode::mlxVLMOnly ? QStringLiteral("Apple Vision (Fallback)")
                                             : QStringLiteral("Apple Vision");
}

// One entry per time the text is applied, its value saying whether that pass may tag. With tagging
// on, the hybrid mode gives {false, true}, two passes over the same text; other modes give {true},
// a single pass.
QList<bool> AppCoordinator::resultApplications(OCREngineMode mode, bool autoTag)
{
    if (mode == OCREngineMode::hybridVisionAndMLX)
        return {false, autoTag};
    return {autoTag};
}

void AppCoordinator::applyRecognition(const QUuid &id, OCREngineMode mode, bool autoTag,
                                      const QString &text)
{
    const OCRResult result{text, QString(), {}, engineLabel(mode)};
    for (const bool tagging : resultApplications(mode, autoTag))
        m_storageManager->applyOCRResult(id, result, tagging);
}

void AppCoordinator::handleCaptureResult(const CaptureResult &result)
{
    // A successful capture clears the message of an earlier failure; a failed save sets a new one
    // later.
    setLastErrorMessage(std::nullopt);
    if (m_settings->playCaptureSound())
        m_platform.sound->play(QStringLiteral("Pop"));
    // Copied before the save starts, so the clipboard has the image even if writing the file
    // fails.
    if (m_settings->copyToClipboardAutomatically())
        m_storageManager->copyImageToClipboard(result.image);

    // Encoded and written off this thread; the road goes on here once the capture is stored.
    m_storageManager->saveScreenshotInBackground(
        result, [this, result](const Expected<ScreenshotItem *> &saved) {
            handleSavedCapture(result, saved);
        });
}

void AppCoordinator::handleSavedCapture(const CaptureResult &result,
                                        const Expected<ScreenshotItem *> &saved)
{
    // Without a stored item there is no id or file to recognise or preview, so the failure is
    // logged, shown and ends here.
    if (!saved) {
        const QString message =
            QStringLiteral("Failed to save screenshot: ") + saved.errorDescription();
        tessarineLog(message);
        setLastErrorMessage(message);
        return;
    }
    ScreenshotItem *item = *saved;
    const QUuid id = item->id();
    const OCREngineMode mode = m_settings->ocrEngineMode();
    const bool autoTag = m_settings->aiAutoTaggingEnabled();

    // Recognised on the recognition service's own threads; the result comes back to this
    // thread and is dropped when the coordinator is gone. A failure reads as no text.
    m_recognitionQueue->request({id, item->filePath(), mode, autoTag}, result.image);

    // The preview does not wait for the recognition, so it can appear before the item has its
    // text.
    if (m_settings->showFloatingPreview())
        showPreview(item, result.image);
}

void AppCoordinator::showPreview(ScreenshotItem *item, const QImage &image)
{
    const QPointer<AppCoordinator> self(this);
    // The item can be deleted while its preview is open; the guarded pointer then turns null and
    // the copy, pin, tag and trash actions do nothing. Opening the library needs only the id,
    // which is copied.
    const QPointer<ScreenshotItem> capture(item);
    const QUuid id = item->id();
    CapturePreviewOverlayController::Actions actions{
        [self, capture] {
            if (self && capture)
                self->copyImageToPasteboard(capture);
        },
        [self, capture] {
            if (self && capture)
                self->m_storageManager->togglePin(capture);
        },
        [self, capture](const QString &tag) {
            if (self && capture)
                self->m_storageManager->addTag(tag, capture);
        },
        [self, capture] {
            if (self && capture)
                self->m_storageManager->moveToTrash(capture);
        },
        [self, id] {
            if (self)
                self->showLibrary(std::optional<QUuid>(id));
        },
    };
    m_previewOverlay->show(item, image, m_settings->copyToClipboardAutomatically(),
                           std::move(actions));
}

void AppCoordinator::copyImageToPasteboard(ScreenshotItem *item)
{
    m_storageManager->copyImage(item);
}

void AppCoordinator::quit()
{
    // Queued, so that the view that asked finishes its event first.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void AppCoordinator::reprocessOCR(ScreenshotItem *item)
{
    if (!item)
        return;
    // Everything the request needs is copied now, because the item may be gone by the time the
    // task runs.
    const QUuid id = item->id();
    const QString filePath = item->filePath();
    const OCREngineMode mode = m_settings->ocrEngineMode();
    const bool autoTag = m_settings->aiAutoTaggingEnabled();
    auto *task = new Task(this);
    task->sleep(std::chrono::milliseconds(0), [this, task, id, filePath, mode, autoTag] {
        // Deletion is deferred, since the task is still running this callback.
        task->deleteLater();
        // Unlike a fresh capture, this passes no image, only the path of the stored file.
        m_recognitionQueue->request({id, filePath, mode, autoTag});
    });
}

void AppCoordinator::showLibrary(const QString &focusId)
{
    // An empty or malformed id opens the library without a focused item.
    showLibrary(uuidFromVariant(focusId.isEmpty() ? QVariant() : QVariant(focusId)));
}

void AppCoordinator::showLibrary(std::optional<QUuid> focus)
{
    // Set before the request goes out, so whoever answers it already finds the new focus; nullopt
    // clears an earlier one. The signal itself carries a null QUuid in that case.
    setFocusedScreenshotID(focus);
    closePopover();
    emit libraryRequested(focus.value_or(QUuid()));
}

void AppCoordinator::showSettings()
{
    closePopover();
    emit settingsRequested();
}

void AppCoordinator::showPermissionOnboarding()
{
    closePopover();
    emit onboardingRequested();
}
