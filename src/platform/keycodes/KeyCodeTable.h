#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The shortcut key codes name key positions on a US-ANSI keyboard; the X server names the
// same positions by XKB key names ("AE02" is the key of the digit 2 whatever the layout
// prints on it). A shortcut stays on its key under any layout. Key code 105 (F13) stands for
// Print ("PRSC"), where F13 sits on the keyboards the codes come from.
namespace KeyCodeTable {

// The XKB name of the key at the code's position; none for a code without a key here.
std::optional<QByteArray> xkbKeyName(quint32 keyCode);
// The code of the key with that XKB name; none for keys the codes do not cover.
std::optional<quint32> keyCode(QByteArrayView xkbKeyName);

} // namespace KeyCodeTable
