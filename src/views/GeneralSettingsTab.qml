pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Tessarine

// The General tab: the storage folder, the capture behaviour with the login item, and the
// screen-recording permission. It keeps no state: every control reads and writes the
// settings, the library or the permission.
SettingsForm {
    id: root

    required property AppCoordinator coordinator
    readonly property AppSettings settings: coordinator.settings
    readonly property StorageManager storage: coordinator.storageManager
    readonly property PermissionManager permission: coordinator.permissionManager
    readonly property bool granted: permission.screenRecordingGranted
    // Counts the times the tab is shown: the login item's state is read again each time,
    // since the autostart entry can change outside the application.
    property int drawCount: 0

    function appear() {
        drawCount += 1;
        permission.refreshPermissionState();
    }

    objectName: "generalSettingsTab"
    Component.onCompleted: appear()

    Connections {
        target: root.Window.window

        function onVisibleChanged() {
            if (root.Window.window.visible)
                root.appear();
        }
    }
    Connections {
        target: Qt.application

        // Coming back from the desktop's settings, the autostart entry may have changed.
        function onStateChanged() {
            root.drawCount += 1;
        }
    }

    SettingsSection {
        header: qsTr("Storage Folder")
        footer: qsTr("Every captured screenshot is saved here as a PNG so your files remain accessible outside Tessarine.")

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                id: pathBox

                Layout.fillWidth: true
                implicitHeight: pathText.implicitHeight + 16
                radius: 6
                color: root.colors.withAlpha(root.colors.primary, 0.18 * 0.45)

                Label {
                    id: pathText

                    objectName: "storagePathText"
                    x: 8
                    y: 8
                    // From the form's width, not the box's: the box's height follows the
                    // lines, and a layout does not give a height that follows its own width.
                    width: root.availableWidth - 2 * 20 - 2 * 12 - 16
                    font.family: "monospace"
                    font.pixelSize: 12
                    text: GeneralSettingsTexts.middleElided(root.settings.storageDirectoryPath, font, width, 2)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Button {
                    objectName: "chooseFolderButton"
                    text: qsTr("Choose Folder…")
                    onClicked: folderDialog.open()
                }
                Button {
                    objectName: "openInFinderButton"
                    text: qsTr("Open in Finder")
                    onClicked: root.storage.openStorageFolder()
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "resetDefaultButton"
                    text: qsTr("Reset Default")
                    enabled: GeneralSettingsTexts.canResetStorageFolder(root.settings.storageDirectoryPath,
                                                                        root.settings.defaultStorageDirectoryPath)
                    onClicked: {
                        root.settings.resetStorageDirectory();
                        root.storage.ensureStorageDirectory();
                    }
                }
            }
        }
    }

    SettingsSection {
        header: qsTr("Capture Behavior")
        footer: qsTr("Turn on auto-copy to paste screenshots straight into chat right after capturing. The floating preview lets you quickly copy, pin, tag, or delete each capture.")

        SettingsSwitchRow {
            switchName: "floatingPreviewSwitch"
            text: qsTr("Show 4-second floating preview overlay after capture")
            value: root.settings.showFloatingPreview
            onToggledTo: checked => root.settings.showFloatingPreview = checked
        }
        SettingsSwitchRow {
            switchName: "autoCopySwitch"
            text: qsTr("Automatically copy new captures to clipboard")
            value: root.settings.copyToClipboardAutomatically
            onToggledTo: checked => root.settings.copyToClipboardAutomatically = checked
        }
        SettingsSwitchRow {
            switchName: "captureSoundSwitch"
            text: qsTr("Play shutter sound on capture")
            value: root.settings.playCaptureSound
            onToggledTo: checked => root.settings.playCaptureSound = checked
        }
        SettingsSwitchRow {
            switchName: "launchAtLoginSwitch"
            text: qsTr("Launch Tessarine at login")
            // Read from the autostart entry at every drawing, never remembered here.
            value: root.drawCount >= 0 && root.settings.launchAtLogin
            onToggledTo: checked => root.settings.launchAtLogin = checked
        }
    }

    SettingsSection {
        header: qsTr("Permissions")
        footer: qsTr("Required for ScreenCaptureKit to grab area, window, and full-screen images. All captures and OCR run locally on your Mac.")

        RowLayout {
            Layout.fillWidth: true

            SettingsSymbol {
                name: GeneralSettingsTexts.permissionSymbol(root.granted)
                tint: root.colors.role(GeneralSettingsTexts.permissionColorRole(root.granted))
                size: 15
            }
            Label {
                objectName: "permissionLabel"
                text: GeneralSettingsTexts.permissionLabel(root.granted)
                color: root.colors.role(GeneralSettingsTexts.permissionColorRole(root.granted))
                font.pixelSize: 13
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "permissionButton"
                text: GeneralSettingsTexts.permissionButton(root.granted)
                onClicked: {
                    if (root.granted)
                        root.permission.openScreenRecordingSettings();
                    else
                        root.coordinator.showPermissionOnboarding();
                }
            }
        }
    }

    FolderDialog {
        id: folderDialog

        title: qsTr("Choose Tessarine Screenshot Folder")
        acceptLabel: qsTr("Select Folder")
        currentFolder: root.settings.storageDirectoryURL
        onAccepted: {
            if ("" + selectedFolder === "")
                return;
            root.settings.chooseStorageDirectory(selectedFolder);
            root.storage.ensureStorageDirectory();
        }
    }
}
