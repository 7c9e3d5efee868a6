import QtQuick

// A Flickable that scrolls the control taking the keyboard focus into view, so Tab never lands on
// something out of sight.
//     RevealingFlickable { contentHeight: form.implicitHeight; ColumnLayout { id: form … } }
Flickable {
    id: flick

    readonly property Item focusItem: Window.activeFocusItem
    onFocusItemChanged: reveal(focusItem)
    function reveal(item) {
        let up = item
        while (up && up !== flick.contentItem)
            up = up.parent
        if (!up || !item)
            return
        const top = item.mapToItem(flick.contentItem, 0, 0).y - Hw.spacingL
        const bottom = top + item.height + 2 * Hw.spacingL
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top)
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(Math.max(0, flick.contentHeight - flick.height), bottom - flick.height)
    }
}
