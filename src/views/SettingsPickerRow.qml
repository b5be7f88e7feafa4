import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A labelled pop-up picker of a form over rows with a "title"; shows `currentIndex` and
// reports the row the user picked.
RowLayout {
    id: row

    property string text
    property var model
    property int currentIndex: -1
    property string pickerName

    signal picked(int index)

    Layout.fillWidth: true
    spacing: 8

    Label {
        text: row.text
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }

    ComboBox {
        objectName: row.pickerName
        model: row.model
        textRole: "title"
        currentIndex: row.currentIndex
        implicitContentWidthPolicy: ComboBox.WidestText
        onActivated: index => {
            row.picked(index);
            currentIndex = Qt.binding(() => row.currentIndex);
        }
    }
}
