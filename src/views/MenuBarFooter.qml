pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The panel's foot: the library window, the settings and quitting.
Rectangle {
    id: footer

    required property AppCoordinator coordinator
    required property MenuBarViewState panelState
    required property MenuBarStyle style

    color: footer.style.bar
    implicitHeight: row.implicitHeight + 18

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 9
        anchors.bottomMargin: 9
        spacing: 8

        MenuBarProminentButton {
            objectName: "showLibraryButton"
            text: qsTr("Show Main Library Window")
            symbol: "square.grid.2x2"
            font.pixelSize: footer.style.calloutSize
            font.weight: Font.Medium
            onClicked: footer.coordinator.showLibrary("")
        }
        Item {
            Layout.fillWidth: true
        }
        Repeater {
            model: footer.panelState.footerButtons()

            delegate: ToolButton {
                id: footerButton

                required property var modelData

                objectName: footerButton.modelData.action + "Button"
                flat: true
                padding: 4
                icon.source: footer.style.symbolUrl(footerButton.modelData.symbol, footer.style.secondary, 15)
                icon.width: 15
                icon.height: 15
                icon.color: "transparent"
                ToolTip.text: footerButton.modelData.tooltip
                ToolTip.visible: footerButton.hovered
                ToolTip.delay: 500
                onClicked: {
                    if (footerButton.modelData.action === "settings")
                        footer.coordinator.showSettings();
                    else
                        footer.coordinator.quit();
                }
            }
        }
    }
}
