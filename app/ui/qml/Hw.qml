pragma Singleton
import QtQuick

// The palette by role, light and dark, plus the fonts and the layout breakpoint every view uses.
// The colours follow the system's light or dark setting; when it changes they blend into the
// other palette over 200 ms. (The blend runs on `mix` rather than through Behaviors, which
// crash inside a singleton on Qt 6.4.)
Item {
    id: hw

    readonly property bool dark: AppScope.platform ? AppScope.platform.dark : false

    readonly property QtObject lightPalette: QtObject {
        readonly property color bg: "#F3EEE3"
        readonly property color surface: "#FFFDF8"
        readonly property color ink: "#1B1F2A"
        readonly property color muted: "#5B5F6B"
        readonly property color line: "#D9D2C3"
        readonly property color accent: "#D2491A"
        // QML reads "onAccent: …" as a handler of a signal "accent", so this role is declared
        // bare and set from script.
        property color onAccent
        Component.onCompleted: onAccent = "#FFFFFF"
        readonly property color ok: "#2F6B4F"
    }
    readonly property QtObject darkPalette: QtObject {
        readonly property color bg: "#121419"
        readonly property color surface: "#1C1F26"
        readonly property color ink: "#ECE8DF"
        readonly property color muted: "#A3A6AF"
        readonly property color line: "#2E323B"
        readonly property color accent: "#FF7A45"
        property color onAccent
        Component.onCompleted: onAccent = "#1A0E08"
        readonly property color ok: "#7CC4A0"
    }
    readonly property int themeMs: 200

    // 0 shows the light palette, 1 the dark one; in between while the theme changes.
    property real mix: 0

    readonly property color bg: blend(lightPalette.bg, darkPalette.bg)
    readonly property color surface: blend(lightPalette.surface, darkPalette.surface)
    readonly property color ink: blend(lightPalette.ink, darkPalette.ink)
    readonly property color muted: blend(lightPalette.muted, darkPalette.muted)
    readonly property color line: blend(lightPalette.line, darkPalette.line)
    readonly property color accent: blend(lightPalette.accent, darkPalette.accent)
    property color onAccent  // bound below: see lightPalette
    Binding {
        target: hw
        property: "onAccent"
        value: hw.blend(hw.lightPalette.onAccent, hw.darkPalette.onAccent)
    }
    readonly property color ok: blend(lightPalette.ok, darkPalette.ok)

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

    function blend(light, dark) {
        if (mix <= 0)
            return light
        if (mix >= 1)
            return dark
        return Qt.tint(light, Qt.rgba(dark.r, dark.g, dark.b, mix))
    }

    NumberAnimation {
        id: fade
        target: hw
        property: "mix"
        duration: hw.themeMs
        easing.type: Easing.InOutQuad
    }

    onDarkChanged: {
        fade.stop()
        fade.from = mix
        fade.to = dark ? 1 : 0
        fade.start()
    }
    Component.onCompleted: mix = dark ? 1 : 0
}
