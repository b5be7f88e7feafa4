/*
 * Maps engine modes, presets, idle times and model state names to the rows, texts and flags of the
 * settings tab. The row lists and the index lookups walk the same arrays, so a row number from one
 * is valid in the other. State names are compared as plain strings, and a name that matches
 * nothing takes the last branch of the icon and button choices. No method keeps state between
 * calls, so the results follow from the arguments and the installed translation.
 */
#include "views/AIOCRSettingsTexts.h"

#include <algorithm>
#include <iterator>

namespace {

// The icon, the button and the delete button share this test, so they agree on when work is under
// way.
bool isBusy(const QString &stateCase)
{
    return stateCase == QLatin1String("downloading") || stateCase == QLatin1String("loading");
}

struct IdleChoice
{
    // Zero stands for keeping the model loaded, not for unloading at once.
    int minutes;
    // The untranslated source text; idleUnloadChoices() translates it when called.
    const char *title;
};

// The order here is the picker's order and also what idleUnloadIndex() returns. QT_TRANSLATE_NOOP
// only marks the text for extraction, under the context that tr() of this class looks up; another
// context name would leave the rows untranslated.
constexpr IdleChoice idleChoices[] = {
    {5, QT_TRANSLATE_NOOP("AIOCRSettingsTexts", "After 5 minutes")},
    {10, QT_TRANSLATE_NOOP("AIOCRSettingsTexts", "After 10 minutes")},
    {30, QT_TRANSLATE_NOOP("AIOCRSettingsTexts", "After 30 minutes")},
    {0, QT_TRANSLATE_NOOP("AIOCRSettingsTexts", "Keep loaded")},
};

} // namespace

QVariantList AIOCRSettingsTexts::engineModes() const
{
    QVariantList modes;
    // The enum is stored as a plain int, so QML can compare and pass on the number.
    for (OCREngineMode mode : allOCREngineModes)
        modes << QVariantMap{{QStringLiteral("mode"), int(mode)},
                             {QStringLiteral("title"), engineTitle(mode)}};
    return modes;
}

QVariantList AIOCRSettingsTexts::presets() const
{
    QVariantList presets;
    for (MLXVLMPreset preset : allMLXVLMPresets)
        presets << QVariantMap{{QStringLiteral("preset"), int(preset)},
                               {QStringLiteral("title"), presetTitle(preset)}};
    return presets;
}

QVariantList AIOCRSettingsTexts::idleUnloadChoices() const
{
    QVariantList choices;
    // tr() runs here and not in the table, because a constexpr table is fixed before a translator
    // can be installed.
    for (const IdleChoice &choice : idleChoices)
        choices << QVariantMap{{QStringLiteral("minutes"), choice.minutes},
                               {QStringLiteral("title"), tr(choice.title)}};
    return choices;
}

QString AIOCRSettingsTexts::engineTitle(OCREngineMode mode)
{
    switch (mode) {
    case OCREngineMode::visionOnly:
        return tr("Apple Vision (Fast)");
    case OCREngineMode::hybridVisionAndMLX:
        return tr("Hybrid: Apple Vision + On-Device MLX VLM");
    case OCREngineMode::mlxVLMOnly:
        return tr("On-Device MLX VLM Only");
    }
    // Reached only by a value outside the named modes, which gets an empty title. With no default
    // label in the switch, compilers can warn when a new mode lacks a case.
    return {};
}

QString AIOCRSettingsTexts::engineDescription(OCREngineMode mode) const
{
    switch (mode) {
    case OCREngineMode::visionOnly:
        return tr("Instant text extraction via Apple Neural Engine with minimal memory usage.");
    case OCREngineMode::hybridVisionAndMLX:
        return tr("Instant Vision OCR first, then enriches with structured AI OCR, visual "
                  "summary, and smart tags via MLX.");
    case OCREngineMode::mlxVLMOnly:
        return tr("Runs the embedded MLX Vision-Language Model directly for structured Markdown "
                  "OCR, summaries, and tags (falls back to Vision if not downloaded).");
    }
    return {};
}

QString AIOCRSettingsTexts::presetTitle(MLXVLMPreset preset)
{
    // Name and size are translated separately and joined here, so the custom preset reads "Custom
    // HuggingFace MLX Model (Varies)".
    const auto title = [](const QString &name, const QString &size) {
        return name + QStringLiteral(" (") + size + QLatin1Char(')');
    };
    switch (preset) {
    case MLXVLMPreset::fastVLM05B:
        return title(tr("Apple FastVLM 0.5B"), tr("~1.1 GB"));
    case MLXVLMPreset::qwen25VL3B:
        return title(tr("Qwen2.5-VL 3B (4-bit)"), tr("~2.2 GB"));
    case MLXVLMPreset::qwen3VL4B:
        return title(tr("Qwen3-VL 4B (4-bit)"), tr("~2.8 GB"));
    case MLXVLMPreset::gemma3_4B:
        return title(tr("Gemma 3 4B (4-bit)"), tr("~2.7 GB"));
    case MLXVLMPreset::custom:
        return title(tr("Custom HuggingFace MLX Model"), tr("Varies"));
    }
    return {};
}

