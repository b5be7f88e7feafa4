pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The Shortcuts tab: the three capture shortcuts with their recorders, the shortcuts the
// system refused, and the switch that takes over the system's own screenshot keys. Each
// time it appears (and each time the application becomes active, which its state watches)
// it reads the system's keys again and registers the hotkeys.
SettingsForm {
    id: root

    required property AppCoordinator coordinator
    readonly property AppSettings settings: coordinator.settings

    function shortcutFor(action: int): hotkeyShortcut {
        switch (action) {
        case HotkeyAction.HotkeyAction.fullScreenCapture:
            return settings.fullScreenCaptureShortcut;
        case HotkeyAction.HotkeyAction.windowCapture:
            return settings.windowCaptureShortcut;
        default:
            return settings.areaCaptureShortcut;
        }
    }

    function setShortcut(action: int, shortcut: hotkeyShortcut) {
        switch (action) {
        case HotkeyAction.HotkeyAction.fullScreenCapture:
            settings.fullScreenCaptureShortcut = shortcut;
            break;
        case HotkeyAction.HotkeyAction.windowCapture:
            settings.windowCaptureShortcut = shortcut;
            break;
        default:
            settings.areaCaptureShortcut = shortcut;
            break;
        }
    }

    objectName: "shortcutsSettingsTab"
    Component.onCompleted: tabState.refreshSystemShortcutState()

    ShortcutsSettingsState {
        id: tabState

        coordinator: root.coordinator
    }

    SettingsSection {
        header: qsTr("Global Keyboard Shortcuts")
        footer: qsTr("Click any shortcut box to record a custom combo (include ⌘, ⌥, or ⌃) or a standalone function key (F1–F20 / Print Screen). Press Esc to cancel.")

        Repeater {
            model: tabState.rows

            // Anchored rather than a row layout: the description wraps, and a layout does
            // not give wrapped text its height.
            delegate: Item {
                id: row

                required property var modelData

                Layout.fillWidth: true
                implicitHeight: Math.max(texts.implicitHeight, recorder.implicitHeight)

                Column {
                    id: texts

                    anchors.left: parent.left
                    anchors.right: recorder.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Label {
                        width: parent.width
                        text: row.modelData.title
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                    Label {
                        width: parent.width
                        text: row.modelData.description
                        font.pixelSize: 11
                        color: root.colors.secondary
                        wrapMode: Text.WordWrap
                    }
                }
                ShortcutRecorderView {
                    id: recorder

                    objectName: "recorder_" + row.modelData.action
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    coordinator: root.coordinator
                    shortcut: root.shortcutFor(row.modelData.action)
                    hasConflict: tabState.failedActions.includes(row.modelData.action)
                    onRecordingChanged: isRecording => tabState.recordingChanged(isRecording)
                    onShortcutRecorded: shortcut => root.setShortcut(row.modelData.action, shortcut)
                }
            }
        }
    }

    SettingsSection {
        objectName: "conflictSection"
        visible: tabState.conflictText !== ""
        header: qsTr("Shortcut Conflicts")

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            SettingsSymbol {
                name: "exclamationmark.triangle.fill"
                tint: root.colors.orange
                size: 14
                Layout.alignment: Qt.AlignTop
            }
            Label {
                objectName: "conflictText"
                text: tabState.conflictText
                font.pixelSize: 11
                color: root.colors.secondary
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }
    }

    SettingsSection {
        header: qsTr("Take Over macOS Screenshot Keys")

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            SettingsSwitchRow {
                switchName: "systemShortcutsSwitch"
                text: qsTr("Disable built-in macOS screenshot shortcuts")
                value: tabState.macOSScreenshotsDisabled
                enabled: !tabState.isUpdatingSystemHotKeys
                onToggledTo: checked => tabState.setSystemShortcutsDisabled(checked)
            }
            Label {
                text: qsTr("Turns off macOS's built-in ⌘⇧3, ⌃⌘⇧3, ⌘⇧4, ⌃⌘⇧4, and ⌘⇧5 shortcuts so Tessarine (and dedicated screenshot keys like Keychron K10) don't trigger double captures. Toggle off anytime to restore macOS defaults.")
                font.pixelSize: 11
                color: root.colors.secondary
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 2
                spacing: 8

                Button {
                    objectName: "openKeyboardShortcutsButton"
                    text: qsTr("Open Keyboard Shortcuts…")
                    onClicked: tabState.openKeyboardShortcutsSettings()
                }
                Button {
                    objectName: "systemStyleShortcutsButton"
                    text: qsTr("Use ⌘⇧3 / ⌘⇧4 / ⌘⇧5")
                    onClicked: root.settings.useSystemStyleShortcuts()
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "resetShortcutsButton"
                    text: qsTr("Reset Defaults")
                    onClicked: root.settings.resetShortcutsToDefaults()
                }
            }
        }
    }
}
