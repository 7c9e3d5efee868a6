pragma Singleton
import QtQuick

// The palette by role, light and dark, plus the theme's other roles every view uses: fonts, the
// type scale, radii, disabled opacity, spacings, the sizes of controls and the breakpoints
// (defined once, in C++: Theme).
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
    // The keyboard focus ring: the accent stands at least 3:1 against bg and surface in both
    // palettes, and no outline of a control at rest uses it.
    readonly property color focusRing: accent

    // The ink of a disabled control's text, icon or outline.
    readonly property color disabledInk: AppScope.theme ? tint(ink, disabledOpacity) : ink

    // What a screen reader says for a row or a figure: the parts that are not empty, joined by
    // commas ("Acme, GBP · 1 project, £180.00 · 2:15").
    function spoken(parts) {
        let out = ""
        for (let i = 0; i < parts.length; ++i) {
            if (parts[i] !== "")
                out += (out === "" ? "" : ", ") + parts[i]
        }
        return out
    }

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
    // what its place needs; one that sets its own weight or letter spacing takes its size from
    // the type scale below (`font.pixelSize: Hw.leadSize`).
    readonly property string sans: AppScope.theme ? AppScope.theme.sans : ""
    readonly property string mono: AppScope.theme ? AppScope.theme.mono : ""
    readonly property font headline: AppScope.theme ? AppScope.theme.headline : fallback.font
    readonly property font title: AppScope.theme ? AppScope.theme.title : fallback.font
    readonly property font heading: AppScope.theme ? AppScope.theme.heading : fallback.font
    readonly property font sectionTitle: AppScope.theme ? AppScope.theme.sectionTitle : fallback.font
    readonly property font bodyLarge: AppScope.theme ? AppScope.theme.bodyLarge : fallback.font
    readonly property font lead: AppScope.theme ? AppScope.theme.lead : fallback.font
    readonly property font body: AppScope.theme ? AppScope.theme.body : fallback.font
    readonly property font bodyStrong: AppScope.theme ? AppScope.theme.bodyStrong : fallback.font
    readonly property font detail: AppScope.theme ? AppScope.theme.detail : fallback.font
    readonly property font caption: AppScope.theme ? AppScope.theme.caption : fallback.font
    readonly property font overline: AppScope.theme ? AppScope.theme.overline : fallback.font
    readonly property font label: AppScope.theme ? AppScope.theme.label : fallback.font
    readonly property font button: AppScope.theme ? AppScope.theme.button : fallback.font
    readonly property font monoBody: AppScope.theme ? AppScope.theme.monoBody : fallback.font
    readonly property font monoDisplay: AppScope.theme ? AppScope.theme.monoDisplay : fallback.font

    // `base` at another pixel size or weight, for the rare text no role fits:
    //     font: Hw.withSize(Hw.body, Hw.pickedDateSize)
    //     font: Hw.withWeight(Hw.heading, Font.Bold)
    // (QML does not take both `font:` and `font.weight:` on one object.)
    function withSize(base, pixelSize) {
        return AppScope.theme ? AppScope.theme.withSize(base, pixelSize) : base
    }
    function withWeight(base, weight) {
        return AppScope.theme ? AppScope.theme.withWeight(base, weight) : base
    }

    // The theme's measures under the names Theme gives them, where each says what it is for: the
    // type scale and letter spacings, the radii, the spacing scale and the named gaps off it, the
    // sizes of controls, rows and columns, and the layout breakpoints. A view lays itself out
    // with these, never with a number of its own (a 1-pixel line, an icon's size and 0 aside).
    readonly property int overlineSize: AppScope.theme ? AppScope.theme.overlineSize : 0
    readonly property int captionSize: AppScope.theme ? AppScope.theme.captionSize : 0
    readonly property int detailSize: AppScope.theme ? AppScope.theme.detailSize : 0
    readonly property int textSize: AppScope.theme ? AppScope.theme.textSize : 0
    readonly property int leadSize: AppScope.theme ? AppScope.theme.leadSize : 0
    readonly property int bodyLargeSize: AppScope.theme ? AppScope.theme.bodyLargeSize : 0
    readonly property int headingSize: AppScope.theme ? AppScope.theme.headingSize : 0
    readonly property int titleSize: AppScope.theme ? AppScope.theme.titleSize : 0
    readonly property int headlineSize: AppScope.theme ? AppScope.theme.headlineSize : 0
    readonly property int displaySize: AppScope.theme ? AppScope.theme.displaySize : 0
    readonly property int brandSize: AppScope.theme ? AppScope.theme.brandSize : 0
    readonly property int sheetTotalSize: AppScope.theme ? AppScope.theme.sheetTotalSize : 0
    readonly property int figureSize: AppScope.theme ? AppScope.theme.figureSize : 0
    readonly property int stepTitleSize: AppScope.theme ? AppScope.theme.stepTitleSize : 0
    readonly property int recordTitleSize: AppScope.theme ? AppScope.theme.recordTitleSize : 0
    readonly property int pickedDateSize: AppScope.theme ? AppScope.theme.pickedDateSize : 0
    readonly property int pageTitleWideSize: AppScope.theme ? AppScope.theme.pageTitleWideSize : 0
    readonly property int wheelSize: AppScope.theme ? AppScope.theme.wheelSize : 0
    readonly property int sheetTitleSize: AppScope.theme ? AppScope.theme.sheetTitleSize : 0
    readonly property int welcomeSize: AppScope.theme ? AppScope.theme.welcomeSize : 0
    readonly property int cellMinSize: AppScope.theme ? AppScope.theme.cellMinSize : 0
    readonly property int statMinSize: AppScope.theme ? AppScope.theme.statMinSize : 0
    readonly property real capsTracking: AppScope.theme ? AppScope.theme.capsTracking : 0
    readonly property real titleTracking: AppScope.theme ? AppScope.theme.titleTracking : 0
    readonly property real badgeTracking: AppScope.theme ? AppScope.theme.badgeTracking : 0
    readonly property real barLabelTracking: AppScope.theme ? AppScope.theme.barLabelTracking : 0

    readonly property int radius: AppScope.theme ? AppScope.theme.radius : 0
    readonly property int radiusSmall: AppScope.theme ? AppScope.theme.radiusSmall : 0
    readonly property int chipRadius: AppScope.theme ? AppScope.theme.chipRadius : 0
    readonly property int barRadius: AppScope.theme ? AppScope.theme.barRadius : 0
    readonly property int barButtonRadius: AppScope.theme ? AppScope.theme.barButtonRadius : 0
    readonly property real disabledOpacity: AppScope.theme ? AppScope.theme.disabledOpacity : 0
    readonly property int focusRingWidth: AppScope.theme ? AppScope.theme.focusRingWidth : 0
    readonly property int focusRingGap: AppScope.theme ? AppScope.theme.focusRingGap : 0

    readonly property int spacingXxs: AppScope.theme ? AppScope.theme.spacingXxs : 0
    readonly property int spacingXs: AppScope.theme ? AppScope.theme.spacingXs : 0
    readonly property int spacingS: AppScope.theme ? AppScope.theme.spacingS : 0
    readonly property int spacingM: AppScope.theme ? AppScope.theme.spacingM : 0
    readonly property int spacingL: AppScope.theme ? AppScope.theme.spacingL : 0
    readonly property int spacingXl: AppScope.theme ? AppScope.theme.spacingXl : 0
    readonly property int spacingXxl: AppScope.theme ? AppScope.theme.spacingXxl : 0
    readonly property int pagePadWide: AppScope.theme ? AppScope.theme.pagePadWide : 0
    readonly property int sheetPadWide: AppScope.theme ? AppScope.theme.sheetPadWide : 0
    readonly property int tagPadX: AppScope.theme ? AppScope.theme.tagPadX : 0
    readonly property int tagPadY: AppScope.theme ? AppScope.theme.tagPadY : 0
    readonly property int fieldEndPad: AppScope.theme ? AppScope.theme.fieldEndPad : 0
    readonly property int logoGap: AppScope.theme ? AppScope.theme.logoGap : 0
    readonly property int pointGap: AppScope.theme ? AppScope.theme.pointGap : 0
    readonly property int stackGap: AppScope.theme ? AppScope.theme.stackGap : 0
    readonly property int clockGap: AppScope.theme ? AppScope.theme.clockGap : 0
    readonly property int payCardGap: AppScope.theme ? AppScope.theme.payCardGap : 0
    readonly property int payLinkGap: AppScope.theme ? AppScope.theme.payLinkGap : 0
    readonly property int barPad: AppScope.theme ? AppScope.theme.barPad : 0
    readonly property int barPadCompact: AppScope.theme ? AppScope.theme.barPadCompact : 0
    readonly property int barGap: AppScope.theme ? AppScope.theme.barGap : 0
    readonly property int toastMarginX: AppScope.theme ? AppScope.theme.toastMarginX : 0
    readonly property int toastMarginBottom: AppScope.theme ? AppScope.theme.toastMarginBottom : 0
    readonly property int toastPadY: AppScope.theme ? AppScope.theme.toastPadY : 0
    readonly property int cellPadYCompact: AppScope.theme ? AppScope.theme.cellPadYCompact : 0
    readonly property int chartBarGap: AppScope.theme ? AppScope.theme.chartBarGap : 0
    readonly property int compactRowGap: AppScope.theme ? AppScope.theme.compactRowGap : 0
    readonly property int compactTotalsGap: AppScope.theme ? AppScope.theme.compactTotalsGap : 0
    readonly property int actionRowPadY: AppScope.theme ? AppScope.theme.actionRowPadY : 0
    readonly property int sheetFieldPadX: AppScope.theme ? AppScope.theme.sheetFieldPadX : 0
    readonly property int sheetGap: AppScope.theme ? AppScope.theme.sheetGap : 0
    readonly property int payBoxPad: AppScope.theme ? AppScope.theme.payBoxPad : 0

    readonly property int fieldHeight: AppScope.theme ? AppScope.theme.fieldHeight : 0
    readonly property int fieldWidth: AppScope.theme ? AppScope.theme.fieldWidth : 0
    readonly property int shortFieldWidth: AppScope.theme ? AppScope.theme.shortFieldWidth : 0
    readonly property int buttonHeight: AppScope.theme ? AppScope.theme.buttonHeight : 0
    readonly property int buttonMinWidth: AppScope.theme ? AppScope.theme.buttonMinWidth : 0
    readonly property int mainButtonHeight: AppScope.theme ? AppScope.theme.mainButtonHeight : 0
    readonly property int largeButtonHeight: AppScope.theme ? AppScope.theme.largeButtonHeight : 0
    readonly property int punchOutMinWidth: AppScope.theme ? AppScope.theme.punchOutMinWidth : 0
    readonly property int controlHeight: AppScope.theme ? AppScope.theme.controlHeight : 0
    readonly property int chipHeight: AppScope.theme ? AppScope.theme.chipHeight : 0
    readonly property int menuItemHeight: AppScope.theme ? AppScope.theme.menuItemHeight : 0
    readonly property int menuMaxHeight: AppScope.theme ? AppScope.theme.menuMaxHeight : 0
    readonly property int switchWidth: AppScope.theme ? AppScope.theme.switchWidth : 0
    readonly property int switchHeight: AppScope.theme ? AppScope.theme.switchHeight : 0
    readonly property int knobOn: AppScope.theme ? AppScope.theme.knobOn : 0
    readonly property int knobOff: AppScope.theme ? AppScope.theme.knobOff : 0
    readonly property int progressHeight: AppScope.theme ? AppScope.theme.progressHeight : 0
    readonly property int toastHeight: AppScope.theme ? AppScope.theme.toastHeight : 0
    readonly property int rowHeight: AppScope.theme ? AppScope.theme.rowHeight : 0
    readonly property int actionRowHeight: AppScope.theme ? AppScope.theme.actionRowHeight : 0
    readonly property int actionRowWidth: AppScope.theme ? AppScope.theme.actionRowWidth : 0
    readonly property int appBarHeight: AppScope.theme ? AppScope.theme.appBarHeight : 0
    readonly property int bottomNavHeight: AppScope.theme ? AppScope.theme.bottomNavHeight : 0
    readonly property int navPillWidth: AppScope.theme ? AppScope.theme.navPillWidth : 0
    readonly property int railWidth: AppScope.theme ? AppScope.theme.railWidth : 0
    readonly property int railBarWidth: AppScope.theme ? AppScope.theme.railBarWidth : 0
    readonly property int railLogoSize: AppScope.theme ? AppScope.theme.railLogoSize : 0
    readonly property int railItemHeight: AppScope.theme ? AppScope.theme.railItemHeight : 0
    readonly property int railPillWidth: AppScope.theme ? AppScope.theme.railPillWidth : 0
    readonly property int pillHeight: AppScope.theme ? AppScope.theme.pillHeight : 0
    readonly property int welcomeLogoSize: AppScope.theme ? AppScope.theme.welcomeLogoSize : 0
    readonly property int dialogMaxWidth: AppScope.theme ? AppScope.theme.dialogMaxWidth : 0
    readonly property int dialogMinWidth: AppScope.theme ? AppScope.theme.dialogMinWidth : 0
    readonly property int pickerWidth: AppScope.theme ? AppScope.theme.pickerWidth : 0
    readonly property int entryDialogWidth: AppScope.theme ? AppScope.theme.entryDialogWidth : 0
    readonly property int awayDialogWidth: AppScope.theme ? AppScope.theme.awayDialogWidth : 0
    readonly property int clientDialogWidth: AppScope.theme ? AppScope.theme.clientDialogWidth : 0
    readonly property int projectDialogWidth: AppScope.theme ? AppScope.theme.projectDialogWidth : 0
    readonly property int actionsDialogWidth: AppScope.theme ? AppScope.theme.actionsDialogWidth : 0
    readonly property int markPaidDialogWidth: AppScope.theme ? AppScope.theme.markPaidDialogWidth : 0
    readonly property int welcomeWidth: AppScope.theme ? AppScope.theme.welcomeWidth : 0
    readonly property int detailsPageWidth: AppScope.theme ? AppScope.theme.detailsPageWidth : 0
    readonly property int clientPageWidth: AppScope.theme ? AppScope.theme.clientPageWidth : 0
    readonly property int sheetMaxWidth: AppScope.theme ? AppScope.theme.sheetMaxWidth : 0
    readonly property int previewMaxWidth: AppScope.theme ? AppScope.theme.previewMaxWidth : 0
    readonly property int dayCellWidth: AppScope.theme ? AppScope.theme.dayCellWidth : 0
    readonly property int dayCellHeight: AppScope.theme ? AppScope.theme.dayCellHeight : 0
    readonly property int dayMarkSize: AppScope.theme ? AppScope.theme.dayMarkSize : 0
    readonly property int weekdayRowHeight: AppScope.theme ? AppScope.theme.weekdayRowHeight : 0
    readonly property int yearCellHeight: AppScope.theme ? AppScope.theme.yearCellHeight : 0
    readonly property int yearMarkWidth: AppScope.theme ? AppScope.theme.yearMarkWidth : 0
    readonly property int yearMarkHeight: AppScope.theme ? AppScope.theme.yearMarkHeight : 0
    readonly property int wheelWidth: AppScope.theme ? AppScope.theme.wheelWidth : 0
    readonly property int wheelHeight: AppScope.theme ? AppScope.theme.wheelHeight : 0
    readonly property int weekNameColumn: AppScope.theme ? AppScope.theme.weekNameColumn : 0
    readonly property int weekDayColumn: AppScope.theme ? AppScope.theme.weekDayColumn : 0
    readonly property int weekTotalColumn: AppScope.theme ? AppScope.theme.weekTotalColumn : 0
    readonly property int weekHeaderHeight: AppScope.theme ? AppScope.theme.weekHeaderHeight : 0
    readonly property int weekRowHeight: AppScope.theme ? AppScope.theme.weekRowHeight : 0
    readonly property int weekTotalsHeight: AppScope.theme ? AppScope.theme.weekTotalsHeight : 0
    readonly property int weekCellWidth: AppScope.theme ? AppScope.theme.weekCellWidth : 0
    readonly property int chartHeight: AppScope.theme ? AppScope.theme.chartHeight : 0
    readonly property int statFigureHeight: AppScope.theme ? AppScope.theme.statFigureHeight : 0
    readonly property int statCardWidth: AppScope.theme ? AppScope.theme.statCardWidth : 0
    readonly property int summaryWidth: AppScope.theme ? AppScope.theme.summaryWidth : 0
    readonly property int notesLineHeight: AppScope.theme ? AppScope.theme.notesLineHeight : 0
    readonly property int sheetRowHeight: AppScope.theme ? AppScope.theme.sheetRowHeight : 0
    readonly property int readyRowHeight: AppScope.theme ? AppScope.theme.readyRowHeight : 0
    readonly property int lackRowHeight: AppScope.theme ? AppScope.theme.lackRowHeight : 0
    readonly property int sheetHeadingsHeight: AppScope.theme ? AppScope.theme.sheetHeadingsHeight : 0
    readonly property int sheetTimeWidth: AppScope.theme ? AppScope.theme.sheetTimeWidth : 0
    readonly property int sheetRateWidth: AppScope.theme ? AppScope.theme.sheetRateWidth : 0
    readonly property int sheetAmountWidth: AppScope.theme ? AppScope.theme.sheetAmountWidth : 0
    readonly property int sheetEndRoom: AppScope.theme ? AppScope.theme.sheetEndRoom : 0
    readonly property int sheetLineGap: AppScope.theme ? AppScope.theme.sheetLineGap : 0
    readonly property int sheetUnitRoom: AppScope.theme ? AppScope.theme.sheetUnitRoom : 0
    readonly property int sheetUnitRoomNarrow: AppScope.theme ? AppScope.theme.sheetUnitRoomNarrow : 0
    readonly property int sheetLineFields: AppScope.theme ? AppScope.theme.sheetLineFields : 0
    readonly property int sheetTimeHeadingIn: AppScope.theme ? AppScope.theme.sheetTimeHeadingIn : 0
    readonly property int sheetRemoveRoom: AppScope.theme ? AppScope.theme.sheetRemoveRoom : 0
    readonly property int sheetLineHeightNarrow: AppScope.theme ? AppScope.theme.sheetLineHeightNarrow : 0
    readonly property int sheetLineSecondRow: AppScope.theme ? AppScope.theme.sheetLineSecondRow : 0
    readonly property int sheetTaxWidth: AppScope.theme ? AppScope.theme.sheetTaxWidth : 0
    readonly property int sheetNumberWidth: AppScope.theme ? AppScope.theme.sheetNumberWidth : 0
    readonly property int sheetNumberWidthNarrow: AppScope.theme ? AppScope.theme.sheetNumberWidthNarrow : 0
    readonly property int sheetBillToWidth: AppScope.theme ? AppScope.theme.sheetBillToWidth : 0
    readonly property int sheetTotalsWidth: AppScope.theme ? AppScope.theme.sheetTotalsWidth : 0

    readonly property int wideMin: AppScope.theme ? AppScope.theme.wideMin : 0
    readonly property int cardWideMin: AppScope.theme ? AppScope.theme.cardWideMin : 0
    readonly property int gridWideMin: AppScope.theme ? AppScope.theme.gridWideMin : 0
    readonly property int sheetWideMin: AppScope.theme ? AppScope.theme.sheetWideMin : 0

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
