import QtQuick
import QtQuick.Controls
import Tessarine

// The header of one date section of the panel's list; it stays at the top while its
// section scrolls beneath it.
Item {
    id: sectionItem

    required property string section

    width: parent ? parent.width : 0
    // The list's spacing, between the header and its first row too.
    height: header.height + 10

    MenuBarStyle {
        id: style

        primary: sectionItem.palette.windowText
        accent: sectionItem.palette.highlight
        windowColor: sectionItem.palette.window
    }

    Rectangle {
        id: header

        objectName: "menuSectionHeader"
        width: parent.width
        height: title.implicitHeight + 8
        color: style.bar

        Label {
            id: title

            objectName: "menuSectionTitle"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: sectionItem.section
            color: style.secondary
            font.pixelSize: style.captionSize
            font.weight: Font.DemiBold
        }
    }
}
