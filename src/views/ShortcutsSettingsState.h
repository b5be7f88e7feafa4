#pragma once

#include "services/HotkeyAction.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppCoordinator;

// What the Shortcuts tab shows and does beyond its controls: the three rows, the conflicts
// of the last registration, the switch that takes over the system's screenshot keys with
// its guard, and the hotkeys kept in step with the tab (suspended while a shortcut is
// recorded, registered again when the tab appears, when the application becomes active
// and after the system's keys changed). Lives as long as the tab's view. Main thread.
class ShortcutsSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("app/AppCoordinator.h")
    Q_PROPERTY(AppCoordinator *coordinator READ coordinator WRITE setCoordinator NOTIFY
                   coordinatorChanged FINAL)
    // Maps with "action" (a HotkeyAction), "title" and "description", in row order.
    Q_PROPERTY(QVariantList rows READ rows CONSTANT FINAL)
    // The raw values of the actions whose shortcut was refused.
    Q_PROPERTY(QVariantList failedActions READ failedActions NOTIFY failedActionsChanged FINAL)
    // Empty while nothing failed.
    Q_PROPERTY(QString conflictText READ conflictText NOTIFY failedActionsChanged FINAL)
    Q_PROPERTY(bool macOSScreenshotsDisabled READ macOSScreenshotsDisabled NOTIFY
                   macOSScreenshotsDisabledChanged FINAL)
    Q_PROPERTY(bool isUpdatingSystemHotKeys READ isUpdatingSystemHotKeys NOTIFY
                   isUpdatingSystemHotKeysChanged FINAL)

public:
    static const QString keyboardSettingsAddress;
    static const QString keyboardSettingsFallbackAddress;

    explicit ShortcutsSettingsState(QObject *parent = nullptr);
    // A recording that was still going when the tab went gives the hotkeys back.
    ~ShortcutsSettingsState() override;

    AppCoordinator *coordinator() const;
    // Set once, when the tab is built: reads the system's keys then.
    void setCoordinator(AppCoordinator *coordinator);

    QVariantList rows() const;
    QVariantList failedActions() const;
    QString conflictText() const;
    bool macOSScreenshotsDisabled() const { return m_macOSScreenshotsDisabled; }
    bool isUpdatingSystemHotKeys() const { return m_isUpdatingSystemHotKeys; }

    // "Could not register: " + the titles by raw value, ", " between them + the reason;
    // empty for no action.
    static QString conflictText(const QList<HotkeyAction> &failed);
    static QString rowTitle(HotkeyAction action);
    static QString rowDescription(HotkeyAction action);

    // A recorder started (true: every hotkey is unregistered) or stopped (false: they are
    // registered again from the settings).
    Q_INVOKABLE void recordingChanged(bool isRecording);
    // The take-over switch. Ignored while a change is being applied; otherwise the switch
    // shows the request at once and is disabled until the system's keys were written and
    // read back, and the hotkeys registered again.
    Q_INVOKABLE void setSystemShortcutsDisabled(bool disabled);
    // Reads the system's keys again and registers the hotkeys.
    Q_INVOKABLE void refreshSystemShortcutState();
    // The desktop's keyboard-shortcuts page: the first address that opens.
    Q_INVOKABLE void openKeyboardShortcutsSettings();

signals:
    void coordinatorChanged();
    void failedActionsChanged();
    void macOSScreenshotsDisabledChanged();
    void isUpdatingSystemHotKeysChanged();

private:
    void setMacOSScreenshotsDisabled(bool disabled);
    void setIsUpdatingSystemHotKeys(bool updating);
    void registerHotkeys();

    QPointer<AppCoordinator> m_coordinator;
    bool m_macOSScreenshotsDisabled = false;
    bool m_isUpdatingSystemHotKeys = false;
    bool m_hotkeysSuspended = false;
};
