pragma Singleton
import QtQuick

// The palette by role, light and dark, plus the fonts and the layout breakpoint every view uses.
// The colours follow the system's light or dark setting and move to the other palette over
// 200 ms when it changes. (An Item, not a QtObject: Behaviors on a QtObject crash Qt 6.4.)
Item {
    id: hw

    readonly property bool dark: AppScope.platform ? AppScope.platform.dark : false

    readonly property var lightPalette: ({
        bg: "#F3EEE3", surface: "#FFFDF8", ink: "#1B1F2A", muted: "#5B5F6B",
        line: "#D9D2C3", accent: "#D2491A", onAccent: "#FFFFFF", ok: "#2F6B4F"
    })
    readonly property var darkPalette: ({
        bg: "#121419", surface: "#1C1F26", ink: "#ECE8DF", muted: "#A3A6AF",
        line: "#2E323B", accent: "#FF7A45", onAccent: "#1A0E08", ok: "#7CC4A0"
    })
    readonly property var palette: dark ? darkPalette : lightPalette
    readonly property int themeMs: 200

    property color bg: palette.bg
    property color surface: palette.surface
    property color ink: palette.ink
    property color muted: palette.muted
    property color line: palette.line
    property color accent: palette.accent
    property color onAccent: palette.onAccent
    property color ok: palette.ok
    Behavior on bg { ColorAnimation { duration: hw.themeMs } }
    Behavior on surface { ColorAnimation { duration: hw.themeMs } }
    Behavior on ink { ColorAnimation { duration: hw.themeMs } }
    Behavior on muted { ColorAnimation { duration: hw.themeMs } }
    Behavior on line { ColorAnimation { duration: hw.themeMs } }
    Behavior on accent { ColorAnimation { duration: hw.themeMs } }
    Behavior on onAccent { ColorAnimation { duration: hw.themeMs } }
    Behavior on ok { ColorAnimation { duration: hw.themeMs } }

    // Not palette roles: the colour scheme's error colour, and the inverted colours of a toast.
    readonly property color error: dark ? "#FFB4AB" : "#BA1A1A"
    readonly property color toastBg: ink
    readonly property color toastInk: bg
    readonly property color toastAction: dark ? lightPalette.accent : darkPalette.accent

    // Every text uses `sans`; every figure (clock, duration, money, time stamp) uses `mono`
    // through MonoText.
    readonly property string sans: "Space Grotesk"
    readonly property string mono: "IBM Plex Mono"
    readonly property int textSize: 14

    // Windows at least this wide use the navigation rail and the wide page margins.
    readonly property int wideMin: 760

    // `c` at `alpha` (0..1), for tints such as the bottom bar's indicator.
    function tint(c, alpha) {
        return Qt.rgba(c.r, c.g, c.b, alpha)
    }
}
