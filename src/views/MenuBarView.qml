import QtQuick
import Tessarine

// The popover's panel: quick capture, notices, search and the recent captures.
Item {
    id: root

    required property AppCoordinator coordinator

    implicitWidth: 372
    implicitHeight: 530
}
