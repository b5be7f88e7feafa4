pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tessarine

// One capture in the library grid: its thumbnail with the hover buttons, the application
// and time, the excerpt or size line and up to three tags. A click selects it, a double
// click selects and opens it, a right click asks for the context menu.
Rectangle {
    id: card

    required property ScreenshotItem item
    required property LibraryViewState viewState
    required property LibraryTheme theme
    required property StorageManager storage
    // The opaque colour under the card.
    required property color background

    // A deleted record leaves its card for a moment before the grid drops it.
    readonly property bool hasItem: item !== null
    readonly property string idText: hasItem ? item.idText : ""
    readonly property bool isSelected: hasItem && viewState.selectedItemID === idText
    // The card's translucent fills, each laid over what is under it as one opaque colour:
    // the software scene graph blends a translucent fill pixel by pixel at every frame of a
    // scroll, while it copies an opaque one.
    readonly property color fill: Qt.tint(background, isSelected ? theme.withAlpha(theme.accent, 0.12)
                                                                 : theme.withAlpha(theme.primary, 0.04))

    signal contextMenuRequested(LibraryCardState card)

    objectName: "card_" + idText
    implicitWidth: 230
    implicitHeight: content.implicitHeight + 16
    radius: 12
    color: fill
    border.width: isSelected ? 2 : 1
    border.color: isSelected ? theme.accent
                             : Qt.tint(fill, theme.withAlpha(theme.primary, cardState.hovered ? 0.2 : 0.08))

    LibraryCardState {
        id: cardState

        item: card.item
        searchQuery: card.viewState.searchQuery
        hovered: hover.hovered
    }

    HoverHandler {
        id: hover
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                card.contextMenuRequested(cardState);
            else
                card.viewState.selectItem(card.item);
        }
        onDoubleClicked: mouse => {
            if (mouse.button !== Qt.LeftButton)
                return;
            card.viewState.selectItem(card.item);
            card.storage.openInDefaultApp(card.item);
        }
    }

    component HoverButton: AbstractButton {
        id: hoverButton

        property string symbol
        property color tint
        property string toolTip

        implicitWidth: 20
        implicitHeight: 20
        padding: 5
        ToolTip.text: toolTip
        ToolTip.visible: hovered
        ToolTip.delay: 500
        Accessible.name: toolTip

        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(1, 1, 1, hoverButton.pressed ? 0.95 : 0.8)
            border.width: 1
            border.color: card.theme.withAlpha(card.theme.primary, 0.1)
        }
        contentItem: Image {
            source: card.theme.symbolUrl(hoverButton.symbol, hoverButton.tint, 10)
            sourceSize.width: 10 * card.theme.devicePixelRatio
            sourceSize.height: 10 * card.theme.devicePixelRatio
            width: 10
            height: 10
        }
    }

    Column {
        id: content

        x: 8
        y: 8
        width: card.width - 16
        spacing: 8

        // The thumbnail, cropped to fill, or the placeholder; the hover buttons on top.
        Item {
            width: parent.width
            height: 132

            Rectangle {
                anchors.fill: parent
                // The provider answers a missing file with an empty image.
                visible: thumbnail.status !== Image.Ready || thumbnail.implicitWidth <= 0
                color: Qt.tint(card.fill, card.theme.withAlpha(card.theme.secondary, 0.14))

                Image {
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    source: card.theme.symbolUrl("photo", card.theme.secondary, 22)
                }
            }
            Image {
                id: thumbnail

                objectName: "cardThumbnail"
                anchors.fill: parent
                asynchronous: true
                // The storage keeps the thumbnails; a hidden window holds none of them.
                cache: false
                source: card.hasItem && card.viewState.shown
                        ? "image://thumbnail/" + card.idText + "/480" : ""
                fillMode: Image.PreserveAspectCrop
                clip: true
            }
            LibraryRoundedCorners {
                cornerRadius: 8
                ground: card.fill
            }

            Row {
                anchors.top: parent.top
                anchors.right: parent.right
                padding: 6
                spacing: 4

                HoverButton {
                    objectName: "cardCopyButton"
                    visible: cardState.copyButtonShown
                    symbol: "doc.on.doc"
                    tint: card.theme.primary
                    toolTip: qsTr("Copy Image")
                    onClicked: card.viewState.copyCardImage(card.item)
                }
                HoverButton {
                    objectName: "cardPinButton"
                    visible: cardState.pinButtonShown
                    symbol: cardState.pinSymbol
                    tint: card.hasItem && card.item.isPinned ? card.theme.orange : card.theme.primary
                    toolTip: cardState.pinToolTip
                    onClicked: card.storage.togglePin(card.item)
                }
            }
        }

        Column {
            x: 4
            width: parent.width - 8
            bottomPadding: 4
            spacing: 4

            Item {
                width: parent.width
                height: Math.max(appName.implicitHeight, time.implicitHeight)

                Label {
                    id: appName

                    anchors.left: parent.left
                    anchors.right: time.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.hasItem ? card.item.sourceAppName : ""
                    font.pixelSize: card.theme.calloutSize
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    id: time

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: cardState.timeText
                    font.pixelSize: card.theme.caption2Size
                    color: card.theme.secondary
                }
            }
            Label {
                objectName: "cardDetailLine"
                width: parent.width
                text: cardState.detailLine
                font.pixelSize: card.theme.caption2Size
                color: card.theme.secondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                objectName: "cardTags"
                visible: cardState.tags.length > 0
                width: parent.width
                spacing: 4
                clip: true

                // A chip for every tag a card may show, those past the record's tags hidden:
                // a card handed another record (a new capture moves every record along)
                // keeps its chips, where a new list of tags would build them anew.
                Repeater {
                    model: cardState.tagSlots

                    delegate: Label {
                        required property int index

                        objectName: "cardTag"
                        visible: index < cardState.tags.length
                        text: cardState.tags[index] ?? ""
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        color: card.theme.accent
                        leftPadding: 6
                        rightPadding: 6
                        topPadding: 2
                        bottomPadding: 2
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        background: Rectangle {
                            radius: height / 2
                            color: Qt.tint(card.fill, card.theme.withAlpha(card.theme.accent, 0.12))
                        }
                    }
                }
            }
        }
    }
}
