#pragma once

#include "model/CaptureType.h"
#include "model/OCREngineMode.h"
#include "model/OCRResult.h"
#include "platform/Expected.h"
#include "platform/PlatformServices.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class CaptureManager;
class CaptureOutcome;
class CapturePreviewOverlayController;
class HotkeyManager;
class MLXModelManager;
class OCRManager;
class PermissionManager;
class QmlShell;
class RecognitionQueue;
class ScreenshotItem;
class StorageManager;
class SystemScreenshotShortcuts;
struct CaptureResult;

// Owns every service of the application and carries each command of the views to them:
// the road of each capture from its trigger to the stored, recognised record, the windows
// (asked of the application delegate by signals), start-up and shut-down. Main thread.
class AppCoordinator final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the one coordinator")
    Q_MOC_INCLUDE("model/AppSettings.h")
    Q_MOC_INCLUDE("model/StorageManager.h")
    Q_MOC_INCLUDE("model/ScreenshotItem.h")
    Q_MOC_INCLUDE("services/PermissionManager.h")
    Q_MOC_INCLUDE("services/HotkeyManager.h")
    Q_MOC_INCLUDE("services/MLXModelManager.h")
    Q_MOC_INCLUDE("services/SystemScreenshotShortcuts.h")
    // Null, or the message of the last failed capture or save.
    Q_PROPERTY(QVariant lastErrorMessage READ lastErrorMessageVariant WRITE
                   setLastErrorMessageVariant NOTIFY lastErrorMessageChanged FINAL)
    // Null, or the id of the capture the library window should select.
    Q_PROPERTY(QVariant focusedScreenshotID READ focusedScreenshotIDVariant WRITE
                   setFocusedScreenshotIDVariant NOTIFY focusedScreenshotIDChanged FINAL)
    Q_PROPERTY(AppSettings *settings READ settings CONSTANT FINAL)
    Q_PROPERTY(StorageManager *storageManager READ storageManager CONSTANT FINAL)
    Q_PROPERTY(MLXModelManager *mlxModelManager READ mlxModelManager CONSTANT FINAL)
    Q_PROPERTY(HotkeyManager *hotkeyManager READ hotkeyManager CONSTANT FINAL)
    Q_PROPERTY(PermissionManager *permissionManager READ permissionManager CONSTANT FINAL)
    Q_PROPERTY(SystemScreenshotShortcuts *systemScreenshotShortcuts READ systemScreenshotShortcuts
                   CONSTANT FINAL)

