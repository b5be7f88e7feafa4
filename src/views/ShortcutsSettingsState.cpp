/*
 * Keeps the hotkeys and the system's screenshot keys in step with the settings tab. Registration
 * goes through registerHotkeys, which does nothing while m_hotkeysSuspended is set, so a recording
 * in progress holds off every other path that would register. Failed actions are not stored here:
 * they are read from the hotkey manager on each call, and its change signal is passed on. A change
 * of the system's keys is asynchronous, and m_isUpdatingSystemHotKeys covers the time until its
 * answer.
 */
#include "views/ShortcutsSettingsState.h"

#include "app/AppCoordinator.h"
#include "platform/workspace/Workspace.h"
#include "services/HotkeyManager.h"
#include "services/SystemScreenshotShortcuts.h"

#include <QGuiApplication>
#include <QUrl>
#include <QVariantMap>

const QString ShortcutsSettingsState::keyboardSettingsAddress =
    QStringLiteral("x-apple.systempreferences:com.apple.Keyboard-Settings.extension?Shortcuts");
const QString ShortcutsSettingsState::keyboardSettingsFallbackAddress =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.keyboard?shortcuts");

ShortcutsSettingsState::ShortcutsSettingsState(QObject *parent) : QObject(parent)
{
    // The system's keys may have been changed elsewhere while the application was inactive, so
    // they are read again on return. With this as the context object, the connection ends with the
    // tab.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    refreshSystemShortcutState();
            });
}

ShortcutsSettingsState::~ShortcutsSettingsState()
{
    if (m_hotkeysSuspended) {
        // Cleared first, because registerHotkeys returns without doing anything while it is set.
        m_hotkeysSuspended = false;
        registerHotkeys();
    }
}

void ShortcutsSettingsState::setCoordinator(AppCoordinator *coordinator)
{
    if (m_coordinator == coordinator)
        return;
    // Drops every connection from the previous manager to this object; otherwise its failures
    // would still be announced here after the switch to another coordinator.
    if (m_coordinator)
        disconnect(m_coordinator->hotkeyManager(), nullptr, this, nullptr);
    m_coordinator = coordinator;
    if (coordinator) {
        connect(coordinator->hotkeyManager(), &HotkeyManager::failedActionsChanged, this,
                &ShortcutsSettingsState::failedActionsChanged);
        setMacOSScreenshotsDisabled(
            coordinator->systemScreenshotShortcuts()->systemScreenshotShortcutsDisabled());
    }
    emit coordinatorChanged();
    // The failed actions and the conflict text now come from another manager, or are empty without
    // a coordinator, so views must read them again.
    emit failedActionsChanged();
}

QVariantList ShortcutsSettingsState::rows() const
{
    QVariantList rows;
    // The action is stored as the same int that failedActions() lists, so a row can be matched
    // against that list directly.
    for (HotkeyAction action :
         {HotkeyAction::areaCapture, HotkeyAction::fullScreenCapture, HotkeyAction::windowCapture})
        rows << QVariantMap{{QStringLiteral("action"), int(toRawValue(action))},
                            {QStringLiteral("title"), rowTitle(action)},
                            {QStringLiteral("description"), rowDescription(action)}};
    return rows;
}

QVariantList ShortcutsSettingsState::failedActions() const
{
    QVariantList raw;
    if (m_coordinator) {
        for (HotkeyAction action :
             sortedByRawValue(m_coordinator->hotkeyManager()->failedActions()))
            raw << int(toRawValue(action));
    }
    return raw;
}

QString ShortcutsSettingsState::conflictText() const
{
    return m_coordinator
               ? conflictText(sortedByRawValue(m_coordinator->hotkeyManager()->failedActions()))
               : QString();
}

QString ShortcutsSettingsState::conflictText(const QList<HotkeyAction> &failed)
{
    if (failed.isEmpty())
        return {};
    // Sorted on a copy, since callers of this static overload may pass the actions in any order.
    // Duplicates are not removed: an action listed twice is named twice.
    QList<HotkeyAction> sorted = failed;
    std::sort(sorted.begin(), sorted.end(),
              [](HotkeyAction a, HotkeyAction b) { return toRawValue(a) < toRawValue(b); });
    QStringList titles;
    for (HotkeyAction action : sorted)
        titles << title(action);
    return tr("Could not register: %1. macOS or another app is already using that key "
              "combination.")
        .arg(titles.join(QStringLiteral(", ")));
}

