import QtQuick

// The named colours of the settings and onboarding windows, over a view's palette.
QtObject {
    id: colors

    required property color primary
    required property color accent

    readonly property color secondary: Qt.rgba(primary.r, primary.g, primary.b, 0.6)
    readonly property color tertiary: Qt.rgba(primary.r, primary.g, primary.b, 0.45)
    readonly property color green: "#28a745"
    readonly property color orange: "#f08c00"
    readonly property color red: "#e5322d"
    readonly property color blue: "#2f7de1"

    // A colour role of the views' helpers ("green", "orange", "secondary", …).
    function role(name: string): color {
        switch (name) {
        case "green":
            return colors.green;
        case "orange":
            return colors.orange;
        case "red":
            return colors.red;
        case "blue":
            return colors.blue;
        case "secondary":
            return colors.secondary;
        case "accent":
            return colors.accent;
        default:
            return colors.primary;
        }
    }

    function withAlpha(base: color, alpha: real): color {
        return Qt.rgba(base.r, base.g, base.b, alpha);
    }
}
