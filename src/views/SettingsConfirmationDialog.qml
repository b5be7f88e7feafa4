import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A confirmation over a settings tab: its title, a message, a destructive button and
// Cancel. Either button closes it.
Dialog {
    id: dialog

    property string message
    property string destructiveText

    signal confirmed()

    readonly property color primaryColor: palette.windowText

    modal: true
    anchors.centerIn: Overlay.overlay
    width: 380
    padding: 18

    header: Label {
        text: dialog.title
        font.pixelSize: 14
        font.weight: Font.Bold
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        padding: 18
        bottomPadding: 0
    }

    contentItem: Label {
        text: dialog.message
        font.pixelSize: 12
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: Qt.rgba(dialog.primaryColor.r, dialog.primaryColor.g, dialog.primaryColor.b, 0.75)
    }

    footer: ColumnLayout {
        spacing: 8

        Button {
            objectName: "confirmButton"
            text: dialog.destructiveText
            palette.buttonText: "#e5322d"
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            onClicked: {
                dialog.close();
                dialog.confirmed();
            }
        }
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.bottomMargin: 18
            onClicked: dialog.close()
        }
    }
}
