import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The search over the panel's captures: every keystroke is a new search, there is no
// submit. The clear button shows while there is any text, spaces too.
Item {
    id: search

    required property MenuBarStyle style
    required property MenuBarViewState panelState
    required property string query

    // The user typed or cleared: the panel's search text becomes `text`.
    signal queryEdited(string text)

    function focusField(): void {
        field.forceActiveFocus();
    }

    implicitHeight: ground.implicitHeight + 16

    Rectangle {
        id: ground

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        radius: 8
        color: search.style.tint(0.06)
        implicitHeight: Math.max(field.implicitHeight, 18) + 12

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 9
            anchors.rightMargin: 9
            anchors.topMargin: 6
            anchors.bottomMargin: 6
            spacing: 6

            MenuBarSymbol {
                name: "magnifyingglass"
                size: 12
                color: search.style.secondary
            }
            TextField {
                id: field

                objectName: "menuSearchField"
                Layout.fillWidth: true
                padding: 0
                font.pixelSize: search.style.calloutSize
                placeholderText: qsTr("Search text (OCR), app, tag, or filename…")
                placeholderTextColor: search.style.tertiary
                background: null
                text: search.query
                selectByMouse: true
                onTextEdited: search.queryEdited(field.text)
            }
            ToolButton {
                objectName: "clearSearchButton"
                visible: search.panelState.showsClearButton(search.query)
                flat: true
                padding: 0
                implicitWidth: 16
                implicitHeight: 16
                icon.source: search.style.symbolUrl("xmark.circle.fill", search.style.secondary, 14)
                icon.width: 14
                icon.height: 14
                icon.color: "transparent"
                background: null
                onClicked: {
                    search.queryEdited("");
                    field.forceActiveFocus();
                }
            }
        }
    }
}