QString AIOCRSettingsTexts::presetDescription(MLXVLMPreset preset) const
{
    switch (preset) {
    case MLXVLMPreset::fastVLM05B:
        return tr("Ultra-fast Apple VLM; lowest memory footprint for quick descriptions and light "
                  "OCR.");
    case MLXVLMPreset::qwen25VL3B:
        return tr("Best balance of speed and OCR accuracy for code, terminals, UI, and tables.");
    case MLXVLMPreset::qwen3VL4B:
        return tr("Highest OCR & layout comprehension quality for dense documents and charts.");
    case MLXVLMPreset::gemma3_4B:
        return tr("Strong visual understanding and natural-language summaries.");
    case MLXVLMPreset::custom:
        return {};
    }
    return {};
}

int AIOCRSettingsTexts::engineIndex(OCREngineMode mode) const
{
    const auto found = std::find(std::begin(allOCREngineModes), std::end(allOCREngineModes), mode);
    // The distance from the start of the array is the row that engineModes() gave this mode; -1
    // means that the mode isn't listed.
    return found == std::end(allOCREngineModes) ? -1 : int(found - std::begin(allOCREngineModes));
}

int AIOCRSettingsTexts::presetIndex(MLXVLMPreset preset) const
{
    const auto found = std::find(std::begin(allMLXVLMPresets), std::end(allMLXVLMPresets), preset);
    return found == std::end(allMLXVLMPresets) ? -1 : int(found - std::begin(allMLXVLMPresets));
}

int AIOCRSettingsTexts::idleUnloadIndex(int minutes) const
{
    // With the table above, 10 gives row 1, 0 gives row 3 and 15 gives -1. The match is exact,
    // with no rounding to the nearest choice.
    for (int i = 0; i < int(std::size(idleChoices)); ++i)
        if (idleChoices[i].minutes == minutes)
            return i;
    return -1;
}

bool AIOCRSettingsTexts::showsModelSections(OCREngineMode mode, qint64 cachedSizeBytes) const
{
    // Cached weights keep the sections in view even for a mode that doesn't use the model: one
    // byte is enough, the same threshold as in showsDeleteButton().
    return usesMLX(mode) || cachedSizeBytes > 0;
}

QVariantMap AIOCRSettingsTexts::stateIcon(const QString &stateCase) const
{
    // Fills the same three keys as the busy result below, so QML finds them whatever the state.
    const auto symbol = [](const char *name, const char *role) {
        return QVariantMap{{QStringLiteral("symbol"), QString::fromLatin1(name)},
                           {QStringLiteral("colorRole"), QString::fromLatin1(role)},
                           {QStringLiteral("busy"), false}};
    };
    if (stateCase == QLatin1String("ready"))
        return symbol("checkmark.circle.fill", "green");
    if (stateCase == QLatin1String("notDownloaded"))
        return symbol("arrow.down.circle", "secondary");
    if (stateCase == QLatin1String("downloadedOnDisk"))
        return symbol("internaldrive.fill", "blue");
    if (isBusy(stateCase))
        return {{QStringLiteral("symbol"), QString()},
                {QStringLiteral("colorRole"), QString()},
                {QStringLiteral("busy"), true}};
    // The fallback for "unavailable" and for any name not tested above, so a new state shows as a
    // warning until it gets its own branch.
    return symbol("exclamationmark.triangle.fill", "orange");
}

// The state is tested before the cache size, which matters only when the model is neither busy nor
// ready. There it changes just the title: 0 bytes gives "Download & Load Model", 1 byte or more
// "Load into Memory". The action names are read back by AIOCRSettingsState::triggerStateButton(),
// so both sides must change together.
QVariantMap AIOCRSettingsTexts::stateButton(const QString &stateCase, qint64 cachedSizeBytes) const
{
    const auto button = [](const QString &title, const char *action, bool prominent, bool enabled) {
        return QVariantMap{{QStringLiteral("title"), title},
                           {QStringLiteral("action"), QString::fromLatin1(action)},
                           {QStringLiteral("prominent"), prominent},
                           {QStringLiteral("enabled"), enabled}};
    };
    if (isBusy(stateCase))
        return button(tr("Cancel"), "cancel", false, true);
    if (stateCase == QLatin1String("ready"))
        return button(tr("Unload from Memory"), "unload", false, true);
    // No model runs on this build, so there is nothing to download or load.
    return button(cachedSizeBytes > 0 ? tr("Load into Memory") : tr("Download & Load Model"),
                  "downloadAndLoad", true, false);
}

bool AIOCRSettingsTexts::showsDeleteButton(const QString &stateCase, qint64 cachedSizeBytes) const
{
    // Hidden during a download or load even if some bytes are already cached, so deletion isn't
    // offered while the weights are in use.
    return cachedSizeBytes >= 1 && !isBusy(stateCase);
}

QString AIOCRSettingsTexts::deleteConfirmationTitle(MLXVLMPreset preset,
                                                    const QString &customID) const
{
    // The identifier is inserted after translation, so translators must keep the %1 marker.
    return tr("Delete cached weights for %1?").arg(modelID(preset, customID));
}

QString AIOCRSettingsTexts::deleteConfirmationButton(const QString &cachedSizeText) const
{
    return tr("Delete Cached Weights (%1)").arg(cachedSizeText);
}
