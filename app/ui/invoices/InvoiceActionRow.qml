import QtQuick
import Hourwell

// One row of the invoice actions dialog: an icon, a title and an optional muted subtitle; the
// whole row is the button. The rows are a keyboard list: arrows move, Enter chooses.
HwListRow {
    id: row

    property string iconName
    property string title
    property string subtitle

    implicitWidth: Hw.actionRowWidth
    implicitHeight: Math.max(Hw.actionRowHeight, texts.implicitHeight + 2 * Hw.actionRowPadY)
    rowGroup: "invoiceActions"
    Accessible.name: row.title
    Accessible.description: row.subtitle

    Rectangle {
        anchors.fill: parent
        color: area.pressed ? Hw.tint(Hw.ink, 0.08) : area.containsMouse ? Hw.tint(Hw.ink, 0.04) : "transparent"
    }
    HwIcon {
        id: icon
        x: Hw.spacingXl
        anchors.verticalCenter: parent.verticalCenter
        visible: row.iconName !== ""
        name: row.iconName
        color: Hw.muted
    }
    Column {
        id: texts
        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: Hw.spacingXl
        anchors.right: parent.right
        anchors.rightMargin: Hw.spacingXl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Hw.spacingXxs
        Text {
            width: parent.width
            text: row.title
            color: Hw.ink
            elide: Text.ElideRight
            font: Hw.bodyLarge
        }
        Text {
            width: parent.width
            visible: row.subtitle !== ""
            text: row.subtitle
            color: Hw.muted
            wrapMode: Text.Wrap
            font: Hw.body
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.clicked()
    }
}
