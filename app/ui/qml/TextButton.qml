import QtQuick
import QtQuick.Controls.Basic

// A flat button with accent text (dialog "Cancel", toast "Undo"); `tone` overrides the colour.
Button {
    id: control

    property string iconName
    property color tone: Hw.accent

    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    font.family: Hw.sans
    font.pixelSize: 14
    font.weight: Font.Medium

    contentItem: ButtonContent {
        text: control.text
        font: control.font
        iconName: control.iconName
        color: control.enabled ? control.tone : Hw.tint(Hw.ink, 0.38)
    }
    background: Rectangle {
        radius: 6
        color: control.pressed ? Hw.tint(control.tone, 0.12) : control.hovered ? Hw.tint(control.tone, 0.08) : "transparent"
    }
}
