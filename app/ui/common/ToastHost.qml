import QtQuick
import Hourwell

// Where toasts float: over the page, above its bottom edge. It shows every notice of
// AppState::toast. One at a time: a new toast replaces the one showing at once. A toast with Undo
// stays until dismissed or replaced, and its Undo runs AppState::undo (the action pushed just
// before it); one without goes after `timeoutMs`. A toast with an action of its own
// (AppState::toastWithAction, "Show folder") shows that button instead of Undo and stays too.
// Which toasts go and when is AppState's rule (toastTimesOut, toastMs).
Item {
    id: host
    objectName: "toastHost"

    property int timeoutMs: AppScope.state ? AppScope.state.toastMs : 0
    readonly property bool showing: toast.visible
    readonly property string message: toast.text
    readonly property bool hasUndo: toast.offerUndo
    readonly property string actionText: toast.actionText
    readonly property bool timing: timer.running

    function show(message, offerUndo, actionText) {
        timer.stop()
        toast.text = message
        toast.offerUndo = offerUndo === true
        toast.actionText = actionText || ""
        toast.visible = true
        if (AppScope.state && AppScope.state.toastTimesOut(toast.offerUndo, toast.actionText))
            timer.restart()
    }

    function hide() {
        timer.stop()
        toast.visible = false
        toast.offerUndo = false
        toast.actionText = ""
    }

    Connections {
        target: AppScope.state
        function onToastRequested(text: string, offerUndo: bool) {
            host.show(text, offerUndo)
        }
        function onActionToastRequested(text: string, actionText: string) {
            host.show(text, false, actionText)
        }
    }

    Timer {
        id: timer
        interval: host.timeoutMs
        onTriggered: host.hide()
    }

    Rectangle {
        id: toast
        objectName: "toast"

        property string text
        property bool offerUndo: false
        property string actionText

        visible: false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Hw.toastMarginX
        anchors.rightMargin: Hw.toastMarginX
        anchors.bottomMargin: Hw.toastMarginBottom
        height: Math.max(Hw.toastHeight, messageText.implicitHeight + 2 * Hw.toastPadY)
        radius: Hw.radiusSmall
        color: Hw.toastBg
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text

        // Swallow clicks so they do not reach the page under the toast.
        MouseArea {
            anchors.fill: parent
        }
        Text {
            id: messageText
            anchors.left: parent.left
            anchors.leftMargin: Hw.spacingL
            anchors.right: actions.left
            anchors.rightMargin: Hw.spacingS
            anchors.verticalCenter: parent.verticalCenter
            text: toast.text
            color: Hw.toastInk
            wrapMode: Text.Wrap
            font: Hw.body
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: Hw.spacingS
            anchors.verticalCenter: parent.verticalCenter
            spacing: Hw.spacingXs
            TextButton {
                objectName: "toastUndo"
                visible: toast.offerUndo
                text: "Undo"
                tone: Hw.toastAction
                onClicked: {
                    host.hide()
                    AppScope.state.undo()
                }
            }
            TextButton {
                objectName: "toastAction"
                visible: toast.actionText !== ""
                text: toast.actionText
                tone: Hw.toastAction
                onClicked: {
                    host.hide()
                    AppScope.state.runToastAction()
                }
            }
            TextButton {
                objectName: "toastClose"
                visible: toast.offerUndo || toast.actionText !== ""
                implicitWidth: Hw.controlHeight
                leftPadding: Hw.spacingS
                rightPadding: Hw.spacingS
                iconName: "close"
                tone: Hw.toastInk
                Accessible.name: "Dismiss"
                onClicked: host.hide()
            }
        }
    }
}
