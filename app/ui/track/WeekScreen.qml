import QtQuick
import Hourwell

// The Week view of Track: a timesheet of projects by the days of one week. At least Hw.gridWideMin
// wide it shows one grid with row and day totals; narrower, a bar chart above a compact grid.
// Ctrl+Z (Command+Z) undoes the last change while the focus is in the page.
HwPage {
    id: page
    objectName: "weekPage"

    property Component dayWeekSwitch
    readonly property alias model: weekModel
    readonly property bool wideGrid: Window.width >= weekModel.wideMinWidth

    title: weekModel.title
    // The title jumps to any week: an imported 2015 is one pick away, not 500 presses.
    titleClickable: true
    onTitleClicked: page.pickWeek()
    actions: [
        HwIconButton {
            objectName: "pickWeek"
            iconName: "date_range"
            tooltip: "Go to a week"
            onClicked: page.pickWeek()
        },
        HwIconButton {
            objectName: "previousWeek"
            iconName: "chevron_left"
            tooltip: "Previous week"
            onClicked: weekModel.previousWeek()
        },
        HwIconButton {
            objectName: "nextWeek"
            iconName: "chevron_right"
            tooltip: "Next week"
            onClicked: weekModel.nextWeek()
        },
        TextButton {
            objectName: "thisWeek"
            text: "This week"
            visible: !weekModel.isThisWeek
            onClicked: weekModel.thisWeek()
        },
        HwIconButton {
            objectName: "undoButton"
            iconName: "undo"
            tooltip: "Undo (Ctrl+Z)"
            enabled: weekModel.canUndo
            onClicked: weekModel.undo()
        },
        OutlinedButton {
            objectName: "addRow"
            text: "+ Add row"
            enabled: weekModel.hasProjects
            onClicked: page.addRow()
        },
        FilledButton {
            objectName: "invoiceWeek"
            text: "Invoice this week"
            enabled: weekModel.canInvoice
            onClicked: InvoiceDialogs.showInvoiceEditor({ fromMs: weekModel.invoiceFromMs, toMs: weekModel.invoiceToMs })
        }
    ]

    WeekModel {
        id: weekModel
        state: AppScope.state
    }

    function addRow() {
        if (weekModel.beginAddRow())
            addRowDialog.ask(weekModel.addable)
    }

    function pickWeek() {
        weekPicker.openAt(weekModel.mondayYear, weekModel.mondayMonth, weekModel.mondayDay)
    }

    DatePicker {
        id: weekPicker
        onPicked: (year, month, day) => weekModel.showWeekOf(year, month, day)
    }

    Keys.onPressed: event => event.accepted = weekModel.pageKey(event.key, event.modifiers)
    Component.onCompleted: forceActiveFocus()

    Loader {
        sourceComponent: page.dayWeekSwitch
    }
    Item { width: 1; height: Hw.spacingL }

    Empty {
        objectName: "noProjects"
        visible: !weekModel.hasProjects
        message: "Add a client and a project to start a timesheet."
    }
    Loader {
        objectName: "weekBody"
        active: weekModel.hasProjects
        visible: active
        sourceComponent: page.wideGrid ? wideGridView : narrowView
    }
    Item { width: 1; height: Hw.spacingM }
    Text {
        text: "Type hours as 1:30 or 1.5. Ctrl+Z undoes a change."
        color: Hw.muted
        wrapMode: Text.Wrap
        font: Hw.body
    }

    // Made by the Loader above. These components reach ids outside them; they cannot be bound to
    // this file (pragma ComponentBehavior: Bound): Qt 6.4 refuses to create such a component from
    // a Loader, so the linter's unqualified-access check is off for those lines.
    Component {
        id: wideGridView
        WeekGrid {
            week: weekModel // qmllint disable unqualified
        }
    }
    Component {
        id: narrowView
        Column {
            spacing: Hw.spacingM
            WeekChart {
                width: parent.width
                week: weekModel // qmllint disable unqualified
            }
            WeekCompactGrid {
                width: parent.width
                week: weekModel // qmllint disable unqualified
            }
        }
    }

    AddRowDialog {
        id: addRowDialog
        onChosen: projectId => weekModel.addRow(projectId)
    }
}
