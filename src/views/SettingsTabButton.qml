import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One button of the settings tab bar: the tab's symbol over its title in a rounded tile,
// accent-tinted while selected, faintly filled while the pointer is over it. The whole
// padded tile takes the click.
AbstractButton {
    id: button

    property int tab
    property string title
    property string symbol
    property bool isSelected
    readonly property bool isHovered: hovered

    readonly property color primaryColor: palette.windowText
    readonly property color accentColor: palette.highlight
    readonly property color foreground: isSelected ? accentColor : primaryColor

    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    leftPadding: 12
    rightPadding: 12
    topPadding: 7
    bottomPadding: 7

    implicitWidth: Math.max(88, implicitContentWidth) + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: ColumnLayout {
        spacing: 4

        SettingsSymbol {
            name: button.symbol
            tint: button.foreground
            size: 17
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: button.title
            color: button.foreground
            font.pixelSize: 11
            font.weight: button.isSelected ? Font.DemiBold : Font.Normal
            maximumLineCount: 1
            elide: Text.ElideRight
            Layout.alignment: Qt.AlignHCenter
        }
    }

    background: Rectangle {
        radius: 8
        color: button.isSelected ? Qt.rgba(button.accentColor.r, button.accentColor.g, button.accentColor.b, 0.14)
                                 : button.isHovered ? Qt.rgba(button.primaryColor.r, button.primaryColor.g,
                                                              button.primaryColor.b, 0.06) : "transparent"
    }
}
