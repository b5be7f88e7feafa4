#pragma once

#include "model/MLXVLMPreset.h"
#include "model/OCREngineMode.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the AI & OCR tab decides: the pickers' rows and descriptions, when the model
// sections show, the model state's icon and button, the delete button and its
// confirmation. Model states are named by their case ("ready", "unavailable", …). Pure
// functions, for QML as a singleton.
class AIOCRSettingsTexts final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Maps with "mode" and "title", in picker order.
    Q_PROPERTY(QVariantList engineModes READ engineModes CONSTANT FINAL)
    // Maps with "preset" and "title" (name and size), in picker order.
    Q_PROPERTY(QVariantList presets READ presets CONSTANT FINAL)
    // Maps with "minutes" and "title", in picker order.
    Q_PROPERTY(QVariantList idleUnloadChoices READ idleUnloadChoices CONSTANT FINAL)

public:
    using QObject::QObject;

    QVariantList engineModes() const;
    QVariantList presets() const;
    QVariantList idleUnloadChoices() const;

    static QString engineTitle(OCREngineMode mode);
    Q_INVOKABLE QString engineDescription(OCREngineModeEnum::OCREngineMode mode) const;
    // "Qwen2.5-VL 3B (4-bit) (~2.2 GB)".
    static QString presetTitle(MLXVLMPreset preset);
    // Empty for the custom preset, whose id field stands in its place.
    Q_INVOKABLE QString presetDescription(MLXVLMPresetEnum::MLXVLMPreset preset) const;
    // The pickers' rows of a mode and a preset.
    Q_INVOKABLE int engineIndex(OCREngineModeEnum::OCREngineMode mode) const;
    Q_INVOKABLE int presetIndex(MLXVLMPresetEnum::MLXVLMPreset preset) const;
    // The row of the idle picker for a stored number of minutes; -1 for a number no row has.
    Q_INVOKABLE int idleUnloadIndex(int minutes) const;
    // The model and enrichment sections: for the modes that use the model, or while
    // downloaded weights are on disk.
    Q_INVOKABLE bool showsModelSections(OCREngineModeEnum::OCREngineMode mode,
                                        qint64 cachedSizeBytes) const;
    // "symbol" and "colorRole" ("green", "secondary", "blue", "orange"), or "busy" true for
    // a progress indicator instead.
    Q_INVOKABLE QVariantMap stateIcon(const QString &stateCase) const;
    // "title", "action" ("cancel", "unload" or "downloadAndLoad"), "prominent", "enabled".
    Q_INVOKABLE QVariantMap stateButton(const QString &stateCase, qint64 cachedSizeBytes) const;
    Q_INVOKABLE bool showsDeleteButton(const QString &stateCase, qint64 cachedSizeBytes) const;
    Q_INVOKABLE QString deleteConfirmationTitle(MLXVLMPresetEnum::MLXVLMPreset preset,
                                                const QString &customID) const;
    Q_INVOKABLE QString deleteConfirmationButton(const QString &cachedSizeText) const;
};
