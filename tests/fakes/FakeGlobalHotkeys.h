#pragma once

#include "platform/hotkeys/GlobalHotkeys.h"

#include <QHash>
#include <QSet>

// Hot keys in memory: a test refuses chosen key codes, sees what is registered, and presses
// a hot key by calling the installed handler.
class FakeGlobalHotkeys final : public GlobalHotkeys
{
public:
    struct Registered
    {
        quint32 keyCode = 0;
        quint32 carbonModifiers = 0;
        HotkeyID id;
    };

    int installHandler(Handler handler) override
    {
        if (installStatus != noError)
            return installStatus;
        m_handler = std::move(handler);
        return noError;
    }
    void removeHandler() override { m_handler = nullptr; }

    RegistrationResult registerHotkey(quint32 keyCode, quint32 carbonModifiers,
                                      HotkeyID id) override
    {
        if (refusedKeyCodes.contains(keyCode))
            return {hotKeyExistsStatus, std::nullopt};
        registered.insert(++m_last, Registered{keyCode, carbonModifiers, id});
        return {noError, m_last};
    }
    void unregisterHotkey(Registration registration) override { registered.remove(registration); }

    // The handler's answer; eventNotHandledStatus when none is installed.
    int press(std::optional<HotkeyID> id)
    {
        return m_handler ? m_handler(id) : eventNotHandledStatus;
    }
    bool hasHandler() const { return bool(m_handler); }

    int installStatus = noError;
    QSet<quint32> refusedKeyCodes;
    QHash<Registration, Registered> registered;

private:
    Handler m_handler;
    Registration m_last = 0;
};
