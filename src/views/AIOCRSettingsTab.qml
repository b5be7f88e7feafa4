pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The AI & OCR tab: the recognition engine, and for the modes that use the on-device model
// (or while its weights are on disk) the model preset with its state and cache, automatic
// tags and idle unloading. No model runs on this build: its state stays unavailable.
SettingsForm {
    id: root

    required property AppCoordinator coordinator
    readonly property AppSettings settings: coordinator.settings
    readonly property MLXModelManager mlx: coordinator.mlxModelManager
    readonly property string stateCase: mlx.state.caseName
    readonly property bool isCustomPreset: settings.mlxModelPreset === MLXVLMPreset.MLXVLMPreset.custom
    readonly property var stateIcon: AIOCRSettingsTexts.stateIcon(stateCase)
    property bool showingDeleteCacheConfirmation: false

    objectName: "aiOCRSettingsTab"
    Component.onCompleted: mlx.refreshModelState()

    AIOCRSettingsState {
        id: tabState

        coordinator: root.coordinator
    }

    Connections {
        target: root.settings

        function onMlxModelPresetChanged() {
            root.mlx.refreshModelState();
        }
        function onCustomMLXModelIDChanged() {
            root.mlx.refreshModelState();
        }
    }

    SettingsSection {
        header: qsTr("On-Device Engine")

        SettingsPickerRow {
            pickerName: "enginePicker"
            text: qsTr("OCR & Indexing Engine")
            model: AIOCRSettingsTexts.engineModes
            currentIndex: AIOCRSettingsTexts.engineIndex(root.settings.ocrEngineMode)
            onPicked: index => root.settings.ocrEngineMode = AIOCRSettingsTexts.engineModes[index].mode
        }
        Label {
            objectName: "engineDescription"
            text: AIOCRSettingsTexts.engineDescription(root.settings.ocrEngineMode)
            font.pixelSize: 11
            color: root.colors.secondary
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }

    SettingsSection {
        objectName: "modelSection"
        visible: tabState.showsModelSections
        header: qsTr("Embedded MLX Vision-Language Model (Apple Silicon)")

        SettingsPickerRow {
            pickerName: "presetPicker"
            text: qsTr("Model")
            model: AIOCRSettingsTexts.presets
            currentIndex: AIOCRSettingsTexts.presetIndex(root.settings.mlxModelPreset)
            onPicked: index => root.settings.mlxModelPreset = AIOCRSettingsTexts.presets[index].preset
        }
        TextField {
            objectName: "customModelField"
            visible: root.isCustomPreset
            placeholderText: qsTr("Hugging Face ID (e.g. mlx-community/Qwen2.5-VL-3B-Instruct-4bit)")
            text: root.settings.customMLXModelID
            onTextEdited: root.settings.customMLXModelID = text
            Layout.fillWidth: true
        }
        Label {
            objectName: "presetDescription"
            visible: !root.isCustomPreset
            text: AIOCRSettingsTexts.presetDescription(root.settings.mlxModelPreset)
            font.pixelSize: 11
            color: root.colors.secondary
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        ColumnLayout {
            objectName: "modelStatusRow"
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                BusyIndicator {
                    visible: root.stateIcon.busy
                    running: visible
                    implicitWidth: 16
                    implicitHeight: 16
                }
                SettingsSymbol {
                    visible: !root.stateIcon.busy
                    name: root.stateIcon.symbol
                    tint: root.colors.role(root.stateIcon.colorRole)
                    size: 15
                }
                Label {
                    objectName: "modelStatusText"
                    text: root.mlx.modelStatusText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "cacheSizeText"
                    visible: tabState.showsCacheSize
                    text: qsTr("Cache: ") + root.mlx.cachedSizeText
                    font.pixelSize: 11
                    color: root.colors.secondary
                }
            }
            ProgressBar {
                visible: root.stateCase === "downloading"
                from: 0
                to: 1
                value: root.mlx.state.progress
                Layout.fillWidth: true
            }
            ProgressBar {
                visible: root.stateCase === "loading"
                indeterminate: true
                Layout.fillWidth: true
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Button {
                    objectName: "modelStateButton"
                    // A lone "&" in a button marks a mnemonic; "&&" shows one.
                    text: tabState.stateButtonTitle.replace(/&/g, "&&")
                    enabled: tabState.stateButtonEnabled
                    highlighted: tabState.stateButtonProminent
                    onClicked: tabState.triggerStateButton()
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "deleteWeightsButton"
                    visible: tabState.showsDeleteButton
                    text: qsTr("Delete Weights")
                    palette.buttonText: root.colors.red
                    onClicked: root.showingDeleteCacheConfirmation = true
                }
            }
        }
    }

    SettingsSection {
        objectName: "enrichmentSection"
        visible: tabState.showsModelSections
        header: qsTr("AI Enrichment & Memory")
        footer: qsTr("Auto-tagging labels captures for easier filtering in the Library. Unloading weights frees Apple Silicon unified memory between captures.")

        SettingsSwitchRow {
            switchName: "autoTaggingSwitch"
            text: qsTr("Automatically add AI-suggested topic tags")
            value: root.settings.aiAutoTaggingEnabled
            onToggledTo: checked => root.settings.aiAutoTaggingEnabled = checked
        }
        SettingsPickerRow {
            pickerName: "idleUnloadPicker"
            text: qsTr("Unload model weights when idle")
            model: AIOCRSettingsTexts.idleUnloadChoices
            currentIndex: AIOCRSettingsTexts.idleUnloadIndex(root.settings.mlxIdleUnloadMinutes)
            onPicked: index => root.settings.mlxIdleUnloadMinutes = AIOCRSettingsTexts.idleUnloadChoices[index].minutes
        }
    }

    SettingsConfirmationDialog {
        objectName: "deleteCacheConfirmation"
        visible: root.showingDeleteCacheConfirmation
        title: AIOCRSettingsTexts.deleteConfirmationTitle(root.settings.mlxModelPreset, root.settings.customMLXModelID)
        message: qsTr("This removes the local Hugging Face model snapshot from disk. Tessarine will fall back to Apple Vision OCR until you re-download a model.")
        destructiveText: AIOCRSettingsTexts.deleteConfirmationButton(root.mlx.cachedSizeText)
        onConfirmed: root.mlx.deleteCachedWeights()
        onClosed: root.showingDeleteCacheConfirmation = false
    }
}
