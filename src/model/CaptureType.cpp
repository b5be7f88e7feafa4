#include "model/CaptureType.h"

QString toRawValue(CaptureType type)
{
    switch (type) {
    case CaptureType::area:
        return QStringLiteral("area");
    case CaptureType::window:
        return QStringLiteral("window");
    case CaptureType::fullScreen:
        return QStringLiteral("fullScreen");
    }
    return QStringLiteral("area");
}

std::optional<CaptureType> captureTypeFromRawValue(const QString &rawValue)
{
    for (CaptureType type : {CaptureType::area, CaptureType::window, CaptureType::fullScreen}) {
        if (rawValue == toRawValue(type))
            return type;
    }
    return std::nullopt;
}
