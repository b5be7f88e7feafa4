import QtQuick
import QtQuick.Controls

// A window of the application until its view exists: an empty page under the window's title.
Window {
    id: window

    color: palette.window

    Page {
        anchors.fill: parent
        title: window.title

        header: Label {
            text: window.title
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            padding: 12
            font.bold: true
        }
    }
}
