pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Hourwell

// The narrow Week's chart: the week's total and a bar per day, today's in the accent colour.
HwCard {
    id: root

    required property WeekModel week

    objectName: "weekChart"

    Column {
        width: parent.width
        spacing: 12
        RowLayout {
            width: parent.width
            HwLabel {
                Layout.fillWidth: true
                text: "Tracked"
            }
            MonoText {
                text: root.week.weekTotalText
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
        }
        Row {
            id: strip
            width: parent.width
            height: 100
            Accessible.role: Accessible.Chart
            Accessible.name: root.week.chartText
            Repeater {
                model: root.week.days
                delegate: Item {
                    id: bar
                    required property string letter
                    required property bool today
                    required property real barHeight
                    required property string barRole
                    required property int index
                    width: strip.width / 7
                    height: strip.height
                    Accessible.ignored: true
                    Text {
                        id: letter
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: bar.letter
                        color: bar.today ? Hw.accent : Hw.muted
                        font.family: Hw.sans
                        font.pixelSize: 12
                        font.weight: bar.today ? Font.Bold : Font.Normal
                    }
                    Rectangle {
                        objectName: "bar_" + bar.index
                        x: 4
                        width: parent.width - 8
                        anchors.bottom: letter.top
                        anchors.bottomMargin: 6
                        height: bar.barHeight
                        radius: 6
                        color: Hw.roleColor(bar.barRole)
                    }
                }
            }
        }
    }
}
