pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// A segmented control ("Day" | "Week"): outlined segments in a stadium, aligned to the left of
// whatever width it is given, the current one filled with a light accent tint, no check mark.
// `activated(index)` reports a choice; the owner sets `current`. From the keyboard the control is
// one Tab stop whose arrows choose the neighbouring segment.
Control {
    id: control

    property var labels: []
    property int current: 0
    signal activated(int index)

    // Opaque, so the overlapping halves of a segment's fill do not show through each other.
    readonly property color selectedFill: Qt.tint(Hw.bg, Hw.tint(Hw.accent, 0.18))

    implicitWidth: frame.width
    implicitHeight: Hw.controlHeight
    padding: 0
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.PageTabList
    Accessible.name: labels.join(" or ")

    function step(by) {
        const next = Math.max(0, Math.min(labels.length - 1, current + by))
        if (next !== current)
            activated(next)
    }
    Keys.onLeftPressed: step(-1)
    Keys.onRightPressed: step(1)
    Keys.onUpPressed: step(-1)
    Keys.onDownPressed: step(1)

    FocusRing {
        shown: control.visualFocus
        cornerRadius: height / 2
        anchors.fill: frame
    }

    Rectangle {
        id: frame
        width: row.implicitWidth
        height: parent.height
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Hw.line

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
                    readonly property bool first: index === 0
                    readonly property bool last: index === control.labels.length - 1
                    width: Math.max(Hw.buttonMinWidth, text.implicitWidth + 2 * Hw.spacingXl)
                    height: row.height
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData
                    Accessible.checked: selected

                    // The fill: rounded at the control's outer ends, square between segments.
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: segment.first || segment.last ? height / 2 : 0
                        color: segment.selected ? control.selectedFill
                                                : (mouse.containsMouse ? Hw.tint(Hw.ink, 0.06) : "transparent")
                        Rectangle {
                            visible: segment.selected && control.labels.length > 1 && (segment.first || segment.last)
                            x: segment.first ? parent.width / 2 : 0
                            width: parent.width / 2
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
                        font: Hw.label
                    }
                    MouseArea {
                        id: mouse
                        objectName: "segment" + segment.index
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: control.activated(segment.index)
                    }
                }
            }
        }
    }
}
