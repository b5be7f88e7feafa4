pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The Auto-Cleanup tab: automatic deletion and its retention period, what a clean-up would
// move now, and a clean-up by hand after a confirmation, with its result line.
SettingsForm {
    id: root

    required property AppCoordinator coordinator
    readonly property AppSettings settings: coordinator.settings
    property bool showingCleanupConfirmation: false

    objectName: "autoCleanupSettingsTab"

    AutoCleanupSettingsState {
        id: cleanup

        coordinator: root.coordinator
    }

    Connections {
        target: root.Window.window

        function onVisibleChanged() {
            if (root.Window.window.visible)
                cleanup.refresh();
        }
    }

    SettingsSection {
        header: qsTr("Retention Policy")
        footer: qsTr("Tessarine checks automatically on launch and every 6 hours. Expired screenshots are moved safely to the macOS Trash—never permanently erased—and pinned screenshots are always exempt.")

        SettingsSwitchRow {
            switchName: "autoDeleteSwitch"
            text: qsTr("Auto-Delete Old Screenshots")
            value: root.settings.autoDeleteEnabled
            onToggledTo: checked => root.settings.autoDeleteEnabled = checked
        }
        SettingsPickerRow {
            pickerName: "retentionPicker"
            text: qsTr("Move unpinned captures to Trash after")
            model: cleanup.periods
            currentIndex: cleanup.periodIndex(root.settings.retentionPeriod)
            enabled: root.settings.autoDeleteEnabled
            onPicked: index => root.settings.retentionPeriod = cleanup.periods[index].period
        }
    }

    SettingsSection {
        header: qsTr("Manual Cleanup")

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            RowLayout {
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 3
                    Layout.fillWidth: true

                    Label {
                        text: qsTr("Eligible for Cleanup Right Now")
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    Label {
                        objectName: "eligibleSummary"
                        text: cleanup.summaryText
                        font.pixelSize: 11
                        color: root.colors.secondary
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                }
                Button {
                    objectName: "cleanUpNowButton"
                    text: cleanup.cleanUpButtonText
                    enabled: cleanup.eligibleCount > 0
                    // Tinted red while it can run; disabled, it looks like any disabled button.
                    palette.button: enabled ? root.colors.red : root.palette.button
                    palette.buttonText: enabled ? "white" : root.palette.buttonText
                    onClicked: root.showingCleanupConfirmation = true
                }
            }
            Label {
                objectName: "lastCleanupText"
                visible: text !== ""
                text: cleanup.lastCleanupText
                font.pixelSize: 10
                color: root.colors.tertiary
            }
            RowLayout {
                objectName: "statusBanner"
                visible: cleanup.statusBannerText !== ""
                Layout.topMargin: 2
                Layout.fillWidth: true
                spacing: 6

                SettingsSymbol {
                    name: cleanup.statusBannerIsWarning ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
                    tint: cleanup.statusBannerIsWarning ? root.colors.orange : root.colors.green
                    size: 13
                }
                Label {
                    objectName: "statusBannerText"
                    text: cleanup.statusBannerText
                    font.pixelSize: 11
                    color: cleanup.statusBannerIsWarning ? root.colors.orange : root.colors.primary
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
            }
        }
    }

    SettingsConfirmationDialog {
        objectName: "cleanupConfirmation"
        visible: root.showingCleanupConfirmation
        title: cleanup.confirmationTitle
        message: cleanup.confirmationMessage
        destructiveText: cleanup.moveToTrashButtonText
        onConfirmed: cleanup.performCleanup()
        onClosed: root.showingCleanupConfirmation = false
    }
}
