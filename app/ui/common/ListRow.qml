import QtQuick
import Hourwell

// A tappable row of a card: a title, a muted subtitle (optionally led by a status word in its
// colour, "OVERDUE  ·  3 days late") and a figure at the end; a divider above unless first.
// A list row for the keyboard too (HwListRow): arrows move through its `rowGroup`, Enter opens.
HwListRow {
    id: row

    property string title
    property bool monoTitle: false
    property string subtitleText
    property string statusWord
    property color statusTone: Hw.ink
    property string trailingText
    property int trailingSize: Hw.leadSize
    property bool divider: false

    implicitHeight: Math.max(texts.implicitHeight, trailing.implicitHeight) + 2 * Hw.spacingM
    Accessible.name: Hw.spoken([title, statusWord, subtitleText, trailingText])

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
        x: Hw.spacingL
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 2 * Hw.spacingL - (trailing.visible ? trailing.width + Hw.spacingM : 0)
        spacing: Hw.spacingXxs
        Text {
            width: parent.width
            text: row.title
            color: Hw.ink
            elide: Text.ElideRight
            font.family: row.monoTitle ? Hw.mono : Hw.sans
            font.pixelSize: row.monoTitle ? Hw.leadSize : Hw.bodyLargeSize
        }
        Row {
            width: parent.width
            Text {
                visible: row.statusWord !== ""
                topPadding: 2  // sits on the detail's baseline
                text: row.statusWord
                color: row.statusTone
                font.family: Hw.sans
                font.pixelSize: Hw.captionSize
                font.weight: Font.DemiBold
                font.letterSpacing: Hw.capsTracking
            }
            Text {
                width: parent.width - x
                text: (row.statusWord !== "" ? "  ·  " : "") + row.subtitleText
                color: Hw.muted
                elide: Text.ElideRight
                font.family: Hw.sans
                font.pixelSize: Hw.textSize
            }
        }
    }
    MonoText {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: Hw.spacingL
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
