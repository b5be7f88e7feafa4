pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The library's sidebar: the filters with their counts ("Library", then the source
// applications and the tags when there are any) above a footer that stays in place.
Rectangle {
    id: sidebar

    required property AppCoordinator coordinator
    required property LibraryViewState viewState
    required property LibraryTheme theme

    color: theme.over(theme.withAlpha(theme.primary, 0.035))

    NameCountListModel {
        id: appCounts

        storageManager: sidebar.coordinator.storageManager
        kind: NameCountListModel.Kind.sourceApps
    }

    NameCountListModel {
        id: tagCounts

        storageManager: sidebar.coordinator.storageManager
        kind: NameCountListModel.Kind.tags
    }

    component SectionTitle: Label {
        leftPadding: 8
        topPadding: 10
        bottomPadding: 4
        font.pixelSize: sidebar.theme.subheadlineSize
        font.weight: Font.DemiBold
        color: sidebar.theme.secondary
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: list

            objectName: "sidebarList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: rows.implicitHeight + 8
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: rows

                x: 8
                y: 4
                width: list.width - 16

                SectionTitle {
                    text: qsTr("Library")
                }
                LibrarySidebarRow {
                    objectName: "sidebarRow_all"
                    width: rows.width
                    theme: sidebar.theme
                    viewState: sidebar.viewState
                    name: qsTr("All Screenshots")
                    symbol: "photo.stack"
                    tint: sidebar.theme.secondary
                    count: sidebar.coordinator.storageManager.count
                    filterId: "all"
                }
                LibrarySidebarRow {
                    objectName: "sidebarRow_pinned"
                    width: rows.width
                    theme: sidebar.theme
                    viewState: sidebar.viewState
                    name: qsTr("Pinned")
                    symbol: "pin.fill"
                    tint: sidebar.theme.orange
                    count: sidebar.coordinator.storageManager.pinnedCount
                    filterId: "pinned"
                }

                SectionTitle {
                    objectName: "sourceAppsSection"
                    visible: appCounts.count > 0
                    text: qsTr("Source Apps")
                }
                Repeater {
                    model: appCounts

                    delegate: LibrarySidebarRow {
                        objectName: "sidebarRow_" + filterId
                        width: rows.width
                        theme: sidebar.theme
                        viewState: sidebar.viewState
                        symbol: "app.dashed"
                        tint: sidebar.theme.secondary
                    }
                }

                SectionTitle {
                    objectName: "tagsSection"
                    visible: tagCounts.count > 0
                    text: qsTr("Tags")
                }
                Repeater {
                    model: tagCounts

                    delegate: LibrarySidebarRow {
                        objectName: "sidebarRow_" + filterId
                        width: rows.width
                        theme: sidebar.theme
                        viewState: sidebar.viewState
                        symbol: "tag"
                        tint: sidebar.theme.accent
                    }
                }
            }
        }

        // The footer: totals, the retention rule and the way to the settings.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.topMargin: 4
            Layout.bottomMargin: 12
            spacing: 8

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: sidebar.theme.withAlpha(sidebar.theme.primary, 0.12)
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Label {
                        objectName: "footerCount"
                        Layout.fillWidth: true
                        text: LibraryText.screenshotCount(sidebar.coordinator.storageManager.count)
                        font.pixelSize: sidebar.theme.captionSize
                        font.weight: Font.Medium
                        color: sidebar.theme.secondary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Label {
                        objectName: "footerSize"
                        text: sidebar.viewState.totalFileSizeText
                        font.pixelSize: sidebar.theme.captionSize
                        font.weight: Font.Medium
                        color: sidebar.theme.secondary
                        maximumLineCount: 1
                    }
                }
                Label {
                    objectName: "footerRetention"
                    Layout.fillWidth: true
                    text: LibraryText.retentionLine(sidebar.coordinator.settings.autoDeleteEnabled,
                                                    sidebar.coordinator.settings.retentionPeriod)
                    font.pixelSize: sidebar.theme.caption2Size
                    color: sidebar.theme.tertiary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            Button {
                objectName: "settingsAndSetupButton"
                Layout.fillWidth: true
                // Controls take a single "&" as a mnemonic mark.
                text: qsTr("Settings && Setup…")
                font.pixelSize: sidebar.theme.captionSize
                icon.source: sidebar.theme.symbolUrl("gearshape", sidebar.theme.primary, 13)
                icon.width: 13
                icon.height: 13
                icon.color: "transparent"
                topPadding: 4
                bottomPadding: 4
                onClicked: sidebar.coordinator.showSettings()
            }
        }
    }
}
