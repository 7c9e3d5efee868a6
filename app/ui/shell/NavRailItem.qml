import QtQuick
import QtQuick.Controls.Basic

// One destination of the rail: a pill-shaped indicator behind the icon when selected (ink, with
// the icon in bg) and the label beside it, bold when selected.
Item {
    id: item

    property string label
    property string icon
    property bool selected: false
    property string tooltip
    // Under the keyboard cursor of the rail's destinations (NavGroup), which holds the focus.
    property bool keyFocus: false
    signal clicked

    implicitHeight: Hw.railItemHeight
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.description: tooltip
    Accessible.selected: selected
    ToolTip.visible: (mouse.containsMouse || keyFocus) && tooltip !== ""
    ToolTip.text: tooltip
    ToolTip.delay: 500

    FocusRing {
        shown: item.keyFocus
        anchors.leftMargin: Hw.spacingS
        anchors.rightMargin: Hw.spacingS
        anchors.topMargin: 0
        anchors.bottomMargin: 0
        cornerRadius: height / 2
    }

    Rectangle {
        id: pill
        x: Hw.spacingM
        anchors.verticalCenter: parent.verticalCenter
        width: Hw.railPillWidth
        height: Hw.pillHeight
        radius: height / 2
        color: item.selected ? Hw.ink : (mouse.containsMouse ? Hw.tint(Hw.ink, 0.08) : "transparent")
        HwIcon {
            anchors.centerIn: parent
            name: item.icon
            color: item.selected ? Hw.bg : Hw.ink
        }
    }
    Text {
        anchors.left: pill.right
        anchors.leftMargin: Hw.spacingM
        anchors.verticalCenter: parent.verticalCenter
        text: item.label
        color: Hw.ink
        font.family: Hw.sans
        font.pixelSize: Hw.textSize
        font.weight: item.selected ? Font.DemiBold : Font.Normal
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: item.clicked()
    }
}
