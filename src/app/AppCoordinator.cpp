#include "app/AppCoordinator.h"

#include "app/CapturePreviewOverlayController.h"
#include "app/QmlShell.h"
#include "model/AppSettings.h"
#include "platform/captureaccess/ScreenCaptureAccess.h"
#include "platform/tasks/Task.h"
#include "services/CaptureManager.h"
#include "services/OCRManager.h"

namespace {

std::optional<QUuid> uuidFromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    const QUuid id =
        value.metaType() == QMetaType::fromType<QUuid>() ? value.toUuid() : QUuid(value.toString());
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

} // namespace

AppCoordinator::AppCoordinator(PlatformServices services, QObject *parent)
    : QObject(parent), m_platform(std::move(services))
{
    m_settings = std::make_unique<AppSettings>(*m_platform.defaults, *m_platform.bookmarks,
                                               *m_platform.paths);
    m_captureManager =
        std::make_unique<CaptureManager>(*m_platform.screenCapture, *m_platform.screens,
                                         *m_platform.workspace, *m_platform.captureAccess);
    m_ocrManager = std::make_unique<OCRManager>();
    m_qmlShell = std::make_unique<QmlShell>(m_platform.symbols);
    m_previewOverlay = std::make_unique<CapturePreviewOverlayController>(*m_qmlShell->engine(),
                                                                         *m_platform.screens);
}

AppCoordinator::~AppCoordinator() = default;

void AppCoordinator::setLastErrorMessage(const std::optional<QString> &message)
{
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

void AppCoordinator::setOnClosePopover(std::function<void()> callback)
{
    m_onClosePopover = std::move(callback);
}

void AppCoordinator::setOnShowLibraryWindow(std::function<void(std::optional<QUuid>)> callback)
{
    m_onShowLibraryWindow = std::move(callback);
}

void AppCoordinator::setOnShowSettingsWindow(std::function<void()> callback)
{
    m_onShowSettingsWindow = std::move(callback);
}

void AppCoordinator::setOnShowPermissionOnboarding(std::function<void()> callback)
{
    m_onShowPermissionOnboarding = std::move(callback);
}

void AppCoordinator::closePopover() const
{
    if (m_onClosePopover)
        m_onClosePopover();
}

void AppCoordinator::showOnboardingCallback() const
{
    if (m_onShowPermissionOnboarding)
        m_onShowPermissionOnboarding();
}

bool AppCoordinator::refreshScreenRecordingPermission()
{
    return m_platform.captureAccess->preflight();
}

void AppCoordinator::capture(const QString &kindRawValue)
{
    if (const auto kind = captureTypeFromRawValue(kindRawValue))
        capture(*kind);
}

void AppCoordinator::capture(CaptureType kind)
{
    closePopover();
    if (!refreshScreenRecordingPermission()) {
        showOnboardingCallback();
        return;
    }
    // The task holds the coordinator weakly: as its child it ends with it, and the
    // completion checks that the coordinator is still there.
    auto *task = new Task(this);
    task->sleep(std::chrono::milliseconds(0), [this, task, kind] {
        const QPointer<AppCoordinator> self(this);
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
            refreshScreenRecordingPermission();
            showOnboardingCallback();
            return;
        case CaptureError::Code::cancelled:
        case CaptureError::Code::selectionTooSmall:
            return;
        default:
            break;
        }
    }
    setLastErrorMessage(outcome.errorDescription());
}

void AppCoordinator::handleCaptureResult(const CaptureResult &result)
{
    Q_UNUSED(result);
    setLastErrorMessage(std::nullopt);
}

void AppCoordinator::showLibrary(const QString &focusId)
{
    showLibrary(uuidFromVariant(focusId.isEmpty() ? QVariant() : QVariant(focusId)));
}

void AppCoordinator::showLibrary(std::optional<QUuid> focus)
{
    setFocusedScreenshotID(focus);
    closePopover();
    if (m_onShowLibraryWindow)
        m_onShowLibraryWindow(focus);
}

void AppCoordinator::showSettings()
{
    closePopover();
    if (m_onShowSettingsWindow)
        m_onShowSettingsWindow();
}

void AppCoordinator::showPermissionOnboarding()
{
    closePopover();
    if (m_onShowPermissionOnboarding)
        m_onShowPermissionOnboarding();
}

void AppCoordinator::start() {}

void AppCoordinator::shutdown()
{
    m_previewOverlay->dismiss();
}
