import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// A modal dialog on surface with corners of radius 6, its title at the top and its buttons
// (`buttons`, right-aligned) at the bottom. Escape or a click outside closes it.
Dialog {
    id: dialog

    property list<Item> buttons

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(Math.max(implicitWidth, 280), 560, parent ? parent.width - 48 : 560)
    padding: 24
    topPadding: 16
    font.family: Hw.sans
    font.pixelSize: 14

    background: Rectangle {
        color: Hw.surface
        radius: 6
    }
    header: Text {
        visible: dialog.title !== ""
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        text: dialog.title
        color: Hw.ink
        wrapMode: Text.Wrap
        font.family: Hw.sans
        font.pixelSize: 24
    }
    footer: Item {
        implicitHeight: buttonRow.implicitHeight + 24
        Row {
            id: buttonRow
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8
            data: dialog.buttons
        }
    }
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
}
