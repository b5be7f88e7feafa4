pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tessarine

// One row of the library grid: a date section's header, or up to `gridColumns` cards of it,
// centred as a block. A card row leaves the 14 points below it; a header leaves 10 below
// and, after the first section, 6 above, so sections end up 20 points apart.
Item {
    id: row

    required property int index
    required property int kind
    required property string sectionTitle
    required property int sectionCount
    required property var items
    required property LibraryViewState viewState
    required property LibraryTheme theme
    required property StorageManager storage
    required property color cardBackground

    readonly property bool isHeader: kind === ScreenshotGridModel.RowKind.header
    readonly property real blockWidth: viewState.gridColumns * viewState.cardWidth
                                       + (viewState.gridColumns - 1) * viewState.cardSpacing

    signal contextMenuRequested(LibraryCardState card)

    height: isHeader ? header.y + header.implicitHeight + 10 : cards.implicitHeight + 14

    RowLayout {
        id: header

        objectName: "sectionHeader"
        visible: row.isHeader
        x: 18
        y: row.index > 0 ? 6 : 0
        width: row.width - 36
        spacing: 8

        Text {
            text: row.sectionTitle
            font.pixelSize: row.theme.headlineSize
            font.weight: Font.Bold
            color: row.theme.primary
        }
        Text {
            text: String(row.sectionCount)
            font.pixelSize: row.theme.captionSize
            color: row.theme.secondary
        }
        Item {
            Layout.fillWidth: true
        }
    }

    RowLayout {
        id: cards

        visible: !row.isHeader
        x: 18 + Math.max(0, (row.width - 36 - row.blockWidth) / 2)
        spacing: row.viewState.cardSpacing

        // A card for every column, the ones past the row's records hidden: a reused row,
        // or one that gains a record (a new capture fills up its section's last row), keeps
        // its cards and only hands them new records, where a change of count would build
        // every card of the row anew.
        Repeater {
            model: row.isHeader ? 0 : row.viewState.gridColumns

            delegate: LibraryScreenshotCard {
                required property int index

                visible: index < row.items.length
                item: row.items[index] ?? null
                Layout.preferredWidth: row.viewState.cardWidth
                viewState: row.viewState
                theme: row.theme
                storage: row.storage
                background: row.cardBackground
                onContextMenuRequested: card => row.contextMenuRequested(card)
            }
        }
    }
}
