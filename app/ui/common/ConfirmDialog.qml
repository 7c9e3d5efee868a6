import QtQuick

// The yes/no question behind AppScope.confirm: "Cancel" (false) and the confirming button `ok`
// ("Delete" unless given, true). Escape, a click outside or a newer question give false.
HwDialog {
    id: dialog
    objectName: "confirmDialog"

    property string message
    property string okText: "Delete"
    property var resolver: null

    function ask(title, message, ok) {
        finish(false)
        dialog.title = title
        dialog.message = message
        dialog.okText = ok === undefined || ok === null || ok === "" ? "Delete" : ok
        const answer = new Promise(resolve => dialog.resolver = resolve)
        open()
        return answer
    }

    function finish(result) {
        const resolve = resolver
        resolver = null
        if (visible)
            close()
        if (resolve)
            resolve(result)
    }

    // As wide as the longer of title and message (at least Hw.dialogMinWidth), within HwDialog's
    // limits.
    width: Math.min(Math.max(titleMetrics.advanceWidth, messageMetrics.advanceWidth,
                             Hw.dialogMinWidth - 2 * padding) + 2 * padding,
                    Hw.dialogMaxWidth, parent ? parent.width - 2 * Hw.spacingXl : Hw.dialogMaxWidth)
    TextMetrics {
        id: titleMetrics
        font: Hw.headline
        text: dialog.title
    }
    TextMetrics {
        id: messageMetrics
        font: Hw.body
        text: dialog.message
    }

    onClosed: finish(false)
    Component.onCompleted: AppScope.confirmHost = dialog

    Text {
        width: dialog.availableWidth
        text: dialog.message
        color: Hw.muted
        wrapMode: Text.Wrap
        font: Hw.body
    }

    buttons: [
        TextButton {
            objectName: "confirmCancel"
            text: "Cancel"
            onClicked: dialog.finish(false)
        },
        FilledButton {
            objectName: "confirmOk"
            text: dialog.okText
            onClicked: dialog.finish(true)
        }
    ]
}
