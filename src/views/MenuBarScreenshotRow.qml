pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// One capture in the panel's list: thumbnail, application and time, one detail line and
// up to three tags; copy, pin and Trash buttons while the pointer is over it or the copy
// mark shows. A click opens the library on the capture; the context menu offers the same
// and more. What it decides comes from MenuBarRowState.
Item {
    id: row

    // Null for the moment between the capture's deletion and the row's.
    required property ScreenshotItem item
    required property MenuBarStyle style
    property string searchQuery
    property bool isCopied

    signal copyRequested()
    signal togglePinRequested()
    signal revealRequested()
    signal deleteRequested()
    signal openInLibraryRequested()

    // What the ground under the row shows, for the thumbnail's rounded corners.
    readonly property color groundColor: rowState.isHovered ? Qt.tint(row.palette.window, row.style.tint(0.05))
                                                            : row.palette.window

    function trigger(action: string): void {
        switch (action) {
        case "copy":
            row.copyRequested();
            break;
        case "pin":
            row.togglePinRequested();
            break;
        case "trash":
            row.deleteRequested();
            break;
        }
    }

    implicitHeight: content.implicitHeight + 12

    MenuBarRowState {
        id: rowState

        item: row.item
        searchQuery: row.searchQuery
        isCopied: row.isCopied
        isHovered: hover.hovered
    }

    Rectangle {
        objectName: "rowHoverBackground"
        anchors.fill: parent
        color: rowState.isHovered ? row.style.tint(0.05) : "transparent"
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: row.openInLibraryRequested()
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: contextMenu.popup()
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 10

        Item {
            objectName: "rowThumbnail"
            Layout.preferredWidth: 66
            Layout.preferredHeight: 48
            Layout.alignment: Qt.AlignVCenter

            Rectangle {
                anchors.fill: parent
                visible: thumbnail.status !== Image.Ready
                color: row.style.withAlpha(row.style.secondary, 0.15)

                MenuBarSymbol {
                    objectName: "thumbnailPlaceholder"
                    anchors.centerIn: parent
                    name: "photo"
                    size: 16
                    color: row.style.secondary
                }
            }
            Image {
                id: thumbnail

                anchors.fill: parent
                asynchronous: true
                // The storage keeps the thumbnails; a hidden panel holds none of them.
                cache: false
                source: row.item && row.Window.window !== null && row.Window.window.visible
                        ? "image://thumbnail/" + row.item.idText + "/220" : ""
                fillMode: Image.PreserveAspectCrop
                clip: true
                smooth: true
            }
            // The software scene graph clips only to rectangles: a ring in the colour of
            // the ground behind covers what lies outside the rounded corners.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: 9
                color: "transparent"
                border.width: 3
                border.color: row.groundColor
            }
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: row.style.tint(0.12)
            }
        }

        ColumnLayout {
            // Takes the room the thumbnail and the buttons leave; its lines give way.
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignVCenter
            spacing: 3

            RowLayout {
                id: titleLine

                Layout.fillWidth: true
                spacing: 5

                Label {
                    objectName: "rowAppName"
                    // The name gives way to the pin mark and the time.
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: implicitWidth
                    text: row.item ? row.item.sourceAppName : ""
                    font.pixelSize: row.style.calloutSize
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                MenuBarSymbol {
                    id: pinMark

                    objectName: "rowPinMark"
                    visible: row.item ? row.item.isPinned : false
                    name: "pin.fill"
                    size: 10
                    color: row.style.orange
                }
                Item {
                    Layout.fillWidth: true
                }
                Label {
                    id: time

                    objectName: "rowTime"
                    text: rowState.timeText
                    color: row.style.secondary
                    font.pixelSize: row.style.caption2Size
                }
            }

            // One line, whichever of its forms it shows. Positioners, not layouts: a
            // layout that turns visible while its row moves in the list can keep a stale
            // place in Qt 6.4.
            Item {
                Layout.fillWidth: true
                implicitHeight: detailText.implicitHeight
                clip: true

                Row {
                    objectName: "rowDetail"
                    anchors.fill: parent
                    spacing: 4
                    visible: rowState.detailKind !== MenuBarRowState.Detail.size

                    MenuBarSymbol {
                        id: sparkles

                        anchors.verticalCenter: parent.verticalCenter
                        visible: rowState.detailKind === MenuBarRowState.Detail.summary
                        name: "sparkles"
                        size: 10
                        color: row.style.secondary
                    }
                    Label {
                        id: detailText

                        objectName: "rowDetailText"
                        width: parent.width - (sparkles.visible ? sparkles.width + parent.spacing : 0)
                        text: rowState.detailText
                        color: row.style.secondary
                        font.pixelSize: row.style.caption2Size
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                Row {
                    objectName: "rowSizeLine"
                    anchors.fill: parent
                    spacing: 5
                    visible: rowState.detailKind === MenuBarRowState.Detail.size

                    Label {
                        text: row.item ? row.item.dimensionsText : ""
                        color: row.style.secondary
                        font.pixelSize: row.style.caption2Size
                    }
                    Label {
                        text: "•"
                        color: row.style.tertiary
                        font.pixelSize: row.style.caption2Size
                    }
                    Label {
                        text: row.item ? row.item.formattedFileSize : ""
                        color: row.style.secondary
                        font.pixelSize: row.style.caption2Size
                    }
                    Label {
                        objectName: "rowIndexing"
                        visible: rowState.showsIndexing
                        text: qsTr("• Indexing…")
                        color: row.style.tertiary
                        font.pixelSize: row.style.caption2Size
                    }
                }
            }

            Row {
                objectName: "rowTags"
                Layout.fillWidth: true
                visible: rowState.visibleTags.length > 0
                clip: true
                spacing: 4

                Repeater {
                    model: rowState.visibleTags

                    delegate: Label {
                        required property string modelData

                        objectName: "tagChip"
                        text: modelData
                        color: row.style.accent
                        // 9.5 pixels: pixel sizes are whole, point sizes are 3/4 of a pixel.
                        font.pointSize: 9.5 * 0.75
                        font.weight: Font.Medium
                        leftPadding: 5
                        rightPadding: 5
                        topPadding: 1
                        bottomPadding: 1
                        background: Rectangle {
                            radius: height / 2
                            color: row.style.withAlpha(row.style.accent, 0.13)
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "rowHoverActions"
            visible: rowState.showsActions
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Repeater {
                model: rowState.actionButtons

                delegate: ToolButton {
                    id: actionButton

                    required property var modelData

                    objectName: actionButton.modelData.action + "RowButton"
                    flat: true
                    padding: 3
                    icon.source: row.style.symbolUrl(actionButton.modelData.symbol,
                                                     row.style.roleColor(actionButton.modelData.colorRole), 13)
                    icon.width: 13
                    icon.height: 13
                    icon.color: "transparent"
                    ToolTip.text: actionButton.modelData.tooltip
                    ToolTip.visible: actionButton.hovered
                    ToolTip.delay: 500
                    onClicked: row.trigger(actionButton.modelData.action)
                }
            }
        }
    }

    Menu {
        id: contextMenu

        objectName: "rowContextMenu"

        MenuItem {
            objectName: "copyMenuItem"
            text: qsTr("Copy Image")
            icon.source: row.style.symbolUrl("doc.on.doc", row.style.primary, 14)
            icon.color: "transparent"
            onTriggered: row.copyRequested()
        }
        MenuItem {
            objectName: "pinMenuItem"
            text: rowState.pinMenuTitle
            icon.source: row.style.symbolUrl(rowState.pinMenuSymbol, row.style.primary, 14)
            icon.color: "transparent"
            onTriggered: row.togglePinRequested()
        }
        MenuItem {
            objectName: "openMenuItem"
            text: qsTr("Open in Library")
            icon.source: row.style.symbolUrl("square.grid.2x2", row.style.primary, 14)
            icon.color: "transparent"
            onTriggered: row.openInLibraryRequested()
        }
        MenuItem {
            objectName: "revealMenuItem"
            text: qsTr("Reveal in Finder")
            icon.source: row.style.symbolUrl("folder", row.style.primary, 14)
            icon.color: "transparent"
            onTriggered: row.revealRequested()
        }
        MenuSeparator {
            objectName: "menuSeparator"
        }
        MenuItem {
            id: trashItem

            objectName: "trashMenuItem"
            text: qsTr("Move to Trash")
            icon.source: row.style.symbolUrl("trash", row.style.red, 14)
            icon.color: "transparent"
            palette.windowText: row.style.red
            palette.text: row.style.red
            onTriggered: row.deleteRequested()
        }
    }
}
