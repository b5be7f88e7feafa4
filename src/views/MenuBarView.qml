pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The popover's panel: quick capture, auto-copy, the permission and error notices, the
// search and the 30 newest matching captures in date sections, and the footer. It is built
// once with the popover, so its search text and copy mark last from one opening to the
// next; every opening re-reads the permission and the records.
Item {
    id: root

    required property AppCoordinator coordinator
    // The search field's text; every keystroke filters the list.
    property string searchQuery: ""

    readonly property StorageManager storage: root.coordinator.storageManager
    readonly property bool hasError: typeof root.coordinator.lastErrorMessage === "string"

    // What each appearance of the panel does: the list and the notice follow the store and
    // the permission even when they changed while the panel was closed.
    function appeared(): void {
        root.coordinator.permissionManager.refreshPermissionState();
        root.storage.reloadScreenshots();
        searchField.focusField();
    }

    implicitWidth: 372
    implicitHeight: 530

    MenuBarStyle {
        id: panelStyle

        primary: root.palette.windowText
        accent: root.palette.highlight
        windowColor: root.palette.window
    }

    MenuBarViewState {
        id: panelState
    }

    ScreenshotListModel {
        id: recentScreenshots

        storageManager: root.storage
        filterId: "all"
        query: root.searchQuery
        limit: panelState.listLimit
    }

    Connections {
        target: root.Window.window

        function onVisibleChanged(): void {
            if (root.Window.window.visible)
                root.appeared();
        }
    }

    Component.onCompleted: {
        if (root.Window.window && root.Window.window.visible)
            root.appeared();
    }

    Rectangle {
        anchors.fill: parent
        color: root.palette.window
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MenuBarHeader {
            objectName: "menuHeader"
            Layout.fillWidth: true
            coordinator: root.coordinator
            panelState: panelState
            style: panelStyle
        }

        MenuBarBanner {
            objectName: "permissionBanner"
            Layout.fillWidth: true
            visible: !root.coordinator.permissionManager.screenRecordingGranted
            style: panelStyle
            symbol: "exclamationmark.shield.fill"
            tint: panelStyle.orange
            groundOpacity: 0.14
            verticalPadding: 8
            text: qsTr("Screen Recording permission required")
            textWeight: Font.Medium

            MenuBarProminentButton {
                objectName: "grantButton"
                text: qsTr("Grant")
                font.pixelSize: panelStyle.captionSize
                onClicked: root.coordinator.showPermissionOnboarding()
            }
        }

        MenuBarBanner {
            objectName: "errorBanner"
            Layout.fillWidth: true
            visible: root.hasError
            style: panelStyle
            symbol: "exclamationmark.triangle.fill"
            tint: panelStyle.red
            groundOpacity: 0.12
            verticalPadding: 6
            text: root.hasError ? root.coordinator.lastErrorMessage : ""
            maximumLineCount: 2

            ToolButton {
                objectName: "dismissErrorButton"
                flat: true
                padding: 2
                background: null
                icon.source: panelStyle.symbolUrl("xmark", panelStyle.primary, 10)
                icon.width: 10
                icon.height: 10
                icon.color: "transparent"
                onClicked: root.coordinator.lastErrorMessage = null
            }
        }

        MenuBarSearchField {
            id: searchField

            Layout.fillWidth: true
            style: panelStyle
            panelState: panelState
            query: root.searchQuery
            onQueryEdited: text => root.searchQuery = text
        }

        MenuSeparator {
            Layout.fillWidth: true
            padding: 0
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list

                objectName: "menuScreenshotList"
                anchors.fill: parent
                visible: list.count > 0
                clip: true
                model: recentScreenshots
                spacing: 10
                bottomMargin: 8
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                section.property: "sectionTitle"
                section.criteria: ViewSection.FullString
                section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
                // Made from its file: Qt 6.4 can't create section headers from a component
                // bound to this file's context. The list is its parent, so that the garbage
                // collector leaves it to the list, which holds it by a bare pointer.
                section.delegate: Qt.createComponent("MenuBarSectionHeader.qml", Component.PreferSynchronous, list)

                delegate: MenuBarScreenshotRow {
                    id: rowDelegate

                    objectName: "screenshotRow"
                    width: ListView.view.width
                    style: panelStyle
                    searchQuery: root.searchQuery
                    isCopied: rowDelegate.item !== null && panelState.copiedItemID === rowDelegate.item.idText
                    onCopyRequested: panelState.copyItemImage(root.storage, rowDelegate.item)
                    onTogglePinRequested: root.storage.togglePin(rowDelegate.item)
                    onRevealRequested: root.storage.revealInFinder(rowDelegate.item)
                    onDeleteRequested: root.storage.moveToTrash(rowDelegate.item)
                    onOpenInLibraryRequested: root.coordinator.showLibrary(rowDelegate.item.idText)
                }
            }

            MenuBarEmptyState {
                objectName: "emptyState"
                anchors.fill: parent
                visible: list.count === 0
                style: panelStyle
                title: panelState.emptyStateTitle(root.searchQuery)
                symbol: panelState.emptyStateSymbol(root.searchQuery)
                description: panelState.emptyStateDescription(root.searchQuery,
                                                              root.coordinator.settings.areaCaptureShortcut)
            }
        }

        MenuSeparator {
            Layout.fillWidth: true
            padding: 0
        }

        MenuBarFooter {
            objectName: "menuFooter"
            Layout.fillWidth: true
            coordinator: root.coordinator
            panelState: panelState
            style: panelStyle
        }
    }
}
