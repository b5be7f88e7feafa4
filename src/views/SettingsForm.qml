import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A settings tab's form in the grouped style: its sections one under the other, scrolling
// when they are taller than the tab.
ScrollView {
    id: form

    default property alias content: column.data

    readonly property SettingsColors colors: SettingsColors {
        primary: form.palette.windowText
        accent: form.palette.highlight
    }

    contentWidth: availableWidth
    contentHeight: column.implicitHeight + column.y + 6
    clip: true

    ColumnLayout {
        id: column

        x: 20
        y: 10
        width: form.availableWidth - 2 * x
        spacing: 10
    }
}
