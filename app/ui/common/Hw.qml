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
    // AppScope.theme is null only while AppScope itself is being made (it loads this file
    // first); the roles then read from `fallback` for that moment.
    // Hw cannot import its own module (AppScope imports it: a cycle), so the linter does not
    // know AppScope.theme's C++ type and cannot see its properties.
    // qmllint disable property
    Text {
        id: fallback
        visible: false
    }

    readonly property HwPalette lightPalette: HwPalette {
        bg: "#F3EEE3"
        surface: "#FFFDF8"
        ink: "#1B1F2A"
        muted: "#5B5F6B"
        line: "#D9D2C3"
        accent: "#D2491A"
        Component.onCompleted: onAccent = "#FFFFFF"
        ok: "#2F6B4F"
    }
    readonly property HwPalette darkPalette: HwPalette {
        bg: "#121419"
        surface: "#1C1F26"
        ink: "#ECE8DF"
        muted: "#A3A6AF"
        line: "#2E323B"
        accent: "#FF7A45"
        Component.onCompleted: onAccent = "#1A0E08"
        ok: "#7CC4A0"
    }
    readonly property int themeMs: AppScope.theme ? AppScope.theme.themeMs : 0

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
    readonly property color disabledInk: AppScope.theme ? tint(ink, disabledOpacity) : ink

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
    readonly property string sans: AppScope.theme ? AppScope.theme.sans : ""
    readonly property string mono: AppScope.theme ? AppScope.theme.mono : ""
    readonly property int textSize: AppScope.theme ? AppScope.theme.textSize : 0
    readonly property font headline: AppScope.theme ? AppScope.theme.headline : fallback.font
    readonly property font title: AppScope.theme ? AppScope.theme.title : fallback.font
    readonly property font heading: AppScope.theme ? AppScope.theme.heading : fallback.font
    readonly property font bodyLarge: AppScope.theme ? AppScope.theme.bodyLarge : fallback.font
    readonly property font body: AppScope.theme ? AppScope.theme.body : fallback.font
    readonly property font caption: AppScope.theme ? AppScope.theme.caption : fallback.font
    readonly property font overline: AppScope.theme ? AppScope.theme.overline : fallback.font
    readonly property font label: AppScope.theme ? AppScope.theme.label : fallback.font
    readonly property font button: AppScope.theme ? AppScope.theme.button : fallback.font
    readonly property font monoBody: AppScope.theme ? AppScope.theme.monoBody : fallback.font
    readonly property font monoDisplay: AppScope.theme ? AppScope.theme.monoDisplay : fallback.font

    readonly property int radius: AppScope.theme ? AppScope.theme.radius : 0
    readonly property real disabledOpacity: AppScope.theme ? AppScope.theme.disabledOpacity : 0
    readonly property int spacingXs: AppScope.theme ? AppScope.theme.spacingXs : 0
    readonly property int spacingS: AppScope.theme ? AppScope.theme.spacingS : 0
    readonly property int spacingM: AppScope.theme ? AppScope.theme.spacingM : 0
    readonly property int spacingL: AppScope.theme ? AppScope.theme.spacingL : 0
    readonly property int spacingXl: AppScope.theme ? AppScope.theme.spacingXl : 0

    // Windows at least this wide use the navigation rail and the wide page margins.
    readonly property int wideMin: AppScope.theme ? AppScope.theme.wideMin : 0
    // Pages at least this wide show the Today running card in one row.
    readonly property int cardWideMin: AppScope.theme ? AppScope.theme.cardWideMin : 0
    // Windows at least this wide show the week as one grid.
    readonly property int gridWideMin: AppScope.theme ? AppScope.theme.gridWideMin : 0

    // `base` with some of its attributes changed, for the rare text no role fits:
    //     font: Hw.derive(Hw.body, { pixelSize: 15 })
    // (QML does not take both `font:` and `font.weight:` on one object.)
    function derive(base, changes) {
        return AppScope.theme ? AppScope.theme.derive(base, changes) : base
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
