#pragma once

#include "model/CaptureType.h"

#include <QImage>
#include <QString>

#include <optional>

// What every capture operation returns: the image and where it came from.
struct CaptureResult
{
    QImage image;
    QString sourceAppName;
    std::optional<QString> sourceAppBundleID;
    CaptureType captureType = CaptureType::area;
};
