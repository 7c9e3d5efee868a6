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
        spacing: Hw.spacingM
        RowLayout {
            width: parent.width
            HwLabel {
                Layout.fillWidth: true
                text: "Tracked"
            }
            MonoText {
                text: root.week.weekTotalText
                font.pixelSize: Hw.headingSize
                font.weight: Font.DemiBold
            }
        }
        Row {
            id: strip
            width: parent.width
            height: Hw.chartHeight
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
                        font.pixelSize: Hw.captionSize
                        font.weight: bar.today ? Font.Bold : Font.Normal
                    }
                    Rectangle {
                        objectName: "bar_" + bar.index
                        x: Hw.spacingXs
                        width: parent.width - 2 * Hw.spacingXs
                        anchors.bottom: letter.top
                        anchors.bottomMargin: Hw.chartBarGap
                        height: bar.barHeight
                        radius: Hw.radius
                        color: Hw.roleColor(bar.barRole)
                    }
                }
            }
        }
    }
}
