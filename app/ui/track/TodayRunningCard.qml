pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Hourwell

// The punch clock while a timer runs: the task, its project and rate, the clock and "Punch out".
// At least Hw.cardWideMin wide in one row; narrower, one under the other with the clock scaled
// to fit.
Item {
    id: root

    required property TodayModel model
    readonly property bool wide: width >= Hw.cardWideMin
    // Punched out from the keyboard: the screen moves the focus on to the idle card.
    signal punchedOut(bool byKey)

    // The keyboard focus on "Punch out" (after punching in from the keyboard).
    function takeFocus() {
        (root.wide ? wideOut : narrowOut).forceActiveFocus(Qt.TabFocusReason)
    }

    implicitHeight: wide ? wideRow.implicitHeight : narrowColumn.implicitHeight

    // The caption column: task, then project and rate.
    component Caption: ColumnLayout {
        id: caption
        required property TodayModel model
        spacing: Hw.spacingXs
        Text {
            Layout.fillWidth: true
            text: caption.model.runningTask
            color: Hw.ink
            font: Hw.heading
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: caption.model.runningCaption
            color: Hw.muted
            font: Hw.body
            wrapMode: Text.Wrap
        }
    }
    component Clock: MonoText {
        id: clock
        required property TodayModel model
        objectName: "runningClock"
        // Only the form on screen follows the seconds: a hidden text would be laid out anew
        // every second for nothing.
        text: clock.visible ? clock.model.clock : ""
        font.pixelSize: Hw.displaySize
        font.weight: Font.Medium
        Accessible.role: Accessible.StaticText
        Accessible.name: "Timer running"
    }
    component PunchOut: FilledButton {
        id: punchOut
        required property TodayModel model
        text: "Punch out"
        implicitWidth: Math.max(Hw.punchOutMinWidth, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Hw.largeButtonHeight
        onClicked: {
            const byKey = punchOut.visualFocus
            punchOut.model.punchOut()
            root.punchedOut(byKey)
        }
    }

    RowLayout {
        id: wideRow
        visible: root.wide
        width: parent.width
        spacing: 0
        Caption {
            Layout.fillWidth: true
            model: root.model
        }
        Clock {
            model: root.model
        }
        PunchOut {
            id: wideOut
            objectName: "punchOut"
            Layout.leftMargin: Hw.clockGap
            model: root.model
        }
    }
    ColumnLayout {
        id: narrowColumn
        visible: !root.wide
        width: parent.width
        spacing: 0
        Caption {
            Layout.fillWidth: true
            model: root.model
        }
        Item {
            Layout.topMargin: Hw.spacingM
            Layout.fillWidth: true
            implicitHeight: narrowClock.implicitHeight * narrowClock.scale
            Clock {
                id: narrowClock
                model: root.model
                // Scaled down to fit, never up.
                scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                anchors.centerIn: parent
            }
        }
        PunchOut {
            id: narrowOut
            objectName: "punchOutNarrow"
            Layout.topMargin: Hw.spacingM
            Layout.fillWidth: true
            model: root.model
        }
    }
}
