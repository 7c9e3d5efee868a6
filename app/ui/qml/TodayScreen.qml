import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// The Day view of Track: the punch clock (idle or running card), the recent tasks to pick up
// again, and today's card with its totals. Every figure and rule comes from TodayModel.
HwPage {
    id: page
    objectName: "todayScreen"

    property Component dayWeekSwitch
    readonly property alias model: today

    title: today.title
    actions: [
        MonoText {
            objectName: "weekTotal"
            text: today.weekText
            color: Hw.muted
            font.pixelSize: 14
        }
    ]

    TodayModel {
        id: today
        state: AppScope.state
    }

    function openEntry(entry) {
        TrackDialogs.showEntryDialog(page, entry)
    }

    Loader {
        sourceComponent: page.dayWeekSwitch
    }
    Item { width: 1; height: 16 }

    // The punch clock.
    HwCard {
        objectName: "clockCard"
        visible: today.hasProjects

        Loader {
            width: parent.width
            sourceComponent: today.running ? runningCard : idleCard
        }
    }
    Empty {
        objectName: "noProjects"
        visible: !today.hasProjects
        message: "Add a client and a project first, or import your Harvest history."
    }

    // Pick up where you left off.
    Item { width: 1; height: 24; visible: today.showRecent }
    Text {
        visible: today.showRecent
        text: "Pick up where you left off"
        color: Hw.ink
        font: Hw.derive(Hw.body, { pixelSize: 18, weight: Font.DemiBold })
    }
    Item { width: 1; height: 12; visible: today.showRecent }
    HwCard {
        objectName: "recentCard"
        visible: today.showRecent
        padding: 0

        Column {
            width: parent.width
            Repeater {
                model: today.recent
                delegate: Column {
                    id: recentRow
                    required property var modelData
                    required property int index
                    width: parent.width

                    HwDivider {
                        visible: recentRow.index > 0
                        width: parent.width
                    }
                    RowLayout {
                        width: parent.width
                        height: 64
                        spacing: 16
                        ColumnLayout {
                            Layout.leftMargin: 16
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: recentRow.modelData.title
                                color: Hw.ink
                                font: Hw.bodyLarge
                                elide: Text.ElideRight
                            }
                            Text {
                                Layout.fillWidth: true
                                text: recentRow.modelData.subtitle
                                color: Hw.muted
                                font: Hw.body
                                elide: Text.ElideRight
                            }
                        }
                        HwIconButton {
                            Layout.rightMargin: 12
                            iconName: "play_arrow"
                            tonal: true
                            tooltip: recentRow.modelData.tooltip
                            onClicked: today.restart(recentRow.modelData.projectId, recentRow.modelData.task)
                        }
                    }
                }
            }
        }
    }

    // Today's card.
    Item { width: 1; height: 32 }
    Item {
        id: cardHeader
        readonly property bool oneRow: heading.implicitWidth + 12 + totals.implicitWidth <= width
        height: oneRow ? Math.max(heading.height, totals.height) : heading.height + 4 + totals.height

        Text {
            id: heading
            y: cardHeader.oneRow ? (cardHeader.height - height) / 2 : 0
            text: "Today's card"
            color: Hw.ink
            font: Hw.derive(Hw.body, { pixelSize: 18, weight: Font.DemiBold })
        }
        MonoText {
            id: totals
            objectName: "dayTotals"
            x: cardHeader.oneRow ? cardHeader.width - width : 0
            y: cardHeader.oneRow ? (cardHeader.height - height) / 2 : heading.height + 4
            width: Math.min(implicitWidth, cardHeader.width)
            wrapMode: Text.Wrap
            text: today.totals
            font.pixelSize: 14
        }
    }
    Item { width: 1; height: 12 }
    HwCard {
        objectName: "entriesCard"
        visible: today.entries.length > 0
        padding: 0

        Column {
            width: parent.width
            Repeater {
                model: today.entries
                delegate: Column {
                    id: entryRow
                    required property var modelData
                    required property int index
                    width: parent.width

                    HwDivider {
                        visible: entryRow.index > 0
                        width: parent.width
                    }
                    Rectangle {
                        width: parent.width
                        height: 64
                        color: entryRow.modelData.running ? Hw.tint(Hw.accent, 0.06)
                                                          : rowMouse.containsMouse ? Hw.tint(Hw.ink, 0.04) : "transparent"

                        MouseArea {
                            id: rowMouse
                            anchors.fill: parent
                            enabled: !entryRow.modelData.running
                            hoverEnabled: true
                            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: page.openEntry(entryRow.modelData.entry)
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            spacing: 0
                            Stamp {
                                time: entryRow.modelData.start
                            }
                            Stamp {
                                Layout.leftMargin: 8
                                time: entryRow.modelData.end
                                end: true
                                running: entryRow.modelData.running
                            }
                            ColumnLayout {
                                Layout.leftMargin: 16
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: entryRow.modelData.task
                                    color: Hw.ink
                                    font: Hw.derive(Hw.body, { pixelSize: 15 })
                                    elide: Text.ElideRight
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: entryRow.modelData.label
                                    color: Hw.muted
                                    font: Hw.derive(Hw.body, { pixelSize: 13 })
                                    elide: Text.ElideRight
                                }
                            }
                            HwIcon {
                                Layout.leftMargin: 8
                                visible: entryRow.modelData.invoiced
                                name: "lock"
                                size: 16
                                color: Hw.muted
                                Accessible.role: Accessible.Graphic
                                Accessible.name: "Invoiced"
                            }
                            MonoText {
                                Layout.leftMargin: 8
                                text: entryRow.modelData.duration
                                font.pixelSize: 15
                            }
                        }
                    }
                }
            }
        }
    }
    Empty {
        objectName: "emptyDay"
        visible: today.entries.length === 0
        message: "Nothing on the card yet today."
    }
    Item { width: 1; height: 12 }
    Item {
        height: addTime.implicitHeight
        OutlinedButton {
            id: addTime
            objectName: "addTime"
            iconName: "add"
            text: "Add time"
            enabled: today.hasProjects
            onClicked: page.openEntry(null)
        }
    }

    Component {
        id: idleCard
        ColumnLayout {
            spacing: 0
            HwTextField {
                id: taskField
                objectName: "taskField"
                Layout.fillWidth: true
                label: "What are you working on?"
                text: today.task
                onTextEdited: today.task = text
                onAccepted: today.punchIn()
            }
            ProjectDropdown {
                objectName: "projectDropdown"
                Layout.topMargin: 12
                Layout.fillWidth: true
                projects: today.projects
                selectedId: today.selectedProject
                onChosen: id => today.selectProject(id)
            }
            FilledButton {
                objectName: "punchIn"
                Layout.topMargin: 16
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                text: "Punch in"
                enabled: today.canPunchIn
                onClicked: today.punchIn()
            }
        }
    }

    Component {
        id: runningCard
        Item {
            id: running
            readonly property bool wide: width >= 640
            implicitHeight: wide ? wideRow.implicitHeight : narrowColumn.implicitHeight

            // The caption column: task, then project and rate.
            component Caption: ColumnLayout {
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: today.runningTask
                    color: Hw.ink
                    font: Hw.heading
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: today.runningCaption
                    color: Hw.muted
                    font: Hw.body
                    wrapMode: Text.Wrap
                }
            }
            component Clock: MonoText {
                objectName: "runningClock"
                text: today.clock
                font.pixelSize: 52
                font.weight: Font.Medium
                Accessible.role: Accessible.StaticText
                Accessible.name: "Timer running"
            }
            component PunchOut: FilledButton {
                text: "Punch out"
                implicitWidth: Math.max(140, implicitContentWidth + leftPadding + rightPadding)
                implicitHeight: 56
                onClicked: today.punchOut()
            }

            RowLayout {
                id: wideRow
                visible: running.wide
                width: parent.width
                spacing: 0
                Caption {
                    Layout.fillWidth: true
                }
                Clock {}
                PunchOut {
                    objectName: "punchOut"
                    Layout.leftMargin: 20
                }
            }
            ColumnLayout {
                id: narrowColumn
                visible: !running.wide
                width: parent.width
                spacing: 0
                Caption {
                    Layout.fillWidth: true
                }
                Item {
                    Layout.topMargin: 12
                    Layout.fillWidth: true
                    implicitHeight: narrowClock.implicitHeight * narrowClock.scale
                    Clock {
                        id: narrowClock
                        // Scaled down to fit, never up.
                        scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                        anchors.centerIn: parent
                    }
                }
                PunchOut {
                    objectName: "punchOutNarrow"
                    Layout.topMargin: 12
                    Layout.fillWidth: true
                }
            }
        }
    }
}
