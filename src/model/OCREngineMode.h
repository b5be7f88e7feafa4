#pragma once

#include <QObject>
#include <QString>

#include <optional>

// In a namespace of its own, so views name its cases OCREngineMode.OCREngineMode.case (see
// CaptureType.h).
namespace OCREngineModeEnum {
Q_NAMESPACE

// The text-recognition engine the user picked. The raw values equal the case names; the
// settings store keeps them.
enum class OCREngineMode { visionOnly, hybridVisionAndMLX, mlxVLMOnly };
Q_ENUM_NS(OCREngineMode)
} // namespace OCREngineModeEnum

using OCREngineMode = OCREngineModeEnum::OCREngineMode;

// Every mode, in the order the engine picker lists them.
inline constexpr OCREngineMode allOCREngineModes[] = {
    OCREngineMode::visionOnly, OCREngineMode::hybridVisionAndMLX, OCREngineMode::mlxVLMOnly};

QString toRawValue(OCREngineMode mode);
// Exactly the three raw values, letter case included; anything else gives none.
std::optional<OCREngineMode> ocrEngineModeFromRawValue(const QString &rawValue);

// The mode runs the on-device vision-language model (alone or after the text recogniser).
bool usesMLX(OCREngineMode mode);
