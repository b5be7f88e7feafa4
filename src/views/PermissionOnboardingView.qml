pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The onboarding window's content: how to grant screen recording. While the window is on
// screen it polls the permission and ends the onboarding by itself once it is granted;
// every other way out (Later, Get Started, a granted request) ends it too.
Item {
    id: root

    required property AppCoordinator coordinator
    readonly property PermissionManager permission: coordinator.permissionManager
    readonly property bool granted: permission.screenRecordingGranted

    // Ends the onboarding: the window closes and the library comes forward.
    signal dismissRequested()

    readonly property SettingsColors colors: SettingsColors {
        primary: root.palette.windowText
        accent: root.palette.highlight
    }

    function appear() {
        permission.refreshPermissionState();
        permission.startPollingForGrant();
    }

    function requestAccess() {
        if (permission.requestAccess())
            root.dismissRequested();
        else
            permission.openScreenRecordingSettings();
    }

    function activateDefault() {
        if (granted)
            root.dismissRequested();
        else
            requestAccess();
    }

    implicitWidth: 440
    implicitHeight: 430

    Component.onCompleted: {
        if (root.Window.window && root.Window.window.visible)
            appear();
    }

    Connections {
        target: root.Window.window

        function onVisibleChanged() {
            if (root.Window.window.visible)
                root.appear();
            else
                root.permission.stopPolling();
        }
    }
    Connections {
        target: root.permission

        function onPollGranted() {
            root.dismissRequested();
        }
    }

    Shortcut {
        sequences: ["Escape"]
        onActivated: root.dismissRequested()
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: root.activateDefault()
    }

    ColumnLayout {
        objectName: "onboardingContent"
        x: 24
        y: 24
        width: 440 - 2 * 24
        // Closer than 20: with this desktop's wider fonts the texts take more lines, and
        // every part, the relaunch link too, must fit the window's fixed 430.
        spacing: 14

        Canvas {
            id: icon

            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            implicitWidth: 68
            implicitHeight: 68
            onPaint: {
                const context = getContext("2d");
                const accent = root.colors.accent;
                const gradient = context.createLinearGradient(0, 0, width, height);
                gradient.addColorStop(0, accent);
                gradient.addColorStop(1, Qt.rgba(accent.r, accent.g, accent.b, 0.7));
                context.clearRect(0, 0, width, height);
                context.fillStyle = gradient;
                context.beginPath();
                context.roundedRect(0, 0, width, height, 18, 18);
                context.fill();
            }

            SettingsSymbol {
                anchors.centerIn: parent
                name: "macwindow.on.rectangle"
                tint: "white"
                size: 32
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            Label {
                text: qsTr("Allow Screen Recording")
                font.pixelSize: 17
                font.weight: Font.Bold
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: qsTr("Tessarine uses Apple's ScreenCaptureKit to capture crisp area, window, and full-screen screenshots and index their text locally with Vision OCR.")
                font.pixelSize: 11
                color: root.colors.secondary
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: steps.implicitHeight + 2 * 14
            radius: 12
            color: root.colors.withAlpha(root.colors.primary, 0.18 * 0.5)

            ColumnLayout {
                id: steps

                x: 14
                y: 14
                width: parent.width - 2 * 14
                spacing: 10

                Repeater {
                    model: PermissionOnboardingTexts.steps

                    delegate: RowLayout {
                        id: step

                        required property string modelData
                        required property int index

                        Layout.fillWidth: true
                        spacing: 10

                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 20
                            implicitHeight: 20
                            radius: 10
                            color: root.colors.accent

                            Label {
                                anchors.centerIn: parent
                                text: step.index + 1
                                font.pixelSize: 11
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                        Label {
                            // Shown as it stands: the steps name the system's own labels.
                            text: step.modelData
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            wrapMode: Text.WordWrap
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            SettingsSymbol {
                name: PermissionOnboardingTexts.statusSymbol(root.granted)
                tint: root.colors.role(PermissionOnboardingTexts.statusColorRole(root.granted))
                size: 14
            }
            Label {
                objectName: "statusText"
                text: PermissionOnboardingTexts.statusText(root.granted)
                font.pixelSize: 11
                font.weight: Font.Medium
                color: root.colors.secondary
            }
            Item {
                Layout.fillWidth: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Button {
                objectName: "laterButton"
                text: qsTr("Later")
                onClicked: root.dismissRequested()
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "openSystemSettingsButton"
                visible: !root.granted
                text: qsTr("Open System Settings")
                onClicked: root.permission.openScreenRecordingSettings()
            }
            Button {
                objectName: "defaultButton"
                text: PermissionOnboardingTexts.defaultButton(root.granted)
                // The prominent style: filled with the accent colour.
                palette.button: root.colors.accent
                palette.buttonText: "white"
                onClicked: root.activateDefault()
            }
        }

        AbstractButton {
            id: relaunchLink

            objectName: "relaunchLink"
            visible: !root.granted
            hoverEnabled: true
            Layout.alignment: Qt.AlignHCenter
            onClicked: root.permission.relaunchApplication()

            contentItem: Label {
                text: qsTr("Already enabled? Relaunch Tessarine")
                font.pixelSize: 11
                font.underline: relaunchLink.hovered
                color: root.colors.accent
            }
        }
    }
}
