pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// A time picker of our theme: hour (0-23) and minute (0-59) wheels. openAt(hour, minute) shows
// it; `picked` reports the choice when the user presses OK. Cancel, Escape or a click outside
// change nothing.
HwDialog {
    id: picker
    objectName: "timePicker"

    signal picked(int hour, int minute)

    function openAt(hour, minute) {
        hours.placeAt(hour)
        minutes.placeAt(minute)
        open()
        hours.forceActiveFocus()
    }

    title: "Select time"
    width: Math.min(Hw.pickerWidth, parent ? parent.width - 2 * Hw.spacingXl : Hw.pickerWidth)

    // A wheel answers dragging, a click on a number, the mouse wheel and the Up/Down keys (Tab
    // moves between the two wheels).
    component Wheel: Tumbler {
        id: wheel
        implicitWidth: Hw.wheelWidth
        implicitHeight: Hw.wheelHeight
        visibleItemCount: 5
        focusPolicy: Qt.StrongFocus
        activeFocusOnTab: true
        // The height of one number on the wheel.
        readonly property real rowHeight: wheel.availableHeight / wheel.visibleItemCount

        // Shows `index` at once rather than spinning the wheel to it.
        function placeAt(index) {
            wheel.currentIndex = index
            const view = wheel.contentItem as PathView
            view.positionViewAtIndex(index, PathView.Center)
        }
        // One step up (-1) or down (+1), round the wheel.
        function step(by) {
            wheel.currentIndex = (wheel.currentIndex + by + wheel.count) % wheel.count
        }
        Keys.onUpPressed: wheel.step(-1)
        Keys.onDownPressed: wheel.step(1)
        FocusRing {
            shown: wheel.visualFocus
        }
        // A PathView of our own, so openAt() can place it without spinning.
        contentItem: PathView {
            model: wheel.model
            delegate: wheel.delegate
            clip: true
            pathItemCount: wheel.visibleItemCount + 1
            preferredHighlightBegin: 0.5
            preferredHighlightEnd: 0.5
            dragMargin: width / 2
            // On the view itself: it gets the wheel before the Tumbler around it.
            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: event => {
                    if (event.angleDelta.y !== 0)
                        wheel.step(event.angleDelta.y > 0 ? -1 : 1)
                }
            }
            path: Path {
                startX: wheel.availableWidth / 2
                startY: -wheel.rowHeight / 2
                PathLine {
                    x: wheel.availableWidth / 2
                    y: (wheel.visibleItemCount + 1) * wheel.rowHeight - wheel.rowHeight / 2
                }
            }
        }
        // (An explicit Component: Qt 6.4 does not wrap a delegate of an inline component itself.)
        delegate: Component {
            Text {
                id: digit
                required property string modelData
                required property int index
                readonly property bool current: index === Tumbler.tumbler.currentIndex
                text: digit.modelData
                color: current ? Hw.accent : Hw.ink
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (Tumbler.tumbler.visibleItemCount / 2) * 0.7
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Hw.mono
                font.pixelSize: current ? Hw.wheelSize : Hw.headlineSize
                TapHandler {
                    onTapped: {
                        digit.Tumbler.tumbler.currentIndex = digit.index
                        digit.Tumbler.tumbler.forceActiveFocus()
                    }
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: (parent.height - height) / 2
            width: parent.width
            height: parent.height / parent.visibleItemCount
            radius: Hw.radius
            z: -1
            color: Hw.tint(Hw.accent, 0.12)
        }
    }

    RowLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Hw.spacingS
        Wheel {
            id: hours
            objectName: "timePickerHour"
            model: TimeWheel.labels(24)
            Accessible.name: "Hour"
        }
        Text {
            text: ":"
            color: Hw.ink
            font: Hw.withSize(Hw.monoBody, Hw.wheelSize)
        }
        Wheel {
            id: minutes
            objectName: "timePickerMinute"
            model: TimeWheel.labels(60)
            Accessible.name: "Minute"
        }
    }

    buttons: [
        TextButton {
            objectName: "timePickerCancel"
            text: "Cancel"
            onClicked: picker.close()
        },
        TextButton {
            objectName: "timePickerOk"
            text: "OK"
            onClicked: {
                picker.close()
                picker.picked(hours.currentIndex, minutes.currentIndex)
            }
        }
    ]
}
