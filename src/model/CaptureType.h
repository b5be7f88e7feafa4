#pragma once

#include <QString>

#include <optional>

// The kind of a capture. Stored in a record only as its raw value ("area", "window",
// "fullScreen"), so the raw values are part of the store's format.
enum class CaptureType { area, window, fullScreen };

QString toRawValue(CaptureType type);
std::optional<CaptureType> captureTypeFromRawValue(const QString &rawValue);
