#pragma once

#include <QString>
#include <QVariantList>

#include <array>

// The system's own screenshot shortcuts, as the symbolic-hot-key preferences hold them:
// a dictionary under "AppleSymbolicHotKeys" from an id to an entry with "enabled" and a
// "value" of "parameters" (character code, key code, modifier flags) and "type".
namespace SymbolicHotkeys {

inline const QString domain = QStringLiteral("com.apple.symbolichotkeys");
inline const QString key = QStringLiteral("AppleSymbolicHotKeys");

struct ScreenshotEntry
{
    const char *id;
    int characterCode;
    int keyCode;
    int modifierFlags;

    QVariantList parameters() const { return {characterCode, keyCode, modifierFlags}; }
};

// ⇧⌘3, ⌃⇧⌘3, ⇧⌘4, ⌃⇧⌘4 and ⇧⌘5, in this order.
inline constexpr std::array<ScreenshotEntry, 5> screenshotEntries{{
    {"28", 51, 20, 1179648},
    {"29", 51, 20, 1441792},
    {"30", 52, 21, 1179648},
    {"31", 52, 21, 1441792},
    {"184", 53, 23, 1179648},
}};

} // namespace SymbolicHotkeys
