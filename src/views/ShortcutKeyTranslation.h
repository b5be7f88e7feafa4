#pragma once

#include "model/HotkeyShortcut.h"
#include "model/KeyModifiers.h"

#include <Qt>

#include <functional>
#include <optional>

class QKeyEvent;

// What the shortcut recorder makes of one key press while it listens. X11 names a key by
// its X key code (the event's native scan code); the keycodes layer maps that back to the
// shortcut key codes, which name positions on a US-ANSI keyboard.
namespace ShortcutKeyTranslation {

enum class Action {
    // A modifier pressed alone: X11 reports it as a key press of its own, the shortcut
    // waits for the key that goes with it.
    ignore,
    // Escape, whatever modifiers are held: listening ends without a change.
    cancel,
    // Not a shortcut (no ⌘, ⌥ or ⌃ and not a function key, or a key without a code): the
    // bell sounds and listening goes on.
    beep,
    // shortcut is the new shortcut.
    record,
};

struct Decision
{
    Action action = Action::ignore;
    HotkeyShortcut shortcut;

    friend bool operator==(const Decision &, const Decision &) = default;
};

// The shortcut key code of the key with that X key code, none for a key outside the table.
using KeyCodeLookup = std::function<std::optional<quint32>(quint32 x11KeyCode)>;

// Shift, Control, Alt, AltGr, Super, Meta, Hyper, Mode_switch and the two lock keys.
bool isModifierKey(int qtKey);
// Super is command, Alt is option; Caps Lock and Num Lock are not modifiers of a shortcut.
KeyModifiers keyModifiers(Qt::KeyboardModifiers modifiers);

// The decision for a key press: keyCode is none for a key the codes do not cover.
Decision decide(std::optional<quint32> keyCode, bool modifierKey, KeyModifiers modifiers);
// The same for an X11 key event, its key found through lookup.
Decision decide(const QKeyEvent &event, const KeyCodeLookup &lookup);

} // namespace ShortcutKeyTranslation
