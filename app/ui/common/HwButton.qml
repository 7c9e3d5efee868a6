import QtQuick
import QtQuick.Controls.Basic

// The base of FilledButton, OutlinedButton and TextButton: the label (with an optional leading
// icon) in `contentColor`, a `fillColor` background with rounded corners and an optional border,
// and a veil of `stateColor` while hovered or pressed. Disabled, the label and border take the
// disabled ink. The button's label is its accessible name.
Button {
    id: control

    property string iconName
    property color contentColor: Hw.ink
    property color fillColor: "transparent"
    property color disabledFillColor: "transparent"
    property color stateColor: contentColor
    property color borderColor: "transparent"
    property color disabledBorderColor: "transparent"
    property int minHeight: Hw.buttonHeight

    implicitWidth: Math.max(Hw.buttonMinWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Hw.spacingXl
    rightPadding: Hw.spacingXl
    font: Hw.label
    Accessible.name: text
    // Enter presses a focused button, as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    FocusRing {
        shown: control.visualFocus
    }

    contentItem: ButtonContent {
        text: control.text
        font: control.font
        iconName: control.iconName
        color: control.enabled ? control.contentColor : Hw.disabledInk
    }
    background: Rectangle {
        radius: Hw.radius
        color: control.enabled ? control.fillColor : control.disabledFillColor
        border.width: control.borderColor.a > 0 || control.disabledBorderColor.a > 0 ? 1 : 0
        border.color: control.enabled ? control.borderColor : control.disabledBorderColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.stateColor
            opacity: control.pressed ? 0.12 : control.hovered ? 0.08 : 0
        }
    }
}
