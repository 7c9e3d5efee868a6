pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// The wide timesheet: one grid of projects by days with row and day totals. The grid has fixed
// columns; its card is as wide as the grid and its border, or as the space where that is
// narrower, and then the grid scrolls inside it.
Item {
    id: root

    required property WeekModel week

    implicitHeight: gridCard.implicitHeight

    component HeaderText: Text {
        color: Hw.muted
        font.family: Hw.sans
        font.pixelSize: Hw.captionSize
        font.letterSpacing: Hw.capsTracking
        font.capitalization: Font.AllUppercase
        verticalAlignment: Text.AlignVCenter
    }

    HwCard {
        id: gridCard
        objectName: "wideGrid"
        // Inside the 1-pixel border, so a grid scrolled under it never covers the border.
        width: Math.min(parent.width, gridColumn.width + 2 * padding)
        padding: 1

        Flickable {
            width: parent.width
            implicitHeight: gridColumn.implicitHeight
            height: implicitHeight
            contentWidth: gridColumn.width
            contentHeight: gridColumn.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: gridColumn
                width: 2 * Hw.spacingL + Hw.weekNameColumn + 7 * Hw.weekDayColumn + Hw.weekTotalColumn

                // Header.
                Row {
                    x: Hw.spacingL
                    height: Hw.weekHeaderHeight
                    HeaderText {
                        width: Hw.weekNameColumn
                        height: parent.height
                        text: "Project"
                    }
                    Repeater {
                        model: root.week.days
                        delegate: HeaderText {
                            id: dayHeader
                            required property string header
                            required property bool today
                            width: Hw.weekDayColumn
                            height: parent.height
                            horizontalAlignment: Text.AlignHCenter
                            text: dayHeader.header
                            color: dayHeader.today ? Hw.accent : Hw.muted
                        }
                    }
                    HeaderText {
                        width: Hw.weekTotalColumn
                        height: parent.height
                        horizontalAlignment: Text.AlignRight
                        text: "Total"
                    }
                }

                // One row per project.
                Repeater {
                    model: root.week.rows
                    delegate: Column {
                        id: row
                        required property real projectId
                        required property string label
                        required property string rateText
                        required property var minutes
                        required property string totalText
                        required property var cellLabels
                        required property var lockedMinutes
                        width: gridColumn.width

                        HwDivider {
                            width: parent.width
                        }
                        Row {
                            x: Hw.spacingL
                            height: Hw.weekRowHeight
                            Column {
                                width: Hw.weekNameColumn
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Hw.spacingXxs
                                Text {
                                    width: parent.width - Hw.spacingS
                                    text: row.label
                                    color: Hw.ink
                                    font: Hw.label
                                    elide: Text.ElideRight
                                }
                                Text {
                                    width: parent.width - Hw.spacingS
                                    text: row.rateText
                                    color: Hw.muted
                                    font: Hw.detail
                                    elide: Text.ElideRight
                                }
                            }
                            Repeater {
                                model: 7
                                delegate: Item {
                                    id: slot
                                    required property int index
                                    width: Hw.weekDayColumn
                                    height: parent ? parent.height : 0
                                    WeekCellField {
                                        objectName: "cell_" + row.projectId + "_" + slot.index
                                        x: Hw.spacingXs
                                        width: Hw.weekDayColumn - 2 * Hw.spacingXs
                                        anchors.verticalCenter: parent.verticalCenter
                                        week: root.week
                                        projectId: row.projectId
                                        dayIndex: slot.index
                                        minutes: row.minutes[slot.index]
                                        today: slot.index === root.week.todayIndex
                                        accessibleLabel: row.cellLabels[slot.index]
                                        lockedMinutes: row.lockedMinutes[slot.index]
                                    }
                                }
                            }
                            MonoText {
                                width: Hw.weekTotalColumn
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignRight
                                text: row.totalText
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }

                // Day totals.
                Rectangle {
                    width: parent.width
                    height: 2
                    color: Hw.ink
                }
                Row {
                    x: Hw.spacingL
                    height: Hw.weekTotalsHeight
                    Text {
                        width: Hw.weekNameColumn
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: "Day total"
                        color: Hw.ink
                        font: Hw.bodyStrong
                    }
                    Repeater {
                        model: root.week.days
                        delegate: MonoText {
                            id: dayTotal
                            required property string totalText
                            required property bool today
                            width: Hw.weekDayColumn
                            height: parent.height
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: dayTotal.totalText
                            color: dayTotal.today ? Hw.accent : Hw.ink
                        }
                    }
                    MonoText {
                        objectName: "weekTotal"
                        width: Hw.weekTotalColumn
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignRight
                        text: root.week.weekTotalText
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
