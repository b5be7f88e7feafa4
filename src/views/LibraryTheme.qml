import QtQuick
import QtQuick.Window

// The library window's colours, text sizes and symbol images, built once by LibraryView from
// the window's palette and handed to each of its parts.
QtObject {
    id: theme

    required property color primary
    required property color background
    required property color accent
    required property real devicePixelRatio

    readonly property color secondary: withAlpha(primary, 0.6)
    readonly property color tertiary: withAlpha(primary, 0.4)
    // The faint fill behind badges, placeholders and text boxes, before its own opacity.
    readonly property color quaternary: withAlpha(primary, 0.16)
    readonly property color orange: "#f08c00"
    readonly property color green: "#28a745"
    readonly property color red: "#e5322d"

    readonly property int title2Size: 17
    readonly property int headlineSize: 13
    readonly property int bodySize: 13
    readonly property int calloutSize: 12
    readonly property int subheadlineSize: 11
    readonly property int captionSize: 11
    readonly property int caption2Size: 10

    function withAlpha(base: color, alpha: real): color {
        return Qt.rgba(base.r, base.g, base.b, base.a * alpha);
    }

    // The colour of a translucent fill over the window's background, as one opaque colour.
    function over(fill: color): color {
        return Qt.tint(theme.background, fill);
    }

    function symbolUrl(name: string, tint: color, size: int): string {
        return "image://symbol/" + name + "?color=" + encodeURIComponent(tint.toString()) + "&size="
                + Math.round(size * theme.devicePixelRatio);
    }
}
