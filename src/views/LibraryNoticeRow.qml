import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// A notice above the library grid: an orange symbol, a title and its explanation, and the
// button that leads to the fix.
RowLayout {
    id: notice

    required property LibraryTheme theme
    required property string symbol
    required property string title
    required property string message
    required property string actionTitle
    // The prominent style, for the notice that blocks capturing.
    property bool prominent: false

    signal activated()

    spacing: 10

    Image {
        Layout.preferredWidth: 20
        Layout.preferredHeight: 20
        Layout.alignment: Qt.AlignVCenter
        source: notice.theme.symbolUrl(notice.symbol, notice.theme.orange, 20)
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        Label {
            Layout.fillWidth: true
            text: notice.title
            font.pixelSize: notice.theme.calloutSize
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "noticeMessage"
            Layout.fillWidth: true
            text: notice.message
            font.pixelSize: notice.theme.captionSize
            color: notice.theme.secondary
            wrapMode: Text.Wrap
        }
    }
    LibraryProminentButton {
        objectName: "noticeButton"
        visible: notice.prominent
        Layout.alignment: Qt.AlignVCenter
        theme: notice.theme
        text: notice.actionTitle
        font.pixelSize: notice.theme.captionSize
        onClicked: notice.activated()
    }
    Button {
        objectName: "noticeButton"
        visible: !notice.prominent
        Layout.alignment: Qt.AlignVCenter
        text: notice.actionTitle
        font.pixelSize: notice.theme.captionSize
        topPadding: 4
        bottomPadding: 4
        onClicked: notice.activated()
    }
}
