import QtQuick
import Tessarine

// The settings window's content: the tab bar and the selected tab.
Item {
    id: root

    required property AppCoordinator coordinator

    implicitWidth: 640
    implicitHeight: 520
}
