pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// "+ Add row" of the Week: one option per project not shown yet. ask(candidates) shows it for a
// list of options (roles `optionId` and `label`); `chosen(id)` reports the pick.
HwDialog {
    id: root
    objectName: "addRowDialog"

    property OptionsModel candidates
    signal chosen(var projectId)

    function ask(list) {
        candidates = list
        open()
    }

    title: "Add a row"
    padding: Hw.spacingS
    topPadding: Hw.spacingS

    Column {
        width: root.availableWidth
        Repeater {
            model: root.candidates
            delegate: ItemDelegate {
                id: option
                objectName: "addRowOption"
                required property var optionId
                required property string label
                width: parent.width
                height: Hw.menuItemHeight
                text: option.label
                font: Hw.bodyLarge
                contentItem: Text {
                    leftPadding: Hw.spacingL
                    text: option.text
                    font: option.font
                    color: Hw.ink
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    color: option.hovered ? Hw.tint(Hw.ink, 0.08) : "transparent"
                }
                onClicked: {
                    root.close()
                    root.chosen(option.optionId)
                }
            }
        }
    }
}
