#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <memory>
#include <optional>

// The X server's keyboard as the shortcut key codes see it: which X key code sits at the
// position a shortcut key code names, and back. Read from the server's XKB keymap over Qt's
// own connection when built; without an X connection nothing is found.
class X11Keymap final
{
public:
    X11Keymap();
    ~X11Keymap();

    bool isValid() const;
    // The X key code (8 to 255) of the key at the shortcut key code's position.
    std::optional<quint8> x11KeyCode(quint32 keyCode) const;
    // The X key code (8 to 255) of the key with that XKB name ("AE02").
    std::optional<quint8> x11KeyCodeForName(QByteArrayView xkbKeyName) const;
    // The shortcut key code of the key with that X key code.
    std::optional<quint32> keyCode(quint8 x11KeyCode) const;

private:
    struct Keymap;
    std::unique_ptr<Keymap> m_keymap;
};
