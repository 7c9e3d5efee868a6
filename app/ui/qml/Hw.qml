pragma Singleton
import QtQuick

// The palette by role, light and dark, plus the theme's other roles every view uses: fonts,
// corner radius, disabled opacity, spacings and breakpoints (defined once, in C++: Theme).
// The colours follow the system's light or dark setting; when it changes they blend into the
// other palette over 200 ms. (The blend runs on `mix` rather than through Behaviors, which
// crash inside a singleton on Qt 6.4.)
Item {
    id: hw

    readonly property bool dark: AppScope.platform ? AppScope.platform.dark : false
    // Null only while AppScope itself is being made (it loads this file first); the roles then
    // read from `fallback` for that moment.
    readonly property QtObject theme: AppScope.theme
    Text {
        id: fallback
        visible: false
    }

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
    readonly property int themeMs: theme ? theme.themeMs : 0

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

    // The ink of a disabled control's text, icon or outline.
    // (Qt.rgba is not usable yet while AppScope is being made: `theme` is null then.)
    readonly property color disabledInk: theme ? tint(ink, disabledOpacity) : ink

    // The colour of a palette role named by a view-model ("accent", "ink", "error", "line").
    function roleColor(role) {
        switch (role) {
        case "accent": return accent
        case "ink": return ink
        case "error": return error
        case "muted": return muted
        case "ok": return ok
        default: return line
        }
    }

    // Every text uses `sans`; every figure (clock, duration, money, time stamp) uses `mono`
    // through MonoText. A text takes one of the font roles (`font: Hw.body`) and changes only
    // what its place needs.
    readonly property string sans: theme ? theme.sans : ""
    readonly property string mono: theme ? theme.mono : ""
    readonly property int textSize: theme ? theme.textSize : 0
    readonly property font headline: theme ? theme.headline : fallback.font
    readonly property font title: theme ? theme.title : fallback.font
    readonly property font heading: theme ? theme.heading : fallback.font
    readonly property font bodyLarge: theme ? theme.bodyLarge : fallback.font
    readonly property font body: theme ? theme.body : fallback.font
    readonly property font caption: theme ? theme.caption : fallback.font
    readonly property font overline: theme ? theme.overline : fallback.font
    readonly property font label: theme ? theme.label : fallback.font
    readonly property font button: theme ? theme.button : fallback.font
    readonly property font monoBody: theme ? theme.monoBody : fallback.font
    readonly property font monoDisplay: theme ? theme.monoDisplay : fallback.font

    readonly property int radius: theme ? theme.radius : 0
    readonly property real disabledOpacity: theme ? theme.disabledOpacity : 0
    readonly property int spacingXs: theme ? theme.spacingXs : 0
    readonly property int spacingS: theme ? theme.spacingS : 0
    readonly property int spacingM: theme ? theme.spacingM : 0
    readonly property int spacingL: theme ? theme.spacingL : 0
    readonly property int spacingXl: theme ? theme.spacingXl : 0

    // Windows at least this wide use the navigation rail and the wide page margins.
    readonly property int wideMin: theme ? theme.wideMin : 0
    // Pages at least this wide show the Today running card in one row.
    readonly property int cardWideMin: theme ? theme.cardWideMin : 0
    // Windows at least this wide show the week as one grid.
    readonly property int gridWideMin: theme ? theme.gridWideMin : 0

    // `base` with some of its attributes changed, for the rare text no role fits:
    //     font: Hw.derive(Hw.body, { pixelSize: 15 })
    // (QML does not take both `font:` and `font.weight:` on one object.)
    function derive(base, changes) {
        return hw.theme ? hw.theme.derive(base, changes) : base
    }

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
