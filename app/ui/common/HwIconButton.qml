import QtQuick
import QtQuick.Controls.Basic

// A round icon button with a tooltip. `tonal` gives it a light accent fill (the Today screen's
// restart buttons); otherwise it is flat.
//     HwIconButton { iconName: "chevron_left"; tooltip: "Previous week"; onClicked: … }
Button {
    id: control

    property string iconName
    property string tooltip
    property bool tonal: false
    property color iconColor: tonal ? Hw.accent : Hw.ink

    implicitWidth: Hw.controlHeight
    implicitHeight: Hw.controlHeight
    padding: Hw.spacingS
    Accessible.name: tooltip
    ToolTip.visible: (hovered || visualFocus) && tooltip !== ""
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    FocusRing {
        shown: control.visualFocus
        cornerRadius: width / 2
    }
    ToolTip.text: tooltip
    ToolTip.delay: 500

    contentItem: Item {
        HwIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: 24
            color: control.enabled ? control.iconColor : Hw.tint(Hw.ink, 0.38)
        }
    }
    background: Rectangle {
        radius: width / 2
        color: {
            const base = control.tonal ? Hw.tint(Hw.accent, 0.14) : "transparent"
            if (!control.enabled)
                return control.tonal ? Hw.tint(Hw.ink, 0.12) : "transparent"
            if (control.pressed)
                return Hw.tint(control.iconColor, control.tonal ? 0.26 : 0.12)
            if (control.hovered)
                return Hw.tint(control.iconColor, control.tonal ? 0.2 : 0.08)
            return base
        }
    }
}
