pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The library's middle column: the notices for a missing permission and for shortcuts that
// failed to register, then the captures in date sections as rows of cards (a list of grid
// rows, so only the rows in sight are built), or an empty state with one action.
Item {
    id: column

    required property AppCoordinator coordinator
    required property LibraryViewState viewState
    required property LibraryTheme theme

    readonly property bool permissionMissing: !coordinator.permissionManager.screenRecordingGranted
    readonly property bool conflictShown: viewState.hotkeyConflictMessage !== ""
    // The captures' background, as one colour, for the rounded thumbnail corners.
    readonly property color backgroundColor: palette.base

    implicitWidth: 600

    Rectangle {
        anchors.fill: parent
        color: column.backgroundColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "noticeBlock"
            visible: column.permissionMissing || column.conflictShown
            Layout.fillWidth: true
            implicitHeight: notices.implicitHeight + 20
            color: column.theme.over(column.theme.withAlpha(column.theme.orange, 0.1))

            ColumnLayout {
                id: notices

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 18
                anchors.rightMargin: 18
                spacing: 8

                LibraryNoticeRow {
                    objectName: "permissionNotice"
                    visible: column.permissionMissing
                    Layout.fillWidth: true
                    theme: column.theme
                    symbol: "exclamationmark.shield.fill"
                    title: qsTr("Screen Recording permission required")
                    message: qsTr("Enable Tessarine in System Settings → Privacy & Security → Screen & System Audio Recording to start capturing.")
                    actionTitle: qsTr("Grant Access…")
                    prominent: true
                    onActivated: column.coordinator.showPermissionOnboarding()
                }
                LibraryNoticeRow {
                    objectName: "hotkeyConflictNotice"
                    visible: column.conflictShown
                    Layout.fillWidth: true
                    theme: column.theme
                    symbol: "keyboard.badge.ellipsis"
                    title: qsTr("Keyboard shortcut conflict detected")
                    message: column.viewState.hotkeyConflictMessage
                    actionTitle: qsTr("Configure Shortcuts…")
                    onActivated: column.coordinator.showSettings()
                }
            }
        }
        Rectangle {
            visible: column.permissionMissing || column.conflictShown
            Layout.fillWidth: true
            implicitHeight: 1
            color: column.theme.withAlpha(column.theme.primary, 0.12)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: grid

                objectName: "libraryGrid"
                anchors.fill: parent
                visible: count > 0
                clip: true
                topMargin: 18
                // Each card row carries the 14 points below it, the last one too.
                bottomMargin: 4
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: true
                model: column.viewState.gridRows
                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AsNeeded
                }

                delegate: LibraryGridRow {
                    width: grid.width
                    viewState: column.viewState
                    theme: column.theme
                    storage: column.coordinator.storageManager
                    cardBackground: column.backgroundColor
                    onContextMenuRequested: card => {
                        cardMenu.card = card;
                        cardMenu.popup();
                    }
                }
            }

            Binding {
                target: column.viewState
                property: "gridWidth"
                value: Math.max(0, grid.width - 36)
            }

            LibraryEmptyState {
                objectName: "libraryEmptyState"
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, 420)
                visible: column.viewState.screenshots.count === 0
                theme: column.theme
                content: LibraryText.emptyStateFor(column.viewState.searchQuery,
                                                   column.coordinator.settings.areaCaptureShortcut)
                onActivated: {
                    if (content.clearsSearch)
                        column.viewState.searchQuery = "";
                    else
                        column.coordinator.capture(CaptureType.CaptureType.area);
                }
            }
        }
    }

    // The context menu of a card, shared by all of them.
    Menu {
        id: cardMenu

        // The card the menu was opened on; its record is the menu's subject.
        property LibraryCardState card: null
        readonly property ScreenshotItem item: card !== null ? card.item : null

        objectName: "cardContextMenu"

        MenuItem {
            objectName: "menuCopyImage"
            text: qsTr("Copy Image")
            icon.source: column.theme.symbolUrl("doc.on.doc", column.theme.primary, 16)
            icon.color: "transparent"
            onTriggered: column.viewState.copyCardImage(cardMenu.item)
        }
        MenuItem {
            objectName: "menuTogglePin"
            text: cardMenu.card !== null ? cardMenu.card.pinMenuTitle : ""
            icon.source: column.theme.symbolUrl(cardMenu.card !== null ? cardMenu.card.pinMenuSymbol : "pin",
                                                column.theme.primary, 16)
            icon.color: "transparent"
            onTriggered: column.coordinator.storageManager.togglePin(cardMenu.item)
        }
        MenuItem {
            objectName: "menuOpen"
            text: qsTr("Open in Default App")
            icon.source: column.theme.symbolUrl("arrow.up.forward.app", column.theme.primary, 16)
            icon.color: "transparent"
            onTriggered: column.coordinator.storageManager.openInDefaultApp(cardMenu.item)
        }
        MenuItem {
            objectName: "menuReveal"
            text: qsTr("Reveal in Finder")
            icon.source: column.theme.symbolUrl("folder", column.theme.primary, 16)
            icon.color: "transparent"
            onTriggered: column.coordinator.storageManager.revealInFinder(cardMenu.item)
        }
        MenuSeparator {}
        MenuItem {
            objectName: "menuTrash"
            text: qsTr("Move to Trash")
            palette.windowText: column.theme.red
            icon.source: column.theme.symbolUrl("trash", column.theme.red, 16)
            icon.color: "transparent"
            onTriggered: column.viewState.trashCardItem(cardMenu.item)
        }
    }
}
