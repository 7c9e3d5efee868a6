import QtQuick
import QtQuick.Controls.Basic

// The import screen as a page pushed over the shell (it brings its own app bar). `closed` fires
// when the page leaves the stack.
ImportScreen {
    id: page

    signal closed

    StackView.onRemoved: page.closed()
}
