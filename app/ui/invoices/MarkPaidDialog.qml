pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// "When did £150.00 arrive?": today, yesterday (when the invoice was issued before today) or
// another day from the issue date to today. Dismissing it changes nothing; cancelling the date
// picker leaves the question open. Opened by InvoiceDialogs.showMarkPaid; destroys itself on close.
HwDialog {
    id: question
    objectName: "markPaidDialog"

    property double invoiceId: -1
    readonly property alias model: paid

    title: paid.questionTitle
    width: Math.min(Hw.markPaidDialogWidth, parent ? parent.width - 2 * Hw.spacingXl : Hw.markPaidDialogWidth)
    padding: 0
    topPadding: Hw.spacingS
    bottomPadding: 0

    InvoiceActionsModel {
        id: paid
        state: AppScope.state
        invoiceId: question.invoiceId // qmllint disable type
    }

    onClosed: question.destroy()

    Column {
        width: question.availableWidth

        InvoiceActionRow {
            objectName: "paidToday"
            width: parent.width
            title: paid.todayText
            onClicked: if (paid.markPaidToday()) question.close()
        }
        InvoiceActionRow {
            objectName: "paidYesterday"
            width: parent.width
            visible: paid.yesterdayOffered
            title: paid.yesterdayText
            onClicked: if (paid.markPaidYesterday()) question.close()
        }
        InvoiceActionRow {
            objectName: "paidAnotherDay"
            width: parent.width
            title: "Another day…"
            onClicked: {
                picker.limit(paid.firstPaidDay, paid.lastPaidDay)
                const today = paid.lastPaidDay.split("-")
                picker.openAt(Number(today[0]), Number(today[1]), Number(today[2]))
            }
        }
    }

    DatePicker {
        id: picker
        title: "Paid on"
        onPicked: (year, month, day) => {
            if (question.visible && paid.markPaidOn(year, month, day))
                question.close()
        }
    }
}
