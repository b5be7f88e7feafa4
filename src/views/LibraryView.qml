import QtQuick
import Tessarine

// The library window's content: sidebar, grid of captures and detail pane.
Item {
    id: root

    required property AppCoordinator coordinator

    implicitWidth: 1120
    implicitHeight: 700
}
