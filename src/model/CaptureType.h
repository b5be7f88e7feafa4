#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The enumerations the views read are scoped enumerations of a namespace of their own,
// registered in the views' module under the enumeration's name. QML in Qt 6.4 takes a name after a
// type as one of its enumeration's cases only when it begins with a capital letter, so views name a
// case with its enumeration: CaptureType.CaptureType.area. C++ names it CaptureType::area.
namespace CaptureTypeEnum {
Q_NAMESPACE

// The kind of a capture. Stored in a record only as its raw value, the case name ("area",
// "window", "fullScreen"), so the names are part of the store's format.
enum class CaptureType { area, window, fullScreen };
Q_ENUM_NS(CaptureType)
} // namespace CaptureTypeEnum

using CaptureType = CaptureTypeEnum::CaptureType;

QString toRawValue(CaptureType type);
std::optional<CaptureType> captureTypeFromRawValue(const QString &rawValue);
