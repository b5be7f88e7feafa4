#pragma once

#include <QByteArray>
#include <QFlags>

// The modifier keys a hot key wants held with its key.
enum class HotkeyModifier : unsigned {
    shift = 0x1,
    control = 0x2,
    alt = 0x4,
    super = 0x8,
};
Q_DECLARE_FLAGS(HotkeyModifiers, HotkeyModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(HotkeyModifiers)

// One key combination of a hot key. The key is named by its position on the keyboard, as
// XKB names positions ("AE02" is the key of the digit 2 whatever the layout prints on it),
// so a combination stays on its key under any layout. An empty name names no key.
struct KeyCombination
{
    QByteArray keyName;
    HotkeyModifiers modifiers;

    friend bool operator==(const KeyCombination &, const KeyCombination &) = default;
};
