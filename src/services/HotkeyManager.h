#pragma once

#include "model/HotkeyShortcut.h"
#include "platform/hotkeys/GlobalHotkeys.h"
#include "services/HotkeyAction.h"
#include "services/HotkeyStatus.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class AppSettings;

// Registers the three capture shortcuts as global hotkeys, so they fire while another
// application is in front, and turns a pressed hotkey into onActionTriggered on the main
// thread. Remembers which actions the system refused at the last registration. Main thread
// only.
class HotkeyManager final : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("model/AppSettings.h")
    // The titles of failedActions ("Capture Area", …), sorted by the actions' raw values.
    Q_PROPERTY(
        QStringList failedActionTitles READ failedActionTitles NOTIFY failedActionsChanged FINAL)

public:
    // "TSRN": the signature of every hotkey of this application.
    static constexpr quint32 signature =
        (quint32('T') << 24) | (quint32('S') << 16) | (quint32('R') << 8) | quint32('N');

    // Installs the hotkey handler at once; a failure is logged and the manager goes on.
    // hotkeys outlives the manager.
    explicit HotkeyManager(GlobalHotkeys &hotkeys, QObject *parent = nullptr);
    // Unregisters every hotkey, then removes the handler.
    ~HotkeyManager() override;

    // Replaces every registration by the three shortcuts of settings. An action whose
    // shortcut the system refuses (another application holds it, or another action of ours)
    // joins failedActions, with a log line; the others are still registered.
    void registerHotkeys(const AppSettings &settings);
    Q_INVOKABLE void registerHotkeys(AppSettings *settings);
    // Removes every registration; failedActions and lastRegisteredMap stay.
    Q_INVOKABLE void unregisterAllHotkeys();

    // Actions whose shortcut was refused at the last registration.
    const QSet<HotkeyAction> &failedActions() const { return m_failedActions; }
    QStringList failedActionTitles() const;
    // The shortcuts handed to the last registration.
    const QHash<HotkeyAction, HotkeyShortcut> &lastRegisteredMap() const
    {
        return m_lastRegisteredMap;
    }
    // Whether the action's hotkey is registered now.
    bool isRegistered(HotkeyAction action) const { return m_registrations.contains(action); }

    // Called on the main thread, after the key press has been answered.
    void setOnActionTriggered(std::function<void(HotkeyAction action)> onActionTriggered);

    // The handler of pressed hotkeys: HotkeyStatus::eventNotHandled for an event without an
    // id or with another signature; otherwise 0 at once, and onActionTriggered follows on the
    // main thread when the id is one of the actions'.
    int handleHotkeyEvent(std::optional<HotkeyID> id);

signals:
    void failedActionsChanged();
    void lastRegisteredMapChanged();

private:
    void registerHotkey(const HotkeyShortcut &shortcut, HotkeyAction action);
    void setFailedActions(const QSet<HotkeyAction> &actions);

    GlobalHotkeys &m_hotkeys;
    bool m_handlerInstalled = false;
    QHash<HotkeyAction, GlobalHotkeys::Registration> m_registrations;
    QHash<HotkeyAction, HotkeyShortcut> m_lastRegisteredMap;
    QSet<HotkeyAction> m_failedActions;
    std::function<void(HotkeyAction)> m_onActionTriggered;
};