public:
    // Builds every service over the platform layers and wires them to each other.
    explicit AppCoordinator(PlatformServices services, QObject *parent = nullptr);
    ~AppCoordinator() override;

    AppSettings *settings() const { return m_settings.get(); }
    StorageManager *storageManager() const { return m_storageManager.get(); }
    CaptureManager *captureManager() const { return m_captureManager.get(); }
    OCRManager *ocrManager() const { return m_ocrManager.get(); }
    // The recognitions handed to ocrManager() and those waiting for their turn.
    RecognitionQueue *recognitionQueue() const { return m_recognitionQueue.get(); }
    MLXModelManager *mlxModelManager() const { return m_mlxModelManager.get(); }
    HotkeyManager *hotkeyManager() const { return m_hotkeyManager.get(); }
    PermissionManager *permissionManager() const { return m_permissionManager.get(); }
    SystemScreenshotShortcuts *systemScreenshotShortcuts() const
    {
        return m_systemScreenshotShortcuts.get();
    }
    CapturePreviewOverlayController *previewOverlay() const { return m_previewOverlay.get(); }
    // The QML engine of every window and panel of the application.
    QmlShell *qmlShell() const { return m_qmlShell.get(); }
    const PlatformServices &platform() const { return m_platform; }

    std::optional<QString> lastErrorMessage() const { return m_lastErrorMessage; }
    void setLastErrorMessage(const std::optional<QString> &message);
    std::optional<QUuid> focusedScreenshotID() const { return m_focusedScreenshotID; }
    void setFocusedScreenshotID(const std::optional<QUuid> &id);

    // When launching has finished: hotkeys, clean-up scheduler, model state, permission
    // check (the onboarding opens without the permission), and the recognition, in the
    // background and newest first, of every record whose text was never recognised.
    void start();
    // When the application ends: the captures still being written are stored, then
    // hotkeys, scheduler, model, storage folder access, preview.
    void shutdown();

    // Closes the popover, refreshes the permission (without it: onboarding, nothing else)
    // and starts the capture as a main-thread task; returns at once. Failures end in
    // lastErrorMessage, but for a cancelled or too small selection, which are silent.
    Q_INVOKABLE void capture(CaptureTypeEnum::CaptureType kind);
    // Writes the focus request (also when it is none), closes the popover and asks for the
    // library window.
    void showLibrary(std::optional<QUuid> focus);
    // For the views: an empty id means none.
    Q_INVOKABLE void showLibrary(const QString &focusId = QString());
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void showPermissionOnboarding();
    // Recognises the text of the capture's file again; the record changes when it is done.
    Q_INVOKABLE void reprocessOCR(ScreenshotItem *item);
    // The preview's Copy: the capture's image and its file's PNG bytes onto the clipboard.
    Q_INVOKABLE void copyImageToPasteboard(ScreenshotItem *item);
    // Ends the application, as the tray menu's Quit does.
    Q_INVOKABLE void quit();

    // The label a recognition in this mode records in ocrEngineUsed.
    static QString engineLabel(OCREngineMode mode);
    // The auto-tag flag of each application of one recognition's result, in order: the
    // hybrid mode applies the result twice, first without auto-tagging.
    static QList<bool> resultApplications(OCREngineMode mode, bool autoTag);

signals:
    void lastErrorMessageChanged();
    void focusedScreenshotIDChanged();
    // What the application delegate opens and closes. focus is null for none.
    void popoverCloseRequested();
    void libraryRequested(const QUuid &focus);
    void settingsRequested();
    void onboardingRequested();

private:
    void bindManagerCallbacks();
    QVariant lastErrorMessageVariant() const;
    void setLastErrorMessageVariant(const QVariant &message);
    QVariant focusedScreenshotIDVariant() const;
    void setFocusedScreenshotIDVariant(const QVariant &id);

    void closePopover();
    bool refreshScreenRecordingPermission();
    void handleCaptureOutcome(const CaptureOutcome &outcome);
    void handleCaptureResult(const CaptureResult &result);
    void handleSavedCapture(const CaptureResult &result, const Expected<ScreenshotItem *> &saved);
    void showPreview(ScreenshotItem *item, const QImage &image);
    void applyRecognition(const QUuid &id, OCREngineMode mode, bool autoTag, const QString &text);
    void resumeUnfinishedRecognitions();

    // The platform layers outlive every service built on them.
    PlatformServices m_platform;
    std::optional<QString> m_lastErrorMessage;
    std::optional<QUuid> m_focusedScreenshotID;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<StorageManager> m_storageManager;
    std::unique_ptr<CaptureManager> m_captureManager;
    std::unique_ptr<OCRManager> m_ocrManager;
    // After the service it hands work to, so it goes first.
    std::unique_ptr<RecognitionQueue> m_recognitionQueue;
    std::unique_ptr<MLXModelManager> m_mlxModelManager;
    std::unique_ptr<HotkeyManager> m_hotkeyManager;
    std::unique_ptr<PermissionManager> m_permissionManager;
    std::unique_ptr<SystemScreenshotShortcuts> m_systemScreenshotShortcuts;
    std::unique_ptr<QmlShell> m_qmlShell;
    std::unique_ptr<CapturePreviewOverlayController> m_previewOverlay;
};
