pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tessarine

// The settings window's content: the tab bar, a divider and the selected tab. Only the
// selected tab's view exists, so switching tabs starts the other tab afresh; the selection
// itself lives as long as this view, which the window keeps while it is closed.
Item {
    id: root

    required property AppCoordinator coordinator
    property int selectedTab: SettingsTab.SettingsTab.general

    function selectTab(tab: int) {
        selectedTab = tab;
    }

    function tabFile(tab: int): string {
        switch (tab) {
        case SettingsTab.SettingsTab.aiOCR:
            return "AIOCRSettingsTab.qml";
        case SettingsTab.SettingsTab.shortcuts:
            return "ShortcutsSettingsTab.qml";
        case SettingsTab.SettingsTab.autoCleanup:
            return "AutoCleanupSettingsTab.qml";
        default:
            return "GeneralSettingsTab.qml";
        }
    }

    implicitWidth: 640
    implicitHeight: 520

    ColumnLayout {
        anchors.centerIn: parent
        width: 640
        height: 520
        spacing: 0

        Rectangle {
            id: tabBar

            objectName: "tabBar"
            Layout.fillWidth: true
            implicitHeight: buttons.implicitHeight + 2 * 10
            color: Qt.darker(root.palette.window, 1.04)

            Row {
                id: buttons

                anchors.centerIn: parent
                spacing: 6

                Repeater {
                    model: SettingsTabs.tabs

                    delegate: SettingsTabButton {
                        required property var modelData

                        objectName: "tabButton_" + modelData.tab
                        tab: modelData.tab
                        title: modelData.title
                        symbol: modelData.icon
                        isSelected: root.selectedTab === tab
                        onClicked: root.selectTab(tab)
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Qt.rgba(root.palette.windowText.r, root.palette.windowText.g, root.palette.windowText.b, 0.15)
        }

        Loader {
            id: selectedTabContent

            objectName: "selectedTabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Built from its file with the coordinator, so nothing of the last tab is kept.
            function show(tab: int) {
                setSource(Qt.resolvedUrl(root.tabFile(tab)), {
                    coordinator: root.coordinator
                });
            }

            Component.onCompleted: show(root.selectedTab)
            Connections {
                target: root

                function onSelectedTabChanged() {
                    selectedTabContent.show(root.selectedTab);
                }
            }
        }
    }
}
