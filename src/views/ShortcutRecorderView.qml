import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The click-to-record field of one shortcut: at rest the shortcut as a pill, listening
// after a click until an acceptable combination, Escape, a second click, or the window or
// the tab going. A conflicting shortcut shows orange with a warning beside it.
RowLayout {
    id: root

    required property AppCoordinator coordinator
    property hotkeyShortcut shortcut
    property bool hasConflict
    readonly property bool isRecording: recorder.recording

    // Listening started (true) or stopped (false, with or without a new shortcut).
    signal recordingChanged(bool isRecording)
    // The new shortcut, reported before listening stops.
    signal shortcutRecorded(hotkeyShortcut shortcut)

    readonly property color primaryColor: palette.windowText
    readonly property color accentColor: palette.highlight
    readonly property color orange: "#f08c00"

    spacing: 8

    ShortcutRecorder {
        id: recorder

        coordinator: root.coordinator
        onRecordingChanged: root.recordingChanged(recording)
        onRecorded: shortcut => root.shortcutRecorded(shortcut)
    }

    Connections {
        target: root.Window.window

        function onVisibleChanged() {
            if (!root.Window.window.visible)
                recorder.stop();
        }
    }

    AbstractButton {
        id: pill

        objectName: "pill"
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        leftPadding: 10
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        onClicked: recorder.toggle()

        implicitWidth: Math.max(118, pillLabel.implicitWidth) + leftPadding + rightPadding
        implicitHeight: pillLabel.implicitHeight + topPadding + bottomPadding

        Row {
            id: pillLabel

            anchors.centerIn: parent
            spacing: 6

            Rectangle {
                visible: root.isRecording
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: "#e5322d"
            }
            Label {
                objectName: "pillText"
                text: root.isRecording ? qsTr("Press shortcut…") : root.shortcut.displayString
                font.pixelSize: 13
                font.weight: root.isRecording ? Font.Normal : Font.DemiBold
                color: !root.isRecording && root.hasConflict ? root.orange : root.primaryColor
            }
        }

        background: Rectangle {
            radius: 7
            color: root.isRecording ? Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.16)
                                    : Qt.rgba(root.primaryColor.r, root.primaryColor.g, root.primaryColor.b, 0.07)
            border.width: root.isRecording ? 1.5 : 1
            border.color: root.isRecording ? root.accentColor : root.hasConflict ? Qt.rgba(1, 0.549, 0, 0.8)
                                                                                  : Qt.rgba(root.primaryColor.r,
                                                                                            root.primaryColor.g,
                                                                                            root.primaryColor.b, 0.15)
        }
    }

    SettingsSymbol {
        id: warning

        objectName: "conflictWarning"
        visible: root.hasConflict && !root.isRecording
        name: "exclamationmark.triangle.fill"
        tint: root.orange
        size: 15

        HoverHandler {
            id: warningHover
        }
        ToolTip.visible: warningHover.hovered
        ToolTip.text: qsTr("This shortcut may conflict with macOS or another app. Click to choose a different combination.")
    }
}
