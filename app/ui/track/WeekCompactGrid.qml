pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Hourwell

// The narrow Week's timesheet: per project a line with its name and total over seven small
// cells, then the day totals and the week's.
HwCard {
    id: root

    required property WeekModel week

    objectName: "compactGrid"

    Column {
        id: compact
        width: parent.width

        Row {
            width: parent.width
            Repeater {
                model: root.week.days
                delegate: Text {
                    id: compactDay
                    required property string compactHeader
                    required property bool today
                    width: compact.width / 7
                    horizontalAlignment: Text.AlignHCenter
                    text: compactDay.compactHeader
                    color: compactDay.today ? Hw.accent : Hw.muted
                    lineHeight: 1.3
                    font: Hw.caption
                }
            }
        }

        Repeater {
            model: root.week.rows
            delegate: Column {
                id: crow
                required property real projectId
                required property string label
                required property var minutes
                required property string totalText
                required property var cellLabels
                required property var lockedMinutes
                width: compact.width
                topPadding: Hw.spacingM

                RowLayout {
                    width: parent.width
                    spacing: Hw.spacingS
                    Text {
                        Layout.fillWidth: true
                        text: crow.label
                        color: Hw.ink
                        font: Hw.label
                        elide: Text.ElideRight
                    }
                    MonoText {
                        text: crow.totalText
                        font.pixelSize: Hw.textSize
                        font.weight: Font.DemiBold
                    }
                }
                Item { width: 1; height: Hw.compactRowGap }
                Row {
                    width: parent.width
                    Repeater {
                        model: 7
                        delegate: Item {
                            id: cslot
                            required property int index
                            width: compact.width / 7
                            height: ccell.implicitHeight
                            WeekCellField {
                                id: ccell
                                objectName: "compactCell_" + crow.projectId + "_" + cslot.index
                                x: Hw.spacingXxs
                                width: parent.width - 2 * Hw.spacingXxs
                                compact: true
                                week: root.week
                                projectId: crow.projectId
                                dayIndex: cslot.index
                                minutes: crow.minutes[cslot.index]
                                today: cslot.index === root.week.todayIndex
                                accessibleLabel: crow.cellLabels[cslot.index]
                                lockedMinutes: crow.lockedMinutes[cslot.index]
                            }
                        }
                    }
                }
            }
        }

        Item { width: 1; height: Hw.spacingM }
        Rectangle {
            width: parent.width
            height: 2
            color: Hw.ink
        }
        Item { width: 1; height: Hw.compactTotalsGap }
        Row {
            width: parent.width
            Repeater {
                model: root.week.days
                delegate: MonoText {
                    id: compactTotal
                    required property string totalText
                    required property bool today
                    width: compact.width / 7
                    horizontalAlignment: Text.AlignHCenter
                    text: compactTotal.totalText
                    color: compactTotal.today ? Hw.accent : Hw.ink
                    font.pixelSize: Hw.captionSize
                }
            }
        }
        Item { width: 1; height: Hw.compactTotalsGap }
        MonoText {
            objectName: "compactWeekTotal"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: root.week.weekCaption
            font.weight: Font.DemiBold
        }
    }
}
