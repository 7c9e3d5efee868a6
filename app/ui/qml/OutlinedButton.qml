import QtQuick
import QtQuick.Controls.Basic

// The secondary button: ink text and a 1-pixel ink border, at least 64 x 48, radius 6.
Button {
    id: control

    property string iconName

    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 24
    rightPadding: 24
    font.family: Hw.sans
    font.pixelSize: 14
    font.weight: Font.Medium

    contentItem: ButtonContent {
        text: control.text
        font: control.font
        iconName: control.iconName
        color: control.enabled ? Hw.ink : Hw.tint(Hw.ink, 0.38)
    }
    background: Rectangle {
        radius: 6
        color: control.pressed ? Hw.tint(Hw.ink, 0.12) : control.hovered ? Hw.tint(Hw.ink, 0.08) : "transparent"
        border.width: 1
        border.color: control.enabled ? Hw.ink : Hw.tint(Hw.ink, 0.12)
    }
}
