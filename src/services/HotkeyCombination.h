#pragma once

#include "model/HotkeyShortcut.h"
#include "platform/hotkeys/KeyCombination.h"

// The key combination a shortcut stands for on this desktop: its key code's position by its
// XKB name (no name for a code without a key here), command as Super, option as Alt,
// control and shift as themselves.
KeyCombination hotkeyCombination(const HotkeyShortcut &shortcut);
