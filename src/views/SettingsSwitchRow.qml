import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A labelled switch of a form that shows `value` and reports the user's flips; it never
// keeps a value of its own, so it follows `value` after every flip too.
RowLayout {
    id: row

    property string text
    property bool value
    property string switchName

    signal toggledTo(bool checked)

    Layout.fillWidth: true
    spacing: 8

    Label {
        text: row.text
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }

    Switch {
        objectName: row.switchName
        checked: row.value
        onToggled: {
            row.toggledTo(checked);
            checked = Qt.binding(() => row.value);
        }
    }
}
