import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// The destinations of the rail or the bottom bar as one Tab stop: the arrows move a cursor
// through them (Up/Down on the rail, Left/Right on the bar), Space or Enter selects the one under
// it. Focus arriving puts the cursor on the selected destination; the delegates draw the ring on
// the one under the cursor while `visualFocus` holds.
Control {
    id: group

    required property ShellModel model
    property bool horizontal: false
    property int cursor: 0

    padding: 0
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Destinations"

    onActiveFocusChanged: if (activeFocus) cursor = model.index
    function move(by) {
        cursor = Math.max(0, Math.min(model.labels.length - 1, cursor + by))
    }
    Keys.onUpPressed: event => { event.accepted = !horizontal; if (!horizontal) move(-1) }
    Keys.onDownPressed: event => { event.accepted = !horizontal; if (!horizontal) move(1) }
    Keys.onLeftPressed: event => { event.accepted = horizontal; if (horizontal) move(-1) }
    Keys.onRightPressed: event => { event.accepted = horizontal; if (horizontal) move(1) }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home)
            cursor = 0
        else if (event.key === Qt.Key_End)
            cursor = model.labels.length - 1
        else
            return
        event.accepted = true
    }
    Keys.onSpacePressed: model.select(cursor)
    Keys.onReturnPressed: model.select(cursor)
    Keys.onEnterPressed: model.select(cursor)
}
