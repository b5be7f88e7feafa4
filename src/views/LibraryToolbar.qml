pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The bar above the grid: the title and subtitle, the capture menu, the folder and settings
// buttons, and the search field.
ToolBar {
    id: toolbar

    required property AppCoordinator coordinator
    required property LibraryViewState viewState
    required property LibraryTheme theme

    readonly property AppSettings settings: coordinator.settings

    leftPadding: 16
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8

    background: Rectangle {
        color: toolbar.palette.window
    }

    component ToolbarButton: ToolButton {
        id: button

        property string symbol
        property string toolTip

        display: AbstractButton.IconOnly
        icon.source: toolbar.theme.symbolUrl(symbol, toolbar.theme.primary, 18)
        icon.width: 18
        icon.height: 18
        icon.color: "transparent"
        ToolTip.text: toolTip
        ToolTip.visible: hovered
        ToolTip.delay: 500
        Accessible.name: text
    }

    RowLayout {
        anchors.fill: parent
        spacing: 6

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Label {
                objectName: "libraryTitle"
                Layout.fillWidth: true
                text: toolbar.viewState.libraryTitle
                font.pixelSize: 15
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                objectName: "librarySubtitle"
                Layout.fillWidth: true
                text: toolbar.viewState.navigationSubtitleText
                font.pixelSize: toolbar.theme.subheadlineSize
                color: toolbar.theme.secondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        ToolbarButton {
            id: captureButton

            objectName: "captureMenuButton"
            text: qsTr("Capture")
            symbol: "camera.viewfinder"
            toolTip: qsTr("Capture Screenshot")
            display: AbstractButton.TextBesideIcon
            ToolTip.visible: hovered && !captureMenu.visible
            onClicked: captureMenu.popup(captureButton, 0, captureButton.height)

            Menu {
                id: captureMenu

                objectName: "captureMenu"
                // Wide enough for the auto-copy item's whole title.
                width: 300

                MenuItem {
                    objectName: "captureAreaItem"
                    text: LibraryText.captureMenuTitle(CaptureType.CaptureType.area,
                                                       toolbar.settings.areaCaptureShortcut)
                    icon.source: toolbar.theme.symbolUrl("crop", toolbar.theme.primary, 16)
                    icon.color: "transparent"
                    onTriggered: toolbar.coordinator.capture(CaptureType.CaptureType.area)
                }
                MenuItem {
                    objectName: "captureWindowItem"
                    text: LibraryText.captureMenuTitle(CaptureType.CaptureType.window,
                                                       toolbar.settings.windowCaptureShortcut)
                    icon.source: toolbar.theme.symbolUrl("macwindow", toolbar.theme.primary, 16)
                    icon.color: "transparent"
                    onTriggered: toolbar.coordinator.capture(CaptureType.CaptureType.window)
                }
                MenuItem {
                    objectName: "captureFullScreenItem"
                    text: LibraryText.captureMenuTitle(CaptureType.CaptureType.fullScreen,
                                                       toolbar.settings.fullScreenCaptureShortcut)
                    icon.source: toolbar.theme.symbolUrl("rectangle.inset.filled", toolbar.theme.primary, 16)
                    icon.color: "transparent"
                    onTriggered: toolbar.coordinator.capture(CaptureType.CaptureType.fullScreen)
                }
                MenuSeparator {}
                MenuItem {
                    objectName: "autoCopyItem"
                    text: qsTr("Auto-Copy Captures to Clipboard")
                    checkable: true
                    checked: toolbar.settings.copyToClipboardAutomatically
                    onToggled: toolbar.settings.copyToClipboardAutomatically = checked
                }
            }
        }

        Item {
            implicitWidth: 6
        }

        ToolbarButton {
            objectName: "openFolderButton"
            text: qsTr("Open Folder")
            symbol: "folder"
            toolTip: qsTr("Open Screenshot Folder in Finder")
            onClicked: toolbar.viewState.openStorageFolder()
        }
        ToolbarButton {
            objectName: "settingsButton"
            text: qsTr("Settings")
            symbol: "gearshape"
            toolTip: qsTr("Tessarine Settings")
            onClicked: toolbar.coordinator.showSettings()
        }

        TextField {
            id: searchField

            objectName: "searchField"
            Layout.preferredWidth: 240
            Layout.leftMargin: 6
            placeholderText: qsTr("Search screenshots")
            leftPadding: 28
            text: toolbar.viewState.searchQuery
            onTextEdited: toolbar.viewState.searchQuery = text
            selectByMouse: true

            Image {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                source: toolbar.theme.symbolUrl("magnifyingglass", toolbar.theme.secondary, 14)
            }
        }
    }
}
