pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The floating preview of a new capture: header, thumbnail, tag editor and action row.
// Everything it decides comes from `preview`.
Item {
    id: root

    required property CapturePreviewOverlayViewState preview

    readonly property color primaryColor: palette.windowText
    readonly property color secondaryColor: Qt.rgba(primaryColor.r, primaryColor.g, primaryColor.b, 0.6)

    function roleColor(role: string): color {
        switch (role) {
        case "green":
            return "#28a745";
        case "orange":
            return "#f08c00";
        case "red":
            return "#e5322d";
        case "accent":
            return palette.highlight;
        default:
            return root.primaryColor;
        }
    }

    function symbolUrl(name: string, tint: color, size: int): string {
        return "image://symbol/" + name + "?color=" + encodeURIComponent(tint.toString()) + "&size="
                + Math.round(size * Screen.devicePixelRatio);
    }

    HoverHandler {
        onHoveredChanged: root.preview.setHovered(hovered)
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(root.palette.window.r, root.palette.window.g, root.palette.window.b, 0.96)
        border.color: Qt.rgba(root.primaryColor.r, root.primaryColor.g, root.primaryColor.b, 0.14)
        border.width: 1
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Image {
                source: root.symbolUrl(root.preview.typeSymbol, root.secondaryColor, 14)
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
            }
            Label {
                text: root.preview.sourceAppName
                font.pixelSize: 11
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.maximumWidth: 150
            }
            Label {
                text: "• " + root.preview.sizeText
                font.pixelSize: 10
                color: root.secondaryColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "dismissButton"
                flat: true
                padding: 0
                implicitWidth: 18
                implicitHeight: 18
                icon.source: root.symbolUrl("xmark.circle.fill", root.secondaryColor, 14)
                icon.width: 14
                icon.height: 14
                icon.color: "transparent"
                ToolTip.text: qsTr("Dismiss")
                ToolTip.visible: hovered
                onClicked: root.preview.dismiss()
            }
        }

        AbstractButton {
            id: thumbnailButton

            objectName: "thumbnailButton"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumHeight: 118
            ToolTip.text: qsTr("Open in Tessarine Library")
            ToolTip.visible: hovered
            onClicked: root.preview.openLibrary()

            contentItem: Image {
                source: root.preview.thumbnailSource + "?box=" + Math.round(thumbnailButton.width
                        * Screen.devicePixelRatio) + "x" + Math.round(thumbnailButton.height * Screen.devicePixelRatio)
                fillMode: Image.PreserveAspectFit
                cache: false
                // Fitted from the whole capture on the image loader's thread: the panel comes
                // up in the middle of a capture, when the GUI thread has no time to spare.
                asynchronous: true
            }
        }

        RowLayout {
            objectName: "tagEditor"
            Layout.fillWidth: true
            spacing: 6
            opacity: root.preview.isAddingTag ? 1 : 0
            visible: opacity > 0

            // Not while the panel is hidden: a panel shown again starts with the editor
            // closed, as a new one does.
            Behavior on opacity {
                enabled: root.Window.visibility !== Window.Hidden

                NumberAnimation {
                    duration: 150
                }
            }

            TextField {
                id: tagField

                objectName: "tagField"
                Layout.fillWidth: true
                placeholderText: qsTr("Tag name…")
                font.pixelSize: 11
                text: root.preview.newTagText
                onTextEdited: root.preview.newTagText = text
                onAccepted: root.preview.commitTag()
                onVisibleChanged: if (visible) forceActiveFocus()
            }
            Button {
                id: addTagButton

                objectName: "addTagButton"
                text: qsTr("Add")
                font.pixelSize: 11
                enabled: root.preview.canCommitTag
                onClicked: root.preview.commitTag()

                // The prominent button: filled with the accent colour, its title in the
                // colour that goes on it, dimmed while there is nothing to add.
                padding: 4
                leftPadding: 10
                rightPadding: 10
                contentItem: Label {
                    text: addTagButton.text
                    font: addTagButton.font
                    color: root.palette.highlightedText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 22
                    radius: 5
                    color: addTagButton.down ? Qt.darker(root.palette.highlight, 1.15) : root.palette.highlight
                }
                opacity: enabled ? 1 : 0.45
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: root.preview.actionButtons

                delegate: AbstractButton {
                    id: actionButton

                    required property var modelData
                    readonly property color tint: root.roleColor(modelData.colorRole)

                    objectName: modelData.action + "Button"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    onClicked: root.preview.trigger(modelData.action)

                    background: Rectangle {
                        radius: 8
                        color: Qt.rgba(root.primaryColor.r, root.primaryColor.g, root.primaryColor.b,
                                       actionButton.pressed ? 0.12 : 0.06)
                    }
                    topPadding: 6
                    bottomPadding: 6
                    contentItem: Column {
                        spacing: 3

                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            source: root.symbolUrl(actionButton.modelData.symbol, actionButton.tint, 15)
                            width: 15
                            height: 15
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: actionButton.modelData.title
                            color: actionButton.tint
                            font.pixelSize: 10
                            font.weight: Font.Medium
                        }
                    }
                }
            }
        }
    }
}
