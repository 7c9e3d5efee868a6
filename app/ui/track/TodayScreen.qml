pragma ComponentBehavior: Bound
import QtQuick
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
            font.pixelSize: Hw.textSize
        }
    ]

    TodayModel {
        id: today
        state: AppScope.state
    }

    // Opens the entry dialog for the entry `entryId`, or for a new entry when it is -1.
    function openEntry(entryId) {
        TrackDialogs.showEntryDialog(page, entryId)
    }

    Loader {
        sourceComponent: page.dayWeekSwitch
    }
    Item { width: 1; height: Hw.spacingL }

    // The punch clock.
    HwCard {
        objectName: "clockCard"
        visible: today.hasProjects

        // Both cards stay made; the one that fits the timer's state is shown.
        Column {
            width: parent.width
            // From the keyboard the focus follows the clock: "Punch out" once punched in, the
            // task field once punched out, rather than falling back to the top of the window.
            TodayIdleCard {
                id: idleCard
                width: parent.width
                visible: !today.running
                model: today
                onPunchedIn: byKey => { if (byKey && today.running) runningCard.takeFocus() }
            }
            TodayRunningCard {
                id: runningCard
                width: parent.width
                visible: today.running
                model: today
                onPunchedOut: byKey => { if (byKey && !today.running) idleCard.takeFocus() }
            }
        }
    }
    Empty {
        objectName: "noProjects"
        visible: !today.hasProjects
        message: "Add a client and a project first, or import your Harvest history."
    }

    // Pick up where you left off.
    Item { width: 1; height: Hw.spacingXl; visible: today.showRecent }
    Text {
        visible: today.showRecent
        text: "Pick up where you left off"
        color: Hw.ink
        font: Hw.sectionTitle
    }
    Item { width: 1; height: Hw.spacingM; visible: today.showRecent }
    HwCard {
        objectName: "recentCard"
        visible: today.showRecent
        padding: 0

        Column {
            width: parent.width
            Repeater {
                model: today.recent
                delegate: RecentTaskRow {
                    id: recentRow
                    required property real projectId
                    required property string task
                    width: parent.width
                    onStartRequested: today.restart(recentRow.projectId, recentRow.task)
                }
            }
        }
    }

    // Today's card.
    Item { width: 1; height: Hw.spacingXxl }
    Item {
        id: cardHeader
        readonly property bool oneRow: heading.implicitWidth + Hw.spacingM + totals.implicitWidth <= width
        height: oneRow ? Math.max(heading.height, totals.height) : heading.height + Hw.spacingXs + totals.height

        Text {
            id: heading
            y: cardHeader.oneRow ? (cardHeader.height - height) / 2 : 0
            text: "Today's card"
            color: Hw.ink
            font: Hw.sectionTitle
        }
        MonoText {
            id: totals
            objectName: "dayTotals"
            x: cardHeader.oneRow ? cardHeader.width - width : 0
            y: cardHeader.oneRow ? (cardHeader.height - height) / 2 : heading.height + Hw.spacingXs
            width: Math.min(implicitWidth, cardHeader.width)
            wrapMode: Text.Wrap
            text: today.totals
            font.pixelSize: Hw.textSize
            Accessible.name: "Today's total, " + text
        }
    }
    Item { width: 1; height: Hw.spacingM }
    HwCard {
        objectName: "entriesCard"
        visible: today.entries.count > 0
        padding: 0

        Column {
            width: parent.width
            Repeater {
                model: today.entries
                delegate: TodayEntryRow {
                    id: entryRow
                    required property real entryId
                    width: parent.width
                    onOpenRequested: page.openEntry(entryRow.entryId)
                    // The focus moves on to the next row (or the one before), not out of the list.
                    onDeleteRequested: {
                        const next = entryRow.neighbour(true) || entryRow.neighbour(false)
                        if (today.deleteEntry(entryRow.entryId) && next)
                            next.forceActiveFocus(Qt.TabFocusReason)
                    }
                }
            }
        }
    }
    Empty {
        objectName: "emptyDay"
        visible: today.entries.count === 0
        message: "Nothing on the card yet today."
    }
    Item { width: 1; height: Hw.spacingM }
    Item {
        height: addTime.implicitHeight
        OutlinedButton {
            id: addTime
            objectName: "addTime"
            iconName: "add"
            text: "Add time"
            enabled: today.hasProjects
            onClicked: page.openEntry(-1)
        }
    }
}
