/*
 * Converts engine modes to and from their case names; every mode except visionOnly counts as using
 * MLX.
 */
#include "model/OCREngineMode.h"

#include "model/RawValue.h"

QString toRawValue(OCREngineMode mode)
{
    return caseName(mode);
}

std::optional<OCREngineMode> ocrEngineModeFromRawValue(const QString &rawValue)
{
    return caseNamed<OCREngineMode>(rawValue);
}

bool usesMLX(OCREngineMode mode)
{
    return mode != OCREngineMode::visionOnly;
}
