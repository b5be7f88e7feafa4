#pragma once

#include <QObject>
#include <QString>

#include <optional>

// In a namespace of its own, so views name its cases MLXVLMPreset.MLXVLMPreset.case (see
// CaptureType.h).
namespace MLXVLMPresetEnum {
Q_NAMESPACE

// The on-device vision-language model the user picked. The raw values equal the case
// names; the settings store keeps them.
enum class MLXVLMPreset { fastVLM05B, qwen25VL3B, qwen3VL4B, gemma3_4B, custom };
Q_ENUM_NS(MLXVLMPreset)
} // namespace MLXVLMPresetEnum

using MLXVLMPreset = MLXVLMPresetEnum::MLXVLMPreset;

// Every preset, in the order the model picker lists them.
inline constexpr MLXVLMPreset allMLXVLMPresets[] = {
    MLXVLMPreset::fastVLM05B, MLXVLMPreset::qwen25VL3B, MLXVLMPreset::qwen3VL4B,
    MLXVLMPreset::gemma3_4B, MLXVLMPreset::custom};

QString toRawValue(MLXVLMPreset preset);
// Exactly the five raw values, letter case included; anything else gives none.
std::optional<MLXVLMPreset> mlxVLMPresetFromRawValue(const QString &rawValue);

// The model repository id of the preset. For `custom` it is `customID` without surrounding
// white space, or the id of `qwen25VL3B` when nothing is left; the named presets ignore it.
QString modelID(MLXVLMPreset preset, const QString &customID);
