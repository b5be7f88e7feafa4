import QtQuick
import QtQuick.Layouts

// One symbol of the panel, drawn in one colour at a size in points.
Image {
    id: symbol

    required property string name
    property color color: symbol.palette.windowText
    property int size: 12
    readonly property int pixelSize: Math.round(symbol.size * Screen.devicePixelRatio)

    source: "image://symbol/" + symbol.name + "?color=" + encodeURIComponent(symbol.color.toString())
            + "&size=" + symbol.pixelSize
    width: symbol.size
    height: symbol.size
    sourceSize.width: symbol.pixelSize
    sourceSize.height: symbol.pixelSize
    Layout.preferredWidth: symbol.size
    Layout.preferredHeight: symbol.size
    Layout.alignment: Qt.AlignVCenter
    fillMode: Image.PreserveAspectFit
}
