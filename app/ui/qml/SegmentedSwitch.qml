import QtQuick

// A segmented control ("Day" | "Week"): outlined segments in a stadium, the current one filled
// with a light accent tint, no check mark. `activated(index)` reports a choice; the owner sets
// `current`.
Rectangle {
    id: control

    property var labels: []
    property int current: 0
    signal activated(int index)

    implicitWidth: row.implicitWidth
    implicitHeight: 40
    width: implicitWidth
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Hw.line
    clip: true

    Row {
        id: row
        height: parent.height
        Repeater {
            model: control.labels
            delegate: Item {
                id: segment
                required property int index
                required property string modelData
                readonly property bool selected: control.current === index
                width: Math.max(64, text.implicitWidth + 24 * 2)
                height: row.height
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData
                Accessible.checked: selected

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: control.radius
                    // Square inner corners: cover the rounding towards the other segments.
                    color: segment.selected ? Hw.tint(Hw.accent, 0.18)
                                            : (mouse.containsMouse ? Hw.tint(Hw.ink, 0.06) : "transparent")
                    Rectangle {
                        readonly property bool end: segment.index === 0
                                                    || segment.index === control.labels.length - 1
                        visible: segment.selected && control.labels.length > 1
                        x: segment.index === 0 ? parent.width / 2 : 0
                        width: end ? parent.width / 2 : parent.width
                        height: parent.height
                        color: parent.color
                    }
                }
                Rectangle {
                    visible: segment.index > 0
                    width: 1
                    height: parent.height
                    color: Hw.line
                }
                Text {
                    id: text
                    anchors.centerIn: parent
                    text: segment.modelData
                    color: Hw.ink
                    font.family: Hw.sans
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: control.activated(segment.index)
                }
            }
        }
    }
}
