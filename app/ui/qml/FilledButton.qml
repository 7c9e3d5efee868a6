import QtQuick
import QtQuick.Controls.Basic

// The primary button: accent with onAccent text, at least 64 x 48, corners of radius 6,
// label 16 px semi-bold. Optional leading icon: `iconName`.
Button {
    id: control

    property string iconName

    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 24
    rightPadding: 24
    font.family: Hw.sans
    font.pixelSize: 16
    font.weight: Font.DemiBold

    contentItem: ButtonContent {
        text: control.text
        font: control.font
        iconName: control.iconName
        color: control.enabled ? Hw.onAccent : Hw.tint(Hw.ink, 0.38)
    }
    background: Rectangle {
        radius: 6
        color: control.enabled ? Hw.accent : Hw.tint(Hw.ink, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Hw.onAccent
            opacity: control.pressed ? 0.12 : control.hovered ? 0.08 : 0
        }
    }
}
