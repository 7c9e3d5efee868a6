import QtQuick
import QtQuick.Controls.Basic

// A choice chip without a check mark: outlined, filled with a light accent tint when selected.
//     HwChip { text: "Paid"; selected: model.filter === 3; onClicked: … }
Button {
    id: control

    property bool selected: false

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 32
    leftPadding: 12
    rightPadding: 12
    font.family: Hw.sans
    font.pixelSize: 13
    font.weight: Font.Medium
    Accessible.name: text
    Accessible.role: Accessible.RadioButton
    Accessible.checked: selected

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.selected ? Hw.accent : Hw.ink
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 8
        color: control.selected ? Hw.tint(Hw.accent, 0.14) : control.hovered ? Hw.tint(Hw.ink, 0.05) : "transparent"
        border.width: 1
        border.color: control.selected ? Hw.accent : Hw.line
    }
}
