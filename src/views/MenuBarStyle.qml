import QtQuick

// The colours and type sizes the menu-bar panel draws with, taken from the window's
// palette, so every part of the panel shares them.
QtObject {
    id: style

    required property color primary
    required property color accent
    required property color windowColor

    readonly property color secondary: tint(0.6)
    readonly property color tertiary: tint(0.38)
    readonly property color quaternary: tint(0.2)
    readonly property color orange: "#f08c00"
    readonly property color red: "#e5322d"
    readonly property color green: "#28a745"
    // The bars above and below the list, a shade apart from the window's own ground.
    readonly property color bar: Qt.tint(windowColor, tint(0.035))

    readonly property int headlineSize: 13
    readonly property int calloutSize: 12
    readonly property int captionSize: 11
    readonly property int caption2Size: 10

    // The primary colour at an opacity.
    function tint(alpha: real): color {
        return Qt.rgba(primary.r, primary.g, primary.b, alpha);
    }

    function withAlpha(base: color, alpha: real): color {
        return Qt.rgba(base.r, base.g, base.b, alpha);
    }

    function roleColor(role: string): color {
        switch (role) {
        case "secondary":
            return style.secondary;
        case "green":
            return style.green;
        case "orange":
            return style.orange;
        case "destructive":
            return withAlpha(style.red, 0.85);
        case "accent":
            return style.accent;
        default:
            return style.primary;
        }
    }

    // A symbol image in one colour; pixelSize is its size when nothing asks for another.
    function symbolUrl(name: string, color: color, pixelSize: int): string {
        return "image://symbol/" + name + "?color=" + encodeURIComponent(color.toString()) + "&size="
                + pixelSize;
    }
}
