import QtQuick
import QtQuick.Controls.Basic

// The keyboard side of a row of a list (today's entries, recent tasks, client cards, a client's
// projects and invoices, invoice rows): one Tab stop per row with the focus ring drawn inside it;
// Up and Down (and Left and Right when `grid`) move to the neighbouring row of the same
// `rowGroup`, Enter opens it as a click does, Delete asks `deleteRequested` when `deletable`.
// A click does not take the focus, so mouse use is as before.
AbstractButton {
    id: row

    property string rowGroup
    property bool grid: false
    property bool deletable: false
    property real ringRadius: 0
    signal deleteRequested

    padding: 0
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button

    // The next row of this group in Tab order, forward or back, or null.
    function neighbour(forward) {
        let item = row.nextItemInFocusChain(forward)
        for (let i = 0; item && item !== row && i < 500; ++i) {
            const other = item as HwListRow
            if (other && other.rowGroup === row.rowGroup)
                return other
            item = item.nextItemInFocusChain(forward)
        }
        return null
    }
    function step(forward) {
        const next = neighbour(forward)
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason)
        return next !== null
    }
    Keys.onUpPressed: event => event.accepted = step(false)
    Keys.onDownPressed: event => event.accepted = step(true)
    Keys.onLeftPressed: event => event.accepted = row.grid && step(false)
    Keys.onRightPressed: event => event.accepted = row.grid && step(true)
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()
    Keys.onDeletePressed: event => {
        event.accepted = row.deletable
        if (row.deletable)
            row.deleteRequested()
    }

    FocusRing {
        shown: row.visualFocus
        inset: true
        cornerRadius: row.ringRadius
    }
}
