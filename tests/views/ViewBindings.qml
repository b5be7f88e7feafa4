import QtQuick
import Tessarine

Item {
    id: root
    required property AppSettings settings
    required property StorageManager storage

    readonly property bool sound: root.settings.playCaptureSound
    readonly property string firstApp: repeater.count > 0 ? repeater.itemAt(0).app : ""
    readonly property bool firstPinned: repeater.count > 0 ? repeater.itemAt(0).pinned : false
    readonly property int thumbnailWidth: repeater.count > 0 ? repeater.itemAt(0).thumbnailWidth : 0
    readonly property bool areaCapture: repeater.count > 0
        && repeater.itemAt(0).captureType === CaptureType.CaptureType.window


    function pinFirst(): void {
        root.storage.togglePin(list.itemAt(0))
    }

    ScreenshotListModel {
        id: list
        storageManager: root.storage
        limit: 30
    }

    Repeater {
        id: repeater
        model: list
        delegate: Item {
            required property string sourceAppName
            required property bool isPinned
            required property string id
            required property int captureType
            readonly property string app: sourceAppName
            readonly property bool pinned: isPinned
            readonly property int thumbnailWidth: image.status === Image.Ready ? image.implicitWidth : 0
            Image {
                id: image
                asynchronous: true
                source: "image://thumbnail/" + parent.id + "/220"
            }
        }
    }
}
