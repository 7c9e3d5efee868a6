pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// Adds a project to a client or edits one. Opened through ClientDialogs.showProjectDialog; every
// rule lives in ProjectDialogModel.
HwDialog {
    id: dialog
    objectName: "projectDialog"

    property real clientId: -1
    property real projectId: -1
    readonly property alias model: projectModel

    title: projectModel.title
    width: Math.min(Hw.projectDialogWidth + leftPadding + rightPadding,
                    parent ? parent.width - 2 * Hw.spacingXl : Hw.dialogMaxWidth)

    ProjectDialogModel {
        id: projectModel
        state: AppScope.state
        Component.onCompleted: open(dialog.clientId, dialog.projectId)
    }

    function save() {
        if (projectModel.save())
            dialog.close()
    }

    onClosed: destroy()
    onOpened: nameField.field.forceActiveFocus()

    ColumnLayout {
        implicitWidth: Hw.projectDialogWidth
        width: dialog.availableWidth
        spacing: Hw.spacingM

        HwTextField {
            id: nameField
            objectName: "projectName"
            Layout.fillWidth: true
            Layout.topMargin: Hw.spacingS
            label: "Project name"
            field.Accessible.name: label
            text: projectModel.name
            error: projectModel.nameError
            onTextEdited: projectModel.name = text
        }
        HwTextField {
            objectName: "projectRate"
            Layout.fillWidth: true
            label: projectModel.rateLabel
            field.Accessible.name: label
            mono: true
            enabled: projectModel.billable
            text: projectModel.rate
            error: projectModel.rateError
            hint: projectModel.rateUnderstood
            field.inputMethodHints: Qt.ImhFormattedNumbersOnly
            onTextEdited: projectModel.rate = text
        }
        Switch {
            id: billable
            objectName: "projectBillable"
            Layout.fillWidth: true
            text: "Billable"
            Accessible.name: text
            FocusRing {
                shown: billable.visualFocus
                anchors.fill: billable.indicator
                cornerRadius: height / 2
            }
            checked: projectModel.billable
            onToggled: projectModel.billable = checked
            font.family: Hw.sans
            font.pixelSize: Hw.bodyLargeSize
            contentItem: Text {
                leftPadding: billable.indicator.width + Hw.spacingM
                text: billable.text
                color: Hw.ink
                font: billable.font
                verticalAlignment: Text.AlignVCenter
            }
            indicator: Rectangle {
                x: billable.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 44
                implicitHeight: 24
                radius: height / 2
                color: billable.checked ? Hw.accent : Hw.tint(Hw.ink, 0.12)
                Rectangle {
                    x: billable.checked ? parent.width - width - 3 : 3
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    radius: width / 2
                    color: billable.checked ? Hw.onAccent : Hw.surface
                    Behavior on x {
                        NumberAnimation { duration: 120 }
                    }
                }
            }
        }
    }

    buttons: [
        TextButton {
            objectName: "projectArchive"
            visible: !projectModel.isNew
            text: projectModel.archiveText
            tone: Hw.muted
            Accessible.name: text
            onClicked: {
                if (projectModel.toggleArchived())
                    dialog.close()
            }
        },
        TextButton {
            text: "Cancel"
            Accessible.name: text
            onClicked: dialog.close()
        },
        FilledButton {
            objectName: "projectSave"
            text: "Save"
            Accessible.name: text
            onClicked: dialog.save()
        }
    ]
}
