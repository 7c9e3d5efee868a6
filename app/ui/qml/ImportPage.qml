import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The import screen as a page pushed over the shell: a plain app bar with the back arrow, and the
// screen as its body. `closed` fires when the page leaves the stack.
Rectangle {
    id: page
    objectName: "importPage"

    signal closed

    color: Hw.bg
    StackView.onRemoved: page.closed()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HwAppBar {
            Layout.fillWidth: true
        }
        ImportScreen {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
