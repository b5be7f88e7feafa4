#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// The hot-key id of a registration: a four-character signature (first letter in the highest
// byte) and a number.
struct HotkeyID
{
    quint32 signature = 0;
    quint32 id = 0;

    friend bool operator==(const HotkeyID &, const HotkeyID &) = default;
};

// System-wide hot keys: key combinations that reach this application while another one is
// in front. Statuses are those of the hot-key service: 0 for no error, negative otherwise.
// Main thread only.
class GlobalHotkeys
{
public:
    static constexpr int noError = 0;
    static constexpr int eventNotHandledStatus = -9874;
    static constexpr int hotKeyExistsStatus = -9878;
    static constexpr int hotKeyInvalidStatus = -9879;
    static constexpr int internalErrorStatus = -9868;

    // Answers one pressed hot key at once, on the main thread, with a status: 0 when the
    // key was handled, eventNotHandledStatus when it is not the handler's. The id is none when
    // the event carried none.
    using Handler = std::function<int(std::optional<HotkeyID> id)>;
    // Identifies one registration.
    using Registration = quint64;

    struct RegistrationResult
    {
        int status = noError;
        std::optional<Registration> registration; // set when status is noError
    };

    virtual ~GlobalHotkeys() = default;

    // Installs the one handler of pressed hot keys; a status.
    virtual int installHandler(Handler handler) = 0;
    virtual void removeHandler() = 0;
    // Registers keyCode (a shortcut key code) with carbonModifiers (the shortcut's mask) as a
    // hot key that reaches the handler with id. Refused with hotKeyExistsStatus when another
    // client, or this one, holds the combination already.
    virtual RegistrationResult registerHotkey(quint32 keyCode, quint32 carbonModifiers,
                                              HotkeyID id) = 0;
    virtual void unregisterHotkey(Registration registration) = 0;
};
