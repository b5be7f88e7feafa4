#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The library window's frame: its first size, the smallest restored size that is kept as it
// was saved, and how a saved frame is written down under the window's autosave name.
namespace LibraryWindowFrame {

inline constexpr QSize defaultSize{1120, 700};
inline constexpr QSize minimumRestoredSize{960, 620};
inline constexpr char autosaveName[] = "TessarineMainLibraryWindow";

// The content frame the window opens with. A saved frame of at least 960 × 620 is kept
// exactly; a smaller one grows to at least 1120 × 700 and is centred in the screen's
// available area, as is a window without a saved frame.
QRect restoredFrame(const std::optional<QRect> &savedFrame, const QRect &availableGeometry);

QString toText(const QRect &frame);
std::optional<QRect> fromText(const QString &text);

} // namespace LibraryWindowFrame
