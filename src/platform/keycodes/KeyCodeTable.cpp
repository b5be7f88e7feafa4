/*
 * Translates between shortcut key codes and XKB key names by searching one constant table in
 * either direction. Since both functions read the same rows, and no code or name occurs twice, a
 * translation followed by its reverse gives back the starting value. A code or name without a row
 * gives no value, and nothing is changed at run time, so the functions need no locking.
 */
#include "platform/keycodes/KeyCodeTable.h"

#include <array>

namespace {

// One row: a key code and the XKB name of the same position.
struct KeyPosition
{
    quint32 keyCode;
    const char *xkbName;
};

// The codes don't follow the order of the keys (4 is AC06 but 5 is AC05), so each pair is written
// out. The array takes its size from the list, so a new row needs no count changed, but its code
// and name must both be new, as the search stops at the first match. Rows are grouped for reading
// only; their order has no effect.
constexpr std::array keyPositions{
    // Letters, digits and punctuation.
    KeyPosition{0, "AC01"},
    KeyPosition{1, "AC02"},
    KeyPosition{2, "AC03"},
    KeyPosition{3, "AC04"},
    KeyPosition{4, "AC06"},
    KeyPosition{5, "AC05"},
    KeyPosition{6, "AB01"},
    KeyPosition{7, "AB02"},
    KeyPosition{8, "AB03"},
    KeyPosition{9, "AB04"},
    KeyPosition{10, "LSGT"},
    KeyPosition{11, "AB05"},
    KeyPosition{12, "AD01"},
    KeyPosition{13, "AD02"},
    KeyPosition{14, "AD03"},
    KeyPosition{15, "AD04"},
    KeyPosition{16, "AD06"},
    KeyPosition{17, "AD05"},
    KeyPosition{18, "AE01"},
    KeyPosition{19, "AE02"},
    KeyPosition{20, "AE03"},
    KeyPosition{21, "AE04"},
    KeyPosition{22, "AE06"},
    KeyPosition{23, "AE05"},
    KeyPosition{24, "AE12"},
    KeyPosition{25, "AE09"},
    KeyPosition{26, "AE07"},
    KeyPosition{27, "AE11"},
    KeyPosition{28, "AE08"},
    KeyPosition{29, "AE10"},
    KeyPosition{30, "AD12"},
    KeyPosition{31, "AD09"},
    KeyPosition{32, "AD07"},
    KeyPosition{33, "AD11"},
    KeyPosition{34, "AD08"},
    KeyPosition{35, "AD10"},
    KeyPosition{37, "AC09"},
    KeyPosition{38, "AC07"},
    KeyPosition{39, "AC11"},
    KeyPosition{40, "AC08"},
    KeyPosition{41, "AC10"},
    KeyPosition{42, "BKSL"},
    KeyPosition{43, "AB08"},
    KeyPosition{44, "AB10"},
    KeyPosition{45, "AB06"},
    KeyPosition{46, "AB07"},
    KeyPosition{47, "AB09"},
    KeyPosition{50, "TLDE"},
    // Special keys.
    KeyPosition{36, "RTRN"},
    KeyPosition{48, "TAB"},
    KeyPosition{49, "SPCE"},
    KeyPosition{51, "BKSP"},
    KeyPosition{53, "ESC"},
    // Function keys; F13 is the Print key here.
    KeyPosition{122, "FK01"},
    KeyPosition{120, "FK02"},
    KeyPosition{99, "FK03"},
    KeyPosition{118, "FK04"},
    KeyPosition{96, "FK05"},
    KeyPosition{97, "FK06"},
    KeyPosition{98, "FK07"},
    KeyPosition{100, "FK08"},
    KeyPosition{101, "FK09"},
    KeyPosition{109, "FK10"},
    KeyPosition{103, "FK11"},
    KeyPosition{111, "FK12"},
    KeyPosition{105, "PRSC"},
    KeyPosition{107, "FK14"},
    KeyPosition{113, "FK15"},
    KeyPosition{106, "FK16"},
    KeyPosition{64, "FK17"},
    KeyPosition{79, "FK18"},
    KeyPosition{80, "FK19"},
    KeyPosition{90, "FK20"},
    // Keypad.
    KeyPosition{65, "KPDL"},
    KeyPosition{67, "KPMU"},
    KeyPosition{69, "KPAD"},
    KeyPosition{71, "NMLK"},
    KeyPosition{75, "KPDV"},
    KeyPosition{76, "KPEN"},
    KeyPosition{78, "KPSU"},
    KeyPosition{81, "KPEQ"},
    KeyPosition{82, "KP0"},
    KeyPosition{83, "KP1"},
    KeyPosition{84, "KP2"},
    KeyPosition{85, "KP3"},
    KeyPosition{86, "KP4"},
    KeyPosition{87, "KP5"},
    KeyPosition{88, "KP6"},
    KeyPosition{89, "KP7"},
    KeyPosition{91, "KP8"},
    KeyPosition{92, "KP9"},
    // Volume.
    KeyPosition{72, "VOL+"},
    KeyPosition{73, "VOL-"},
    KeyPosition{74, "MUTE"},
    // Navigation; Help sits where Insert is.
    KeyPosition{114, "INS"},
    KeyPosition{115, "HOME"},
    KeyPosition{116, "PGUP"},
    KeyPosition{117, "DELE"},
    KeyPosition{119, "END"},
    KeyPosition{121, "PGDN"},
    KeyPosition{123, "LEFT"},
    KeyPosition{124, "RGHT"},
    KeyPosition{125, "DOWN"},
    KeyPosition{126, "UP"},
};

} // namespace

namespace KeyCodeTable {

// Code 19 gives "AE02", and 105 gives "PRSC". A code between listed ones can be absent: 52 has no
// row and gives nothing.
std::optional<QByteArray> xkbKeyName(quint32 keyCode)
{
    for (const KeyPosition &position : keyPositions) {
        if (position.keyCode == keyCode)
            return QByteArray(position.xkbName);
    }
    return std::nullopt;
}

// The reverse search. Callers must test the optional and not the number, because 0 is a real code,
// that of "AC01". "FK13" finds nothing, since 105 is listed under "PRSC".
std::optional<quint32> keyCode(QByteArrayView xkbKeyName)
{
    for (const KeyPosition &position : keyPositions) {
        // Compares the whole text by content, so "AE0" doesn't match "AE02", and the view need not
        // be terminated.
        if (xkbKeyName == position.xkbName)
            return position.keyCode;
    }
    return std::nullopt;
}

} // namespace KeyCodeTable
