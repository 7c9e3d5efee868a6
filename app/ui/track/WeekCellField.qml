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

    background: Rectangle {
        radius: Hw.radiusSmall
        color: Hw.surface
        border.width: cellState.focused ? 2 : 1
        border.color: Hw.roleColor(cellState.borderRole)
    }
}
