pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Tessarine

// The library window's content: the sidebar of filters, the toolbar with the title, the
// capture menu and the search field, the grid of captures and, while a capture is
// selected, its detail pane. The view state lives in `viewState`.
Item {
    id: root

    required property AppCoordinator coordinator
    readonly property LibraryViewState viewState: libraryState

    implicitWidth: 1120
    implicitHeight: 700

    LibraryViewState {
        id: libraryState

        coordinator: root.coordinator
        shown: root.Window.window !== null && root.Window.window.visible
    }

    LibraryTheme {
        id: theme

        primary: root.palette.windowText
        background: root.palette.window
        accent: root.palette.highlight
        devicePixelRatio: Screen.devicePixelRatio
    }

    // The content's smallest frame is the window's.
    Binding {
        target: root.Window.window
        when: root.Window.window !== null
        property: "minimumWidth"
        value: 960
    }
    Binding {
        target: root.Window.window
        when: root.Window.window !== null
        property: "minimumHeight"
        value: 620
    }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal

        LibrarySidebar {
            objectName: "librarySidebar"
            SplitView.minimumWidth: 220
            SplitView.preferredWidth: 245
            SplitView.maximumWidth: 290
            coordinator: root.coordinator
            viewState: libraryState
            theme: theme
        }

        ColumnLayout {
            SplitView.fillWidth: true
            spacing: 0

            LibraryToolbar {
                Layout.fillWidth: true
                coordinator: root.coordinator
                viewState: libraryState
                theme: theme
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: theme.withAlpha(theme.primary, 0.12)
            }

            SplitView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                orientation: Qt.Horizontal

                LibraryGridColumn {
                    objectName: "libraryGridColumn"
                    SplitView.minimumWidth: 380
                    SplitView.fillWidth: true
                    coordinator: root.coordinator
                    viewState: libraryState
                    theme: theme
                }

                LibraryDetailPane {
                    objectName: "libraryDetailPane"
                    visible: libraryState.selectedItem !== null
                    SplitView.minimumWidth: 280
                    SplitView.preferredWidth: 320
                    SplitView.maximumWidth: 400
                    coordinator: root.coordinator
                    viewState: libraryState
                    theme: theme
                    item: libraryState.selectedItem
                }
            }
        }
    }
}
