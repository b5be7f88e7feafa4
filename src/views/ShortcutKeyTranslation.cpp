/*
 * Turns a key press into one of four decisions and keeps no state between presses. The event
 * overload of decide gathers the key code and the modifiers, then hands them to the value
 * overload, which holds all the rules and can run without an event or a keymap.
 */
#include "views/ShortcutKeyTranslation.h"

#include <QKeyEvent>

namespace ShortcutKeyTranslation {

namespace {
constexpr quint32 escapeKeyCode = 53;
}

bool isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

KeyModifiers keyModifiers(Qt::KeyboardModifiers modifiers)
{
    KeyModifiers flags;
    if (modifiers & Qt::MetaModifier)
        flags |= KeyModifier::command;
    if (modifiers & Qt::ShiftModifier)
        flags |= KeyModifier::shift;
    if (modifiers & Qt::AltModifier)
        flags |= KeyModifier::option;
    if (modifiers & Qt::ControlModifier)
        flags |= KeyModifier::control;
    if (modifiers & Qt::KeypadModifier)
        flags |= KeyModifier::numericPad;
    return flags;
}

Decision decide(std::optional<quint32> keyCode, bool modifierKey, KeyModifiers modifiers)
{
    // Tested first: a modifier comes with no key code, so the test for a missing code would make
    // it beep.
    if (modifierKey)
        return {Action::ignore, {}};
    // An empty keyCode compares unequal here and goes on to the beep.
    if (keyCode == escapeKeyCode)
        return {Action::cancel, {}};
    if (!keyCode)
        return {Action::beep, {}};
    const quint32 mask = HotkeyShortcut::carbonModifiersFrom(modifiers);
    const quint32 chordModifiers =
        HotkeyShortcut::commandMask | HotkeyShortcut::optionMask | HotkeyShortcut::controlMask;
    // Shift is not among chordModifiers: Shift with a letter beeps, while a function key is
    // recorded even with nothing held.
    if (!(mask & chordModifiers) && !HotkeyShortcut::isFunctionKey(quint16(*keyCode)))
        return {Action::beep, {}};
    return {Action::record, HotkeyShortcut{*keyCode, mask}};
}

Decision decide(const QKeyEvent &event, const KeyCodeLookup &lookup)
{
    const bool modifierKey = isModifierKey(event.key());
    // Calling an empty std::function would throw, so without a lookup the key counts as one
    // without a code.
    const std::optional<quint32> keyCode =
        modifierKey || !lookup ? std::nullopt : lookup(event.nativeScanCode());
    return decide(keyCode, modifierKey, keyModifiers(event.modifiers()));
}

} // namespace ShortcutKeyTranslation
