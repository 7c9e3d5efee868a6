pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Hourwell

// A row of "Pick up where you left off": the task, its project and time, and a play button that
// asks for the task to be started again (`startRequested`). A divider above all rows but the first.
// From the keyboard the rows are a list: arrows move, Enter starts the task again.
HwListRow {
    id: root

    required property string title
    required property string subtitle
    required property string tooltip
    required property int index

    signal startRequested

    implicitHeight: rowColumn.implicitHeight
    rowGroup: "recent"
    Accessible.name: title + ", " + subtitle
    Accessible.description: tooltip
    onClicked: startRequested()

    Column {
        id: rowColumn
        width: parent.width
        HwDivider {
            visible: root.index > 0
            width: parent.width
        }
        RowLayout {
            width: parent.width
            height: Hw.rowHeight
            spacing: Hw.spacingL
            ColumnLayout {
                Layout.leftMargin: Hw.spacingL
                Layout.fillWidth: true
                spacing: Hw.spacingXxs
                Text {
                    Layout.fillWidth: true
                    text: root.title
                    color: Hw.ink
                    font: Hw.bodyLarge
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: root.subtitle
                    color: Hw.muted
                    font: Hw.body
                    elide: Text.ElideRight
                }
            }
            HwIconButton {
                Layout.rightMargin: Hw.spacingM
                objectName: "restartButton"
                iconName: "play_arrow"
                tonal: true
                tooltip: root.tooltip
                onClicked: root.startRequested()
            }
        }
    }
}
