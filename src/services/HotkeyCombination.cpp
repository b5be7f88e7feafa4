/*
 * Translates a shortcut's Carbon modifier bits and key code into a key combination; each bit is
 * tested on its own, so command plus shift gives super | shift.
 */
#include "services/HotkeyCombination.h"

#include "platform/keycodes/KeyCodeTable.h"

KeyCombination hotkeyCombination(const HotkeyShortcut &shortcut)
{
    HotkeyModifiers modifiers;
    if (shortcut.carbonModifiers & HotkeyShortcut::commandMask)
        modifiers |= HotkeyModifier::super;
    if (shortcut.carbonModifiers & HotkeyShortcut::shiftMask)
        modifiers |= HotkeyModifier::shift;
    if (shortcut.carbonModifiers & HotkeyShortcut::optionMask)
        modifiers |= HotkeyModifier::alt;
    if (shortcut.carbonModifiers & HotkeyShortcut::controlMask)
        modifiers |= HotkeyModifier::control;
    // A key code without a name gives an empty key name, with the modifiers kept.
    return KeyCombination{KeyCodeTable::xkbKeyName(shortcut.keyCode).value_or(QByteArray()),
                          modifiers};
}
