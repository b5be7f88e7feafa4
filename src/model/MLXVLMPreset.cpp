/*
 * Turns presets into stored text and back through the case-name helpers of RawValue.h, and maps
 * each preset to one model repository id.
 */
#include "model/MLXVLMPreset.h"

#include "model/RawValue.h"

QString toRawValue(MLXVLMPreset preset)
{
    return caseName(preset);
}

std::optional<MLXVLMPreset> mlxVLMPresetFromRawValue(const QString &rawValue)
{
    return caseNamed<MLXVLMPreset>(rawValue);
}

QString modelID(MLXVLMPreset preset, const QString &customID)
{
    switch (preset) {
    case MLXVLMPreset::fastVLM05B:
        return QStringLiteral("mlx-community/FastVLM-0.5B-bf16");
    case MLXVLMPreset::qwen25VL3B:
        // Shares the final return with a custom preset whose text trims to nothing, so a customID
        // of two blanks gives the Qwen2.5 id.
        break;
    case MLXVLMPreset::qwen3VL4B:
        return QStringLiteral("lmstudio-community/Qwen3-VL-4B-Instruct-MLX-4bit");
    case MLXVLMPreset::gemma3_4B:
        return QStringLiteral("mlx-community/gemma-3-4b-it-qat-4bit");
    case MLXVLMPreset::custom: {
        const QString trimmed = customID.trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
        break;
    }
    }
    return QStringLiteral("mlx-community/Qwen2.5-VL-3B-Instruct-4bit");
}
