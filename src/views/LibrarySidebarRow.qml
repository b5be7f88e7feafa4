import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// One filter of the sidebar: its symbol, its name on one line and its count badge; a click
// selects the filter. The names of its required properties are the sidebar models' roles.
AbstractButton {
    id: row

    required property LibraryTheme theme
    required property LibraryViewState viewState
    required property string name
    required property int count
    required property string filterId
    property string symbol
    property color tint

    readonly property bool selected: viewState.selectedFilterId === filterId

    implicitHeight: 28
    leftPadding: 8
    rightPadding: 8
    onClicked: viewState.selectedFilterId = filterId

    background: Rectangle {
        radius: 6
        color: row.selected ? row.theme.accent
                            : row.hovered ? row.theme.withAlpha(row.theme.primary, 0.06) : "transparent"
    }

    contentItem: RowLayout {
        spacing: 6

        Image {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            source: row.theme.symbolUrl(row.symbol, row.selected ? row.palette.highlightedText : row.tint, 16)
        }
        Label {
            Layout.fillWidth: true
            text: row.name
            font.pixelSize: row.theme.bodySize
            color: row.selected ? row.palette.highlightedText : row.theme.primary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        // The count badge.
        Label {
            objectName: "countBadge"
            text: String(row.count)
            font.pixelSize: row.theme.caption2Size
            color: row.selected ? row.palette.highlightedText : row.theme.secondary
            leftPadding: 6
            rightPadding: 6
            topPadding: 1
            bottomPadding: 1
            background: Rectangle {
                radius: height / 2
                color: row.theme.withAlpha(row.selected ? row.palette.highlightedText : row.theme.primary,
                                           0.16 * 0.6)
            }
        }
    }
}
