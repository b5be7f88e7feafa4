#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

struct PlatformServices;

// Owns every service of the application and carries each command of the views to them:
// the road of each capture from its trigger to the stored, recognised record, the windows
// (through the application delegate's callbacks), start-up and shut-down. Main thread.
class AppCoordinator final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the one coordinator")
    // Null, or the message of the last failed capture or save.
    Q_PROPERTY(QVariant lastErrorMessage READ lastErrorMessageVariant WRITE
                   setLastErrorMessageVariant NOTIFY lastErrorMessageChanged FINAL)
    // Null, or the id of the capture the library window should select.
    Q_PROPERTY(QVariant focusedScreenshotID READ focusedScreenshotIDVariant WRITE
                   setFocusedScreenshotIDVariant NOTIFY focusedScreenshotIDChanged FINAL)

public:
    explicit AppCoordinator(PlatformServices services, QObject *parent = nullptr);
    ~AppCoordinator() override;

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

    std::function<void()> m_onClosePopover;
    std::function<void(std::optional<QUuid>)> m_onShowLibraryWindow;
    std::function<void()> m_onShowSettingsWindow;
    std::function<void()> m_onShowPermissionOnboarding;
    std::optional<QString> m_lastErrorMessage;
    std::optional<QUuid> m_focusedScreenshotID;
};
