import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A small button filled with the accent colour, for the panel's main action of a bar.
Button {
    id: button

    // A symbol before the title, or none.
    property string symbol: ""

    padding: 0
    topPadding: 3
    bottomPadding: 3
    leftPadding: 8
    rightPadding: 8

    background: Rectangle {
        implicitHeight: 20
        radius: 5
        color: button.down ? Qt.darker(button.palette.highlight, 1.15) : button.palette.highlight
    }
    contentItem: RowLayout {
        spacing: 5

        MenuBarSymbol {
            visible: button.symbol !== ""
            name: button.symbol
            size: button.font.pixelSize
            color: button.palette.highlightedText
        }
        Label {
            text: button.text
            font: button.font
            color: button.palette.highlightedText
        }
    }
}