QString ShortcutsSettingsState::rowTitle(HotkeyAction action)
{
    switch (action) {
    case HotkeyAction::areaCapture:
        return tr("Capture Area");
    case HotkeyAction::fullScreenCapture:
        return tr("Capture Full Screen");
    case HotkeyAction::windowCapture:
        return tr("Capture Window");
    }
    return {};
}

QString ShortcutsSettingsState::rowDescription(HotkeyAction action)
{
    switch (action) {
    case HotkeyAction::areaCapture:
        return tr("Drag a crosshair box to capture part of the screen with live pixel dimensions.");
    case HotkeyAction::fullScreenCapture:
        return tr("Instantly captures the entire display containing your mouse cursor.");
    case HotkeyAction::windowCapture:
        return tr("Highlights windows on hover—click any window to capture it cleanly.");
    }
    return {};
}

void ShortcutsSettingsState::recordingChanged(bool isRecording)
{
    if (!m_coordinator)
        return;
    // Set before the branch: when recording stops, registerHotkeys must already find the flag
    // cleared, or the hotkeys would stay off.
    m_hotkeysSuspended = isRecording;
    if (isRecording)
        m_coordinator->hotkeyManager()->unregisterAllHotkeys();
    else
        registerHotkeys();
}

void ShortcutsSettingsState::setSystemShortcutsDisabled(bool disabled)
{
    // A second request during a pending change is dropped, not queued.
    if (m_isUpdatingSystemHotKeys || !m_coordinator)
        return;
    // Raised before the switch value changes, so a handler of that change that calls back in here
    // is turned away by the guard above.
    setIsUpdatingSystemHotKeys(true);
    setMacOSScreenshotsDisabled(disabled);
    // The answer comes on a later turn of the event loop, and not at all once this tab is
    // gone.
    m_coordinator->systemScreenshotShortcuts()->setSystemScreenshotShortcutsDisabled(
        disabled, this, [this](bool) {
            // The coordinator may have gone while the answer was pending; the QPointer is null
            // then.
            if (m_coordinator) {
                // The state is read back and the callback's argument ignored, so the switch ends
                // on what the system reports. If true was requested but false is read back, the
                // switch returns to false.
                setMacOSScreenshotsDisabled(m_coordinator->systemScreenshotShortcuts()
                                                ->systemScreenshotShortcutsDisabled());
                registerHotkeys();
            }
            // Outside the coordinator test on purpose: if the flag stayed set, every later request
            // would be ignored.
            setIsUpdatingSystemHotKeys(false);
        });
}

void ShortcutsSettingsState::refreshSystemShortcutState()
{
    if (!m_coordinator)
        return;
    setMacOSScreenshotsDisabled(
        m_coordinator->systemScreenshotShortcuts()->systemScreenshotShortcutsDisabled());
    registerHotkeys();
}

void ShortcutsSettingsState::openKeyboardShortcutsSettings()
{
    if (!m_coordinator)
        return;
    for (const QString &address : {keyboardSettingsAddress, keyboardSettingsFallbackAddress}) {
        // The fallback is tried only when the first address is invalid or does not open. If
        // neither opens, the method returns without reporting it.
        if (QUrl(address, QUrl::StrictMode).isValid() &&
            m_coordinator->platform().workspace->openSettingsAddress(address))
            return;
    }
}

void ShortcutsSettingsState::setMacOSScreenshotsDisabled(bool disabled)
{
    // Signals only a real change, so reading the same state again on each activation does not
    // disturb the views.
    if (m_macOSScreenshotsDisabled == disabled)
        return;
    m_macOSScreenshotsDisabled = disabled;
    emit macOSScreenshotsDisabledChanged();
}

void ShortcutsSettingsState::setIsUpdatingSystemHotKeys(bool updating)
{
    if (m_isUpdatingSystemHotKeys == updating)
        return;
    m_isUpdatingSystemHotKeys = updating;
    emit isUpdatingSystemHotKeysChanged();
}

void ShortcutsSettingsState::registerHotkeys()
{
    // While a shortcut is recorded the hotkeys stay off: neither coming back to the
    // application nor a change of the system's keys brings them back under the recorder.
    if (m_coordinator && !m_hotkeysSuspended)
        m_coordinator->hotkeyManager()->registerHotkeys(*m_coordinator->settings());
}

AppCoordinator *ShortcutsSettingsState::coordinator() const
{
    return m_coordinator;
}
