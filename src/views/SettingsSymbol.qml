import QtQuick

// A symbol of the platform/symbols table, tinted and sized in points.
Item {
    id: root

    property string name
    property color tint: palette.windowText
    property int size: 16

    implicitWidth: size
    implicitHeight: size

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: root.name === "" ? "" : "image://symbol/" + root.name + "?color=" + encodeURIComponent(root.tint.toString())
                                        + "&size=" + Math.round(root.size * Screen.devicePixelRatio)
    }
}
