import QtQuick
import QtQuick.Controls.Basic

// A choice chip: a rounded outline with the label; the selected one is filled with a tint of the
// accent (no check mark). Emits clicked; the owner decides what is selected. From the keyboard
// each chip is a Tab stop, and Left and Right also step to the chip beside it.
Button {
    id: chip

    property bool selected: false

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Hw.chipHeight
    leftPadding: Hw.spacingM
    rightPadding: Hw.spacingM
    topPadding: 0
    bottomPadding: 0
    font.family: Hw.sans
    font.pixelSize: Hw.textSize
    font.weight: chip.selected ? Font.DemiBold : Font.Normal
    Accessible.name: chip.text
    Accessible.checkable: true
    Accessible.checked: chip.selected
    Keys.onReturnPressed: chip.clicked()
    Keys.onEnterPressed: chip.clicked()
    Keys.onLeftPressed: event => event.accepted = chip.step(false)
    Keys.onRightPressed: event => event.accepted = chip.step(true)

    // Focuses the neighbouring chip in Tab order; false when the next stop is not a chip.
    function step(forward) {
        const next = chip.nextItemInFocusChain(forward) as HwChip
        if (!next || next.parent !== chip.parent)
            return false
        next.forceActiveFocus(Qt.TabFocusReason)
        return true
    }

    FocusRing {
        shown: chip.visualFocus
        cornerRadius: Hw.chipRadius
    }

    contentItem: Text {
        text: chip.text
        font: chip.font
        color: Hw.ink
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
    }
    background: Rectangle {
        radius: Hw.chipRadius
        color: chip.selected ? Hw.tint(Hw.accent, 0.18)
                             : chip.pressed ? Hw.tint(Hw.ink, 0.12) : chip.hovered ? Hw.tint(Hw.ink, 0.06) : "transparent"
        border.width: 1
        border.color: chip.selected ? Hw.accent : Hw.line
    }
}
