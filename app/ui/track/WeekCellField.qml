import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// One editable cell of the timesheet: the hours of a project on a day. Enter and losing the
// focus commit it; WeekCell holds its text, its error flag and its commit rule.
TextField {
    id: field

    property WeekModel week
    property real projectId
    property int dayIndex
    property int minutes
    property bool today
    property bool compact
    // Minutes of the cell that are billed or running; marked with a lock, the floor of the cell.
    property int lockedMinutes
    property string accessibleLabel
    readonly property alias cell: cellState

    WeekCell {
        id: cellState
        week: field.week
        // A 64-bit id: the engine takes a number here, Qt 6.4's linter knows no such type.
        projectId: field.projectId // qmllint disable type
        dayIndex: field.dayIndex
        minutes: field.minutes
        today: field.today
        lockedMinutes: field.lockedMinutes
    }

    text: cellState.text
    onTextEdited: cellState.text = text
    onActiveFocusChanged: cellState.focused = activeFocus
    // The page's undo, not the field's own: Ctrl+Z (Command+Z) undoes the last committed change.
    // The cells are a grid for the keyboard: Up and Down go to the same day of the row above or
    // below, Left and Right to the neighbouring cell once the caret is at the text's edge; Enter
    // commits and goes down (unless the value cannot be read); Escape brings back the stored value.
    Keys.onPressed: event => {
        if (field.week !== null && field.week.undoKey(event.key, event.modifiers)) {
            event.accepted = true
        } else if (event.key === Qt.Key_Escape) {
            const typed = field.text
            cellState.revert()
            event.accepted = cellState.text !== typed
        } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            event.accepted = field.moveTo(event.key === Qt.Key_Down, true)
        } else if (event.key === Qt.Key_Left && field.cursorPosition === 0 && field.selectedText === ""
                   || event.key === Qt.Key_Right && field.cursorPosition === field.length && field.selectedText === "") {
            event.accepted = field.moveTo(event.key === Qt.Key_Right, false)
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            // A value that cannot be read keeps the focus where it is, with its error showing.
            cellState.commit()
            if (!cellState.error)
                field.moveTo(true, true)
            event.accepted = true
        }
    }
    // Focuses the next cell in Tab order (`forward`), or the next one of the same day
    // (`sameDay`); false when there is none.
    function moveTo(forward, sameDay) {
        let item = field.nextItemInFocusChain(forward)
        for (let i = 0; item && item !== field && i < 1000; ++i) {
            const other = item as WeekCellField
            if (other && (!sameDay || other.dayIndex === field.dayIndex)) {
                other.forceActiveFocus(Qt.TabFocusReason)
                other.selectAll()
                return true
            }
            item = item.nextItemInFocusChain(forward)
        }
        return false
    }

    implicitWidth: Hw.weekCellWidth
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    leftPadding: Hw.spacingXs
    rightPadding: Hw.spacingXs
    topPadding: compact ? Hw.cellPadYCompact : Hw.spacingM
    bottomPadding: compact ? Hw.cellPadYCompact : Hw.spacingM
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    selectByMouse: true
    color: Hw.ink
    selectionColor: Hw.tint(Hw.accent, 0.4)
    selectedTextColor: Hw.ink
    // The whole value always shows: where the cell is too narrow for it at the usual size (the
    // compact grid of the narrowest windows), the figures get smaller.
    readonly property int baseSize: compact ? Hw.detailSize : Hw.leadSize
    TextMetrics {
        id: measure
        font.family: Hw.mono
        font.pixelSize: field.baseSize
        text: field.text
    }
    font.family: Hw.mono
    font.pixelSize: {
        const room = field.width - field.leftPadding - field.rightPadding - 2
        if (measure.advanceWidth <= room || room <= 0)
            return field.baseSize
        return Math.max(Hw.cellMinSize, Math.floor(field.baseSize * room / measure.advanceWidth))
    }
    Accessible.name: accessibleLabel
    Accessible.description: cellState.reason !== "" ? cellState.reason : cellState.lockedNote

    // A locked cell says why on hover.
    ToolTip.visible: cellState.lockedNote !== "" && cellState.reason === "" && hover.hovered
    ToolTip.text: cellState.lockedNote
    ToolTip.delay: 500
    HoverHandler { id: hover }
    // Why a value was not stored, beside the cell while it has the focus (the same words as the
    // toast for a locked cell), and on hover of a cell left with text it could not read. The
    // cell's own bubble, made only while there is a reason: the shared tooltip can be taken over
    // by a neighbour's closing and would then stay hidden.
    Loader {
        active: cellState.reason !== ""
        sourceComponent: ToolTip {
            objectName: "cellReason"
            parent: field // qmllint disable unqualified
            // Under the cell: the day's header and the row's name stay readable.
            y: field.height + Hw.spacingXs // qmllint disable unqualified
            visible: field.activeFocus || hover.hovered // qmllint disable unqualified
            text: cellState.reason // qmllint disable unqualified
            delay: 0
            closePolicy: Popup.NoAutoClose
        }
    }

    // Not by colour alone: a cell whose value was refused carries a "!" mark.
    Rectangle {
        objectName: "errorMark"
        visible: cellState.error
        width: field.compact ? 11 : 14
        height: width
        radius: width / 2
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 2
        color: Hw.error
        Accessible.ignored: true
        Text {
            anchors.centerIn: parent
            text: "!"
            color: Hw.dark ? "#690005" : "#FFFFFF"
            font.pixelSize: parent.width - 3
            font.weight: Font.Bold
        }
    }
    // A cell holding invoiced (or running) time says so before the user types below it.
    HwIcon {
        objectName: "lockMark"
        visible: cellState.lockedNote !== "" && !cellState.error
        name: "lock"
        size: field.compact ? 9 : 11
        color: Hw.muted
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 3
        Accessible.ignored: true
    }

    background: Rectangle {
        radius: Hw.radiusSmall
        color: Hw.surface
        border.width: cellState.focused || cellState.error ? 2 : 1
        border.color: Hw.roleColor(cellState.borderRole)
    }
}
