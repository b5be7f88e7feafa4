#pragma once

#include "model/KeyModifiers.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QMetaType>
#include <QString>

#include <optional>

// One keyboard shortcut as global hotkeys take it: a virtual key code (the US-ANSI key
// positions) and a Carbon modifier mask. Stored in the settings as a small JSON object.
struct HotkeyShortcut
{
    Q_GADGET
    Q_PROPERTY(quint32 keyCode MEMBER keyCode FINAL)
    Q_PROPERTY(quint32 carbonModifiers MEMBER carbonModifiers FINAL)
    Q_PROPERTY(QString displayString READ displayString FINAL)

public:
    static constexpr quint32 commandMask = 0x100;
    static constexpr quint32 shiftMask = 0x200;
    static constexpr quint32 optionMask = 0x800;
    static constexpr quint32 controlMask = 0x1000;

    quint32 keyCode = 0;
    quint32 carbonModifiers = 0;

    friend bool operator==(const HotkeyShortcut &, const HotkeyShortcut &) = default;

    // The modifier symbols present, always in the order ⌃⌥⇧⌘, then the key's legend.
    QString displayString() const;

    // {"keyCode":…,"carbonModifiers":…}, compact.
    QByteArray toJson() const;
    // Needs a JSON object with both members as whole numbers that fit in 32 bits unsigned;
    // other members are ignored. Anything else gives none.
    static std::optional<HotkeyShortcut> fromJson(const QByteArray &json);

    // The legend printed on the key, "F1" to "F20", a symbol for the special keys, or
    // "Key(n)" for every code without a legend.
    static QString keyName(quint32 keyCode);
    // The key code, taken as the 16-bit code of a key event, is one of the F1 to F20 keys.
    static bool isFunctionKey(quint16 keyCode);
    // The Carbon mask of a key event's modifier flags; flags other than command, shift,
    // option and control add nothing.
    static quint32 carbonModifiersFrom(KeyModifiers flags);
};

inline size_t qHash(const HotkeyShortcut &shortcut, size_t seed = 0)
{
    return qHashMulti(seed, shortcut.keyCode, shortcut.carbonModifiers);
}
