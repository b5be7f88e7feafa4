import QtQuick
import Tessarine

// The onboarding window's content: how to grant screen recording.
Item {
    id: root

    required property AppCoordinator coordinator

    // Ends the onboarding: the window closes and the library comes forward.
    signal dismissRequested()

    implicitWidth: 440
    implicitHeight: 430
}
