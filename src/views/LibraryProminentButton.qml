import QtQuick
import QtQuick.Controls
import Tessarine

// A button filled with its tint and labelled in white: the one action a place leads to.
Button {
    id: button

    required property LibraryTheme theme
    property color tint: theme.accent
    property string symbol: ""

    palette.buttonText: "white"
    palette.highlightedText: "white"
    icon.source: symbol !== "" ? theme.symbolUrl(symbol, "white", 14) : ""
    icon.width: 14
    icon.height: 14
    icon.color: "transparent"

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 26
        radius: 5
        color: !button.enabled ? button.theme.withAlpha(button.tint, 0.4)
                               : button.down ? Qt.darker(button.tint, 1.15) : button.tint
    }
}
