import QtQuick
import Hourwell

// A tappable row of a card: a title, a muted subtitle (optionally led by a status word in its
// colour, "OVERDUE  ·  3 days late") and a figure at the end; a divider above unless first.
Item {
    id: row

    property string title
    property bool monoTitle: false
    property string subtitleText
    property string statusWord
    property color statusTone: Hw.ink
    property string trailingText
    property int trailingSize: 15
    property bool divider: false
    signal clicked

    implicitHeight: Math.max(texts.implicitHeight, trailing.implicitHeight) + 24
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: row.clicked()

    Rectangle {
        anchors.fill: parent
        color: area.pressed ? Hw.tint(Hw.ink, 0.08) : area.containsMouse ? Hw.tint(Hw.ink, 0.04) : "transparent"
    }
    HwDivider {
        width: parent.width
        visible: row.divider
    }
    Column {
        id: texts
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 32 - (trailing.visible ? trailing.width + 12 : 0)
        spacing: 2
        Text {
            width: parent.width
            text: row.title
            color: Hw.ink
            elide: Text.ElideRight
            font.family: row.monoTitle ? Hw.mono : Hw.sans
            font.pixelSize: row.monoTitle ? 15 : 16
        }
        Row {
            width: parent.width
            Text {
                visible: row.statusWord !== ""
                topPadding: 2  // sits on the detail's baseline
                text: row.statusWord
                color: row.statusTone
                font.family: Hw.sans
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.letterSpacing: 1.0
            }
            Text {
                width: parent.width - x
                text: (row.statusWord !== "" ? "  ·  " : "") + row.subtitleText
                color: Hw.muted
                elide: Text.ElideRight
                font.family: Hw.sans
                font.pixelSize: 14
            }
        }
    }
    MonoText {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: row.trailingText !== ""
        text: row.trailingText
        font.pixelSize: row.trailingSize
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.clicked()
    }
}
