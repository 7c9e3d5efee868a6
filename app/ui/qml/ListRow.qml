import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// A tappable row of a card: a title, a muted subtitle (optionally led by a status word in its
// colour, "OVERDUE  ·  3 days late") and a figure at the end; a divider above unless first.
ItemDelegate {
    id: row

    property string title
    property bool monoTitle: false
    property string subtitleText
    property string statusWord
    property color statusTone: Hw.ink
    property string trailingText
    property int trailingSize: 15
    property bool divider: false

    padding: 16
    topPadding: 12
    bottomPadding: 12
    Accessible.name: title

    background: Rectangle {
        color: row.pressed ? Hw.tint(Hw.ink, 0.08) : row.hovered ? Hw.tint(Hw.ink, 0.04) : "transparent"
        HwDivider {
            width: parent.width
            visible: row.divider
        }
    }
    contentItem: RowLayout {
        spacing: 12
        Column {
            Layout.fillWidth: true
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
            visible: row.trailingText !== ""
            text: row.trailingText
            font.pixelSize: row.trailingSize
        }
    }
}
