import QtQuick
import QtQuick.Controls.Basic

// A TextArea in which Tab and Shift+Tab move the focus on, as in every other field, instead of
// typing a tab character (Ctrl+Tab still types one). Every multi-line field is one of these.
TextArea {
    id: area

    Keys.onTabPressed: event => {
        if (event.modifiers & Qt.ControlModifier) {
            area.insert(area.cursorPosition, "\t")
            return
        }
        area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onBacktabPressed: area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
}
