/*
 * Keeps the global hotkeys in step with the settings and routes key presses back to one callback.
 * Registration tags each hotkey with the signature and the action's raw value; handleHotkeyEvent
 * checks that signature and turns the value back into an action. Refused actions collect in a set
 * whose changes are signalled, while accepted ones keep the registration needed to release them
 * later.
 */
#include "services/HotkeyManager.h"

#include "model/AppSettings.h"
#include "platform/log/Log.h"
#include "services/HotkeyCombination.h"
#include "services/HotkeyStatus.h"

HotkeyManager::HotkeyManager(GlobalHotkeys &hotkeys, QObject *parent)
    : QObject(parent), m_hotkeys(hotkeys)
{
    // The service is told true only when the event was one of ours. The lambda holds this, so the
    // destructor has to remove the handler.
    const Expected<void> installed = m_hotkeys.installHandler([this](std::optional<HotkeyID> id) {
        return handleHotkeyEvent(id) == HotkeyStatus::noError;
    });
    m_handlerInstalled = installed.hasValue();
    if (!m_handlerInstalled) {
        tessarineLog(QStringLiteral("Failed to install Carbon hotkey handler (OSStatus %1)")
                         .arg(HotkeyStatus::fromError(installed.error())));
    }
}

HotkeyManager::~HotkeyManager()
{
    for (GlobalHotkeys::Registration registration : std::as_const(m_registrations))
        m_hotkeys.unregisterHotkey(registration);
    if (m_handlerInstalled)
        m_hotkeys.removeHandler();
}

void HotkeyManager::registerHotkeys(const AppSettings &settings)
{
    // Old registrations go first, so a shortcut moved from one action to another does not collide
    // with its previous holder.
    unregisterAllHotkeys();
    setFailedActions({});
    const QHash<HotkeyAction, HotkeyShortcut> map{
        {HotkeyAction::areaCapture, settings.areaCaptureShortcut()},
        {HotkeyAction::fullScreenCapture, settings.fullScreenCaptureShortcut()},
        {HotkeyAction::windowCapture, settings.windowCaptureShortcut()},
    };
    // Only the signal depends on a change; the hotkeys are registered again even when the map is
    // the same.
    if (map != m_lastRegisteredMap) {
        m_lastRegisteredMap = map;
        emit lastRegisteredMapChanged();
    }
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
        registerHotkey(entry.value(), entry.key());
}

void HotkeyManager::registerHotkey(const HotkeyShortcut &shortcut, HotkeyAction action)
{
    const Expected<GlobalHotkeys::Registration> registration = m_hotkeys.registerHotkey(
        hotkeyCombination(shortcut), HotkeyID{signature, toRawValue(action)});
    if (registration) {
        m_registrations.insert(action, *registration);
        return;
    }
    // Works on a copy and goes through setFailedActions, so each refusal is signalled and earlier
    // ones from the same round are kept.
    QSet<HotkeyAction> failed = m_failedActions;
    failed.insert(action);
    setFailedActions(failed);
    tessarineLog(QStringLiteral("Failed to register hotkey %1 for %2 (OSStatus %3)")
                     .arg(shortcut.displayString(), title(action))
                     .arg(HotkeyStatus::fromError(registration.error())));
}

void HotkeyManager::registerHotkeys(AppSettings *settings)
{
    // Null leaves the current registrations as they are.
    if (settings)
        registerHotkeys(*settings);
}

QStringList HotkeyManager::failedActionTitles() const
{
    QStringList titles;
    for (HotkeyAction action : sortedByRawValue(m_failedActions))
        titles << title(action);
    return titles;
}

void HotkeyManager::unregisterAllHotkeys()
{
    for (GlobalHotkeys::Registration registration : std::as_const(m_registrations))
        m_hotkeys.unregisterHotkey(registration);
    m_registrations.clear();
}

void HotkeyManager::setOnActionTriggered(std::function<void(HotkeyAction)> onActionTriggered)
{
    m_onActionTriggered = std::move(onActionTriggered);
}

int HotkeyManager::handleHotkeyEvent(std::optional<HotkeyID> id)
{
    // The signature alone decides the answer: id 9 with our signature still returns noError, and
    // the queued step then finds no action and does nothing.
    if (!id || id->signature != signature)
        return HotkeyStatus::eventNotHandled;
    // Answer the key press first; the action runs on its own turn of the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, rawValue = id->id] {
            // The callback is looked up when this step runs, so one replaced in the meantime gets
            // the press. With this as context object, Qt drops the step if the manager is
            // destroyed first.
            const std::optional<HotkeyAction> action = hotkeyActionFromRawValue(rawValue);
            if (action && m_onActionTriggered)
                m_onActionTriggered(*action);
        },
        Qt::QueuedConnection);
    return HotkeyStatus::noError;
}

void HotkeyManager::setFailedActions(const QSet<HotkeyAction> &actions)
{
    // Observers are told of every assignment: registration empties the set and refills it.
    m_failedActions = actions;
    emit failedActionsChanged();
}
