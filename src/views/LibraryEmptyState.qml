import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The grid's empty state: a symbol, a title, a description and one action, as
// LibraryText.emptyStateFor gives them.
ColumnLayout {
    id: empty

    required property LibraryTheme theme
    // title, symbol, description, actionTitle, clearsSearch.
    required property var content

    signal activated()

    spacing: 8

    Image {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 44
        Layout.preferredHeight: 44
        source: empty.theme.symbolUrl(empty.content.symbol, empty.theme.secondary, 44)
    }
    Label {
        objectName: "emptyStateTitle"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 4
        text: empty.content.title
        font.pixelSize: empty.theme.title2Size
        font.weight: Font.Bold
    }
    Label {
        objectName: "emptyStateDescription"
        Layout.fillWidth: true
        text: empty.content.description
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: empty.theme.bodySize
        color: empty.theme.secondary
    }
    // "Capture Area" leads, "Clear Search" only offers.
    LibraryProminentButton {
        objectName: "emptyStateButton"
        visible: !empty.content.clearsSearch
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        theme: empty.theme
        text: empty.content.actionTitle
        onClicked: empty.activated()
    }
    Button {
        objectName: "emptyStateClearButton"
        visible: empty.content.clearsSearch
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        text: empty.content.actionTitle
        onClicked: empty.activated()
    }
}
