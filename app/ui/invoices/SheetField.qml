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
    leftPadding: 6
    rightPadding: 6
    topPadding: 4
    bottomPadding: 4
    color: Hw.lightPalette.ink
    placeholderTextColor: Hw.lightPalette.muted
    selectByMouse: true
    font.family: mono ? Hw.mono : Hw.sans
    font.pixelSize: 14
    background: Rectangle {
        radius: 4
        color: control.valid ? Qt.rgba(0.106, 0.122, 0.165, 0.05) : Qt.rgba(0.824, 0.286, 0.102, 0x24 / 255)
        border.width: control.activeFocus ? 1 : 0
        border.color: Hw.lightPalette.accent
    }
}
