#include "model/OCREngineMode.h"

#include "model/RawValue.h"

QString toRawValue(OCREngineMode mode)
{
    switch (mode) {
    case OCREngineMode::visionOnly:
        return QStringLiteral("visionOnly");
    case OCREngineMode::hybridVisionAndMLX:
        return QStringLiteral("hybridVisionAndMLX");
    case OCREngineMode::mlxVLMOnly:
        return QStringLiteral("mlxVLMOnly");
    }
    return QStringLiteral("hybridVisionAndMLX");
}

std::optional<OCREngineMode> ocrEngineModeFromRawValue(const QString &rawValue)
{
    return caseWithRawValue(allOCREngineModes, rawValue);
}

bool usesMLX(OCREngineMode mode)
{
    return mode != OCREngineMode::visionOnly;
}
