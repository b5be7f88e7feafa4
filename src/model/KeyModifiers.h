#pragma once

#include <QFlags>

// The modifier flags of one key event, as the shortcut recorder reads them from the
// toolkit's event. Only the first four count for a shortcut; the others are listed so that
// a recorder can pass every flag it sees and have them ignored in one place.
enum class KeyModifier : unsigned {
    command = 0x01,
    shift = 0x02,
    option = 0x04,
    control = 0x08,
    capsLock = 0x10,
    function = 0x20,
    numericPad = 0x40,
};
Q_DECLARE_FLAGS(KeyModifiers, KeyModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyModifiers)
