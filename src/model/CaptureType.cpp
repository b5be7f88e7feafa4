/*
 * Converts capture types to and from stored text through the shared case-name helpers.
 */
#include "model/CaptureType.h"

#include "model/RawValue.h"

QString toRawValue(CaptureType type)
{
    return caseName(type);
}

std::optional<CaptureType> captureTypeFromRawValue(const QString &rawValue)
{
    return caseNamed<CaptureType>(rawValue);
}
