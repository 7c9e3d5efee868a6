import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// Adds a block of time, or changes or deletes a finished entry; an invoiced entry is shown
// read-only. Opened through TrackDialogs.showEntryDialog. Every rule lives in EntryDialogModel.
HwDialog {
    id: dialog
    objectName: "entryDialog"

    // The id of the entry to edit; -1 for a new entry.
    property real entryId: -1
    // Set by showEntryDialog, which makes one dialog per opening.
    property bool destroyOnClose: false
    readonly property alias model: entryModel

    title: entryModel.title
    width: Math.min(Hw.entryDialogWidth + leftPadding + rightPadding,
                    parent ? parent.width - 2 * Hw.spacingXl : Hw.dialogMaxWidth)
    height: parent ? Math.min(implicitHeight, parent.height - 2 * Hw.spacingXl) : implicitHeight

    EntryDialogModel {
        id: entryModel
        state: AppScope.state
        // A 64-bit id: the engine takes a number here, Qt 6.4's linter knows no such type.
        entryId: dialog.entryId // qmllint disable type
    }

    function save() {
        if (entryModel.save())
            dialog.close()
    }

    onClosed: {
        if (destroyOnClose)
            destroy()
    }
    onOpened: {
        if (entryModel.isNew)
            hoursField.field.forceActiveFocus()
    }

    RevealingFlickable {
        id: scroller
        implicitWidth: Hw.entryDialogWidth
        implicitHeight: form.implicitHeight
        width: dialog.availableWidth
        height: dialog.availableHeight
        contentWidth: width
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            width: scroller.width
            spacing: 0

            Text {
                objectName: "invoicedNote"
                Layout.fillWidth: true
                Layout.bottomMargin: Hw.spacingM
                visible: entryModel.readOnly
                text: entryModel.note
                color: Hw.muted
                wrapMode: Text.Wrap
                font: Hw.body
            }
            ProjectDropdown {
                objectName: "entryProject"
                Layout.fillWidth: true
                Layout.topMargin: Hw.spacingS  // room for the floating label
                enabled: !entryModel.readOnly
                projects: entryModel.projects
                selectedIndex: entryModel.projectIndex
                onChosen: id => entryModel.chooseProject(id)
            }
            HwTextField {
                objectName: "entryTask"
                Layout.fillWidth: true
                Layout.topMargin: Hw.spacingM
                label: "Task"
                enabled: !entryModel.readOnly
                text: entryModel.task
                onTextEdited: entryModel.task = text
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Hw.spacingM
                spacing: Hw.spacingS
                OutlinedButton {
                    objectName: "entryDate"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    enabled: !entryModel.readOnly
                    text: entryModel.dateText
                    onClicked: datePicker.openAt(entryModel.startYear, entryModel.startMonth, entryModel.startDay)
                }
                OutlinedButton {
                    objectName: "entryTime"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    enabled: !entryModel.readOnly
                    text: entryModel.timeText
                    onClicked: timePicker.openAt(entryModel.startHour, entryModel.startMinute)
                }
            }
            HwTextField {
                id: hoursField
                objectName: "entryHours"
                Layout.fillWidth: true
                Layout.topMargin: Hw.spacingM
                label: "Hours"
                placeholderText: field.activeFocus ? "1:30 or 1.5" : ""
                enabled: !entryModel.readOnly
                text: entryModel.hours
                field.inputMethodHints: Qt.ImhPreferNumbers
                onTextEdited: entryModel.hours = text
            }
            Text {
                objectName: "entryError"
                Layout.fillWidth: true
                Layout.topMargin: Hw.spacingS
                visible: entryModel.error !== ""
                text: entryModel.error
                color: Hw.error
                wrapMode: Text.Wrap
                font: Hw.detail
            }
        }
    }

    buttons: [
        TextButton {
            objectName: "entryDelete"
            visible: entryModel.showDelete
            text: "Delete"
            onClicked: {
                entryModel.remove()
                dialog.close()
            }
        },
        TextButton {
            objectName: "entryDismiss"
            text: entryModel.dismissLabel
            onClicked: dialog.close()
        },
        FilledButton {
            objectName: "entrySave"
            visible: entryModel.showSave
            text: "Save"
            onClicked: dialog.save()
        }
    ]

    DatePicker {
        id: datePicker
        onPicked: (year, month, day) => entryModel.chooseDate(year, month, day)
    }
    TimePicker {
        id: timePicker
        onPicked: (hour, minute) => entryModel.chooseTime(hour, minute)
    }
}
