import QtQuick
import QtQuick.Controls.Basic

// A text field on the invoice sheet: dense, borderless, lightly filled; filled with accent at
// about 14 % when its content is invalid, outlined in accent while focused. Always light, like
// the paper it sits on.
TextField {
    id: control

    property bool valid: true
    property bool mono: false

    Accessible.name: placeholderText
    leftPadding: Hw.sheetFieldPadX
    rightPadding: Hw.sheetFieldPadX
    topPadding: Hw.spacingXs
    bottomPadding: Hw.spacingXs
    color: Hw.lightPalette.ink
    placeholderTextColor: Hw.lightPalette.muted
    selectByMouse: true
    font.family: mono ? Hw.mono : Hw.sans
    font.pixelSize: Hw.textSize
    background: Rectangle {
        radius: Hw.radiusSmall
        color: control.valid ? Qt.rgba(0.106, 0.122, 0.165, 0.05) : Qt.rgba(0.824, 0.286, 0.102, 0x24 / 255)
        border.width: control.activeFocus ? 1 : 0
        border.color: Hw.lightPalette.accent
    }
}
