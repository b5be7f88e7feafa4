#pragma once

#include "platform/hotkeys/GlobalHotkeys.h"

#include <memory>

// Hot keys as passive key grabs on the X root window, over Qt's own connection. A
// combination is grabbed with every state of NumLock and CapsLock, so that it fires
// whichever lock is on; the X server refuses a grab that another client holds (BadAccess).
// Auto-repeat is ignored: holding a hot key fires it once, and each new press fires again,
// wherever the release in between was delivered.
class X11GlobalHotkeys final : public GlobalHotkeys
{
public:
    X11GlobalHotkeys();
    ~X11GlobalHotkeys() override;

    Expected<void> installHandler(Handler handler) override;
    void removeHandler() override;
    Expected<Registration> registerHotkey(const KeyCombination &combination, HotkeyID id) override;
    void unregisterHotkey(Registration registration) override;

private:
    class Backend;
    std::unique_ptr<Backend> m_backend;
};
