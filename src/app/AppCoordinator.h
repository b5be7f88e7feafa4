#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "model/CaptureType.h"
#include "platform/PlatformServices.h"

#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class CaptureManager;
class CapturePreviewOverlayController;
class QmlShell;
class CaptureOutcome;
struct CaptureResult;
class OCRManager;

// Owns every service of the application and carries each command of the views to them:
// the road of each capture from its trigger to the stored, recognised record, the windows
// (through the application delegate's callbacks), start-up and shut-down. Main thread.
class AppCoordinator final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("model/AppSettings.h")
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the one coordinator")
    // Null, or the message of the last failed capture or save.
    Q_PROPERTY(QVariant lastErrorMessage READ lastErrorMessageVariant WRITE
                   setLastErrorMessageVariant NOTIFY lastErrorMessageChanged FINAL)
    // Null, or the id of the capture the library window should select.
    Q_PROPERTY(QVariant focusedScreenshotID READ focusedScreenshotIDVariant WRITE
                   setFocusedScreenshotIDVariant NOTIFY focusedScreenshotIDChanged FINAL)

    Q_PROPERTY(AppSettings *settings READ settings CONSTANT FINAL)

public:
    explicit AppCoordinator(PlatformServices services, QObject *parent = nullptr);
    ~AppCoordinator() override;

    AppSettings *settings() const { return m_settings.get(); }
    CaptureManager *captureManager() const { return m_captureManager.get(); }
    OCRManager *ocrManager() const { return m_ocrManager.get(); }
    CapturePreviewOverlayController *previewOverlay() const { return m_previewOverlay.get(); }
    // The QML engine of every window and panel of the application.
    QmlShell *qmlShell() const { return m_qmlShell.get(); }
    const PlatformServices &platform() const { return m_platform; }

    std::optional<QString> lastErrorMessage() const { return m_lastErrorMessage; }
    void setLastErrorMessage(const std::optional<QString> &message);
    std::optional<QUuid> focusedScreenshotID() const { return m_focusedScreenshotID; }
    void setFocusedScreenshotID(const std::optional<QUuid> &id);

    // The application delegate's four window callbacks; each does nothing until installed.
    void setOnClosePopover(std::function<void()> callback);
    void setOnShowLibraryWindow(std::function<void(std::optional<QUuid>)> callback);
    void setOnShowSettingsWindow(std::function<void()> callback);
    void setOnShowPermissionOnboarding(std::function<void()> callback);

    // When launching has finished: hotkeys, clean-up, model state, permission check.
    void start();
    // When the application ends: releases what start() and construction took.
    void shutdown();

    // Closes the popover, checks the permission (without it: onboarding, nothing else) and
    // starts the capture as a main-thread task; returns at once.
    void capture(CaptureType kind);
    // For the views: "area", "window" or "fullScreen".
    Q_INVOKABLE void capture(const QString &kindRawValue);

    // Writes the focus request (also when it is none), closes the popover and asks for the
    // library window.
    void showLibrary(std::optional<QUuid> focus);
    // For the views: an empty id means none.
    Q_INVOKABLE void showLibrary(const QString &focusId = QString());
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void showPermissionOnboarding();

signals:
    void lastErrorMessageChanged();
    void focusedScreenshotIDChanged();

private:
    QVariant lastErrorMessageVariant() const;
    void setLastErrorMessageVariant(const QVariant &message);
    QVariant focusedScreenshotIDVariant() const;
    void setFocusedScreenshotIDVariant(const QVariant &id);

    void closePopover() const;
    void showOnboardingCallback() const;
    bool refreshScreenRecordingPermission();
    void handleCaptureOutcome(const CaptureOutcome &outcome);
    void handleCaptureResult(const CaptureResult &result);

    // The platform layers outlive every service built on them.
    PlatformServices m_platform;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<CaptureManager> m_captureManager;
    std::unique_ptr<OCRManager> m_ocrManager;
    std::unique_ptr<QmlShell> m_qmlShell;
    std::unique_ptr<CapturePreviewOverlayController> m_previewOverlay;

    std::function<void()> m_onClosePopover;
    std::function<void(std::optional<QUuid>)> m_onShowLibraryWindow;
    std::function<void()> m_onShowSettingsWindow;
    std::function<void()> m_onShowPermissionOnboarding;
    std::optional<QString> m_lastErrorMessage;
    std::optional<QUuid> m_focusedScreenshotID;
};
