pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// The away question: the time the user was away, and what to do with it. It stays until
// answered (no Escape, no click outside): nothing changes before the answer.
HwDialog {
    id: dialog
    objectName: "awayDialog"

    required property AwayModel model

    visible: dialog.model.asking
    closePolicy: Popup.NoAutoClose
    title: dialog.model.question
    width: Math.min(Hw.awayDialogWidth, parent ? parent.width - 2 * Hw.spacingXl : Hw.awayDialogWidth)

    ColumnLayout {
        width: parent.width
        spacing: Hw.spacingS

        Text {
            Layout.fillWidth: true
            Layout.bottomMargin: Hw.spacingS
            text: "The timer kept running. Keep the time on the card, or take it out."
            color: Hw.muted
            wrapMode: Text.Wrap
            font.family: Hw.sans
            font.pixelSize: Hw.textSize
        }
        FilledButton {
            objectName: "awayKeep"
            Layout.fillWidth: true
            text: "Keep it"
            Accessible.name: text
            onClicked: dialog.model.keep()
        }
        OutlinedButton {
            objectName: "awayContinue"
            Layout.fillWidth: true
            text: "Discard it and keep the timer running"
            Accessible.name: text
            onClicked: dialog.model.discardAndContinue()
        }
        OutlinedButton {
            objectName: "awayStop"
            Layout.fillWidth: true
            text: dialog.model.stopText
            Accessible.name: text
            onClicked: dialog.model.discardAndStop()
        }
    }
}
