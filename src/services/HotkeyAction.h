#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

// In a namespace of its own, so views name its cases HotkeyAction.HotkeyAction.case (see
// CaptureType.h).
namespace HotkeyActionEnum {
Q_NAMESPACE

// What a global hotkey does. The raw values are also the hot-key ids.
enum class HotkeyAction : quint32 { areaCapture = 1, fullScreenCapture = 2, windowCapture = 3 };
Q_ENUM_NS(HotkeyAction)
} // namespace HotkeyActionEnum

using HotkeyAction = HotkeyActionEnum::HotkeyAction;

// Every action, in raw-value order.
inline constexpr HotkeyAction allHotkeyActions[] = {
    HotkeyAction::areaCapture, HotkeyAction::fullScreenCapture, HotkeyAction::windowCapture};

quint32 toRawValue(HotkeyAction action);
// 1, 2 and 3; anything else gives none.
std::optional<HotkeyAction> hotkeyActionFromRawValue(quint32 rawValue);
// "Capture Area", "Capture Full Screen", "Capture Window".
QString title(HotkeyAction action);
// Lists shown to the user are sorted by raw value.
QList<HotkeyAction> sortedByRawValue(const QSet<HotkeyAction> &actions);

inline size_t qHash(HotkeyAction action, size_t seed = 0)
{
    return ::qHash(toRawValue(action), seed);
}
