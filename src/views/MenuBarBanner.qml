import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// A notice across the panel: a symbol and a message in the notice's colour on a light
// ground of it, and a control at its trailing end.
Rectangle {
    id: banner

    required property MenuBarStyle style
    required property string symbol
    required property color tint
    required property real groundOpacity
    property alias text: message.text
    property alias textWeight: message.font.weight
    property alias maximumLineCount: message.maximumLineCount
    property int verticalPadding: 6
    // The control at the trailing end.
    default property alias trailing: trailingSlot.data

    color: banner.style.withAlpha(banner.tint, banner.groundOpacity)
    implicitHeight: row.implicitHeight + 2 * banner.verticalPadding

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: banner.verticalPadding
        anchors.bottomMargin: banner.verticalPadding
        spacing: 8

        MenuBarSymbol {
            name: banner.symbol
            size: 13
            color: banner.tint
        }
        Label {
            id: message

            objectName: "bannerText"
            Layout.fillWidth: true
            font.pixelSize: banner.style.captionSize
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Item {
            id: trailingSlot

            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
