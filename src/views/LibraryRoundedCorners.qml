import QtQuick

// Rounds the corners of the picture under it: a band of `ground` colour that covers what
// lies outside a rounded rectangle of `cornerRadius` filling the parent. The band reaches a
// little past the parent's edges, so it must lie on ground of that same colour. (The
// software scene graph can't clip to a rounded shape.)
Rectangle {
    required property real cornerRadius
    required property color ground

    // A border this wide covers each corner out to the square's point.
    readonly property real band: Math.ceil(cornerRadius * 0.42) + 1

    anchors.fill: parent
    anchors.margins: -band
    radius: cornerRadius + band
    color: "transparent"
    border.width: band
    border.color: ground
}
