pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Hourwell

// A row of today's card: start and end stamps, the task and its project, a lock when the time is
// invoiced, and the duration. A finished entry's row asks to be opened (`openRequested`); the
// running one is tinted and cannot be opened. A divider above all rows but the first.
// From the keyboard the finished rows are a list: arrows move, Enter opens, Delete deletes.
HwListRow {
    id: root

    required property string start
    required property string end
    required property bool running
    required property string task
    required property string label
    required property bool invoiced
    required property string duration
    required property string openLabel
    required property string spoken
    required property int index

    signal openRequested

    implicitHeight: rowColumn.implicitHeight
    objectName: "entryRow"
    rowGroup: "entries"
    focusPolicy: running ? Qt.NoFocus : Qt.TabFocus
    // Delete removes a finished entry as the dialog's "Delete" does (invoiced time stays).
    deletable: !running && !invoiced
    Accessible.role: running ? Accessible.StaticText : Accessible.Button
    Accessible.name: spoken
    Accessible.description: running ? "" : openLabel
    onClicked: if (!running) openRequested()

    Column {
        id: rowColumn
        width: parent.width
        HwDivider {
            visible: root.index > 0
            width: parent.width
        }
        Rectangle {
            width: parent.width
            height: Hw.rowHeight
            color: root.running ? Hw.tint(Hw.accent, 0.06) : rowMouse.containsMouse ? Hw.tint(Hw.ink, 0.04) : "transparent"

            MouseArea {
                id: rowMouse
                anchors.fill: parent
                enabled: !root.running
                hoverEnabled: true
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                Accessible.name: root.openLabel
                Accessible.ignored: true
                onClicked: root.openRequested()
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Hw.spacingL
                anchors.rightMargin: Hw.spacingL
                spacing: 0
                Stamp {
                    time: root.start
                }
                Stamp {
                    Layout.leftMargin: Hw.spacingS
                    time: root.end
                    end: true
                    running: root.running
                }
                ColumnLayout {
                    Layout.leftMargin: Hw.spacingL
                    Layout.fillWidth: true
                    spacing: Hw.spacingXxs
                    Text {
                        Layout.fillWidth: true
                        text: root.task
                        color: Hw.ink
                        font: Hw.lead
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.label
                        color: Hw.muted
                        font: Hw.detail
                        elide: Text.ElideRight
                    }
                }
                HwIcon {
                    Layout.leftMargin: Hw.spacingS
                    visible: root.invoiced
                    name: "lock"
                    size: 16
                    color: Hw.muted
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Invoiced"
                }
                MonoText {
                    Layout.leftMargin: Hw.spacingS
                    text: root.duration
                    font.pixelSize: Hw.leadSize
                }
            }
        }
    }
}
