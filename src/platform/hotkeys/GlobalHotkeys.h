#pragma once

#include "platform/Expected.h"
#include "platform/hotkeys/KeyCombination.h"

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
// in front. Main thread only.
class GlobalHotkeys
{
public:
    // Answers one pressed hot key at once, on the main thread: true when the key was the
    // handler's. The id is none when the event carried none.
    using Handler = std::function<bool(std::optional<HotkeyID> id)>;
    // Identifies one registration.
    using Registration = quint64;

    virtual ~GlobalHotkeys() = default;

    // Installs the one handler of pressed hot keys. Fails (internal) when the service does
    // not work here.
    virtual Expected<void> installHandler(Handler handler) = 0;
    virtual void removeHandler() = 0;
    // Registers the combination as a hot key that reaches the handler with id. Fails with
    // alreadyInUse when another client, or this one, holds the combination already, with
    // invalidArgument when the keyboard has no such key, and internal when the service does
    // not work here.
    virtual Expected<Registration> registerHotkey(const KeyCombination &combination,
                                                  HotkeyID id) = 0;
    virtual void unregisterHotkey(Registration registration) = 0;
};
