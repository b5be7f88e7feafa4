#pragma once

#include "platform/hotkeys/GlobalHotkeys.h"
#include "platform/keycodes/KeyCodeTable.h"

#include <QHash>
#include <QSet>

// Hot keys in memory: a test refuses the keys at chosen shortcut key codes, sees what is
// registered, and presses a hot key by calling the installed handler. A combination that
// names no key is refused as the keyboard refuses it.
class FakeGlobalHotkeys final : public GlobalHotkeys
{
public:
    struct Registered
    {
        KeyCombination combination;
        HotkeyID id;
    };

    Expected<void> installHandler(Handler handler) override
    {
        if (installFailure)
            return *installFailure;
        m_handler = std::move(handler);
        return {};
    }
    void removeHandler() override { m_handler = nullptr; }

    Expected<Registration> registerHotkey(const KeyCombination &combination, HotkeyID id) override
    {
        const std::optional<quint32> keyCode = KeyCodeTable::keyCode(combination.keyName);
        if (!keyCode) {
            return PlatformError(QStringLiteral("no such key"),
                                 PlatformError::Kind::invalidArgument);
        }
        if (refusedKeyCodes.contains(*keyCode))
            return refusal;
        registered.insert(++m_last, Registered{combination, id});
        return m_last;
    }
    void unregisterHotkey(Registration registration) override { registered.remove(registration); }

    // Whether the handler took the key; false when none is installed.
    bool press(std::optional<HotkeyID> id) { return m_handler && m_handler(id); }
    bool hasHandler() const { return bool(m_handler); }

    std::optional<PlatformError> installFailure;
    QSet<quint32> refusedKeyCodes;
    // What a refused key code's registration fails with.
    PlatformError refusal{QStringLiteral("held by another client"),
                          PlatformError::Kind::alreadyInUse};
    QHash<Registration, Registered> registered;

private:
    Handler m_handler;
    Registration m_last = 0;
};
