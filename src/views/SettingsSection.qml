import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One section of a grouped form: the header above, the rows in a rounded box, the footer
// below in the caption font and the secondary colour.
ColumnLayout {
    id: section

    property string header
    property string footer
    default property alias content: rows.data

    readonly property color primaryColor: palette.windowText

    Layout.fillWidth: true
    spacing: 6

    Label {
        visible: section.header !== ""
        text: section.header
        font.pixelSize: 13
        font.weight: Font.DemiBold
        Layout.leftMargin: 4
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight + 2 * rows.y
        radius: 8
        color: Qt.rgba(section.primaryColor.r, section.primaryColor.g, section.primaryColor.b, 0.04)
        border.color: Qt.rgba(section.primaryColor.r, section.primaryColor.g, section.primaryColor.b, 0.12)
        border.width: 1

        ColumnLayout {
            id: rows

            x: 12
            y: 8
            width: parent.width - 2 * x
            spacing: 6
        }
    }

    Label {
        visible: section.footer !== ""
        text: section.footer
        font.pixelSize: 11
        color: Qt.rgba(section.primaryColor.r, section.primaryColor.g, section.primaryColor.b, 0.6)
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
    }
}
