import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// What the list's place shows when no capture is listed: a symbol, a title and a
// description, centred in all the room there is.
Item {
    id: empty

    required property MenuBarStyle style
    required property string symbol
    required property string title
    required property string description

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 300)
        spacing: 6

        MenuBarSymbol {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 4
            name: empty.symbol
            size: 36
            color: empty.style.secondary
        }
        Label {
            objectName: "emptyStateTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: empty.title
            font.pixelSize: 15
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "emptyStateDescription"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: empty.description
            color: empty.style.secondary
            font.pixelSize: empty.style.calloutSize
            wrapMode: Text.Wrap
        }
    }
}
