pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The panel's head: the title row with the model badge and the capture count, the three
// quick-capture tiles and the auto-copy switch.
Rectangle {
    id: header

    required property AppCoordinator coordinator
    required property MenuBarViewState panelState
    required property MenuBarStyle style

    readonly property AppSettings settings: header.coordinator.settings
    readonly property MLXModelManager models: header.coordinator.mlxModelManager
    readonly property int badge: header.panelState.badge(header.models.runningInference, header.models.state)

    color: header.style.bar
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            objectName: "menuTitleRow"
            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                spacing: 7

                MenuBarSymbol {
                    name: "macwindow.on.rectangle"
                    size: 16
                    color: header.style.accent
                }
                Label {
                    text: qsTr("Tessarine")
                    font.pixelSize: header.style.headlineSize
                    font.weight: Font.Bold
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Rectangle {
                objectName: "modelStatusBadge"
                visible: header.badge !== MenuBarViewState.Badge.none
                implicitWidth: badgeRow.implicitWidth + 14
                implicitHeight: badgeRow.implicitHeight + 4
                radius: height / 2
                color: header.style.withAlpha(header.style.accent, 0.12)

                RowLayout {
                    id: badgeRow

                    anchors.centerIn: parent
                    spacing: 4

                    BusyIndicator {
                        visible: header.badge === MenuBarViewState.Badge.inference
                        running: visible
                        Layout.preferredWidth: 10
                        Layout.preferredHeight: 10
                    }
                    MenuBarSymbol {
                        visible: header.badge === MenuBarViewState.Badge.model
                        name: "sparkles"
                        size: 10
                        color: header.style.accent
                    }
                    Label {
                        objectName: "modelStatusBadgeText"
                        text: header.badge === MenuBarViewState.Badge.inference ? qsTr("AI OCR") : qsTr("MLX")
                        color: header.style.accent
                        font.pixelSize: header.style.caption2Size
                        font.weight: Font.Medium
                    }
                }
            }
            Label {
                objectName: "captureCount"
                text: header.panelState.countText(header.coordinator.storageManager.count)
                color: header.style.secondary
                font.pixelSize: header.style.captionSize
                leftPadding: 7
                rightPadding: 7
                topPadding: 2
                bottomPadding: 2
                background: Rectangle {
                    radius: height / 2
                    color: header.style.quaternary
                    opacity: 0.6
                }
            }
        }

        RowLayout {
            objectName: "quickCaptureRow"
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: header.panelState.quickCaptureTiles(header.settings.areaCaptureShortcut,
                                                           header.settings.windowCaptureShortcut,
                                                           header.settings.fullScreenCaptureShortcut)

                delegate: AbstractButton {
                    id: tile

                    required property var modelData

                    objectName: "quickCapture" + tile.modelData.title.replace(" ", "") + "Button"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    topPadding: 8
                    bottomPadding: 8
                    onClicked: header.coordinator.capture(tile.modelData.kind)

                    background: Rectangle {
                        radius: 9
                        color: header.style.tint(tile.pressed ? 0.1 : 0.05)
                        border.width: 1
                        border.color: header.style.tint(0.08)
                    }
                    contentItem: ColumnLayout {
                        spacing: 4

                        MenuBarSymbol {
                            Layout.alignment: Qt.AlignHCenter
                            name: tile.modelData.symbol
                            size: 15
                            color: header.style.accent
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: tile.modelData.title
                            font.pixelSize: header.style.captionSize
                            font.weight: Font.Medium
                        }
                        Label {
                            objectName: "shortcutText"
                            Layout.alignment: Qt.AlignHCenter
                            text: tile.modelData.shortcutText
                            color: header.style.secondary
                            font.pixelSize: 10
                        }
                    }
                }
            }
        }

        CheckBox {
            id: autoCopy

            objectName: "autoCopyCheckBox"
            Layout.fillWidth: true
            padding: 0
            checked: header.settings.copyToClipboardAutomatically
            onToggled: header.settings.copyToClipboardAutomatically = autoCopy.checked
            text: qsTr("Auto-copy captures to clipboard")

            contentItem: Row {
                leftPadding: autoCopy.indicator.width + autoCopy.spacing
                spacing: 4

                MenuBarSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "doc.on.clipboard"
                    size: 11
                    color: header.style.secondary
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: autoCopy.text
                    color: header.style.secondary
                    font.pixelSize: header.style.captionSize
                }
            }
        }
    }
}
