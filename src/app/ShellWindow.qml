import QtQuick
import QtQml
import Tessarine

// A window of the application around one view: the view at `viewUrl` is built with the
// coordinator as its one required property and fills the window. A view that ends its
// window by itself (the onboarding) declares `signal dismissRequested()`.
Window {
    id: window

    required property AppCoordinator coordinator
    required property url viewUrl

    // The view asked to end the window.
    signal dismissRequested()

    color: palette.window

    Loader {
        id: loader

        anchors.fill: parent
        focus: true
        Component.onCompleted: setSource(window.viewUrl, { coordinator: window.coordinator })
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true

        function onDismissRequested() {
            window.dismissRequested()
        }
    }
}
