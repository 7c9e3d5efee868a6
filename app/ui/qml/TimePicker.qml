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
        hours.currentIndex = hour
        minutes.currentIndex = minute
        open()
    }

    title: "Select time"

    component Wheel: Tumbler {
        implicitWidth: 88
        implicitHeight: 200
        visibleItemCount: 5
        delegate: wheelDigit
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: (parent.height - height) / 2
            width: parent.width
            height: parent.height / parent.visibleItemCount
            radius: 6
            z: -1
            color: Hw.tint(Hw.accent, 0.12)
        }
    }
    Component {
        id: wheelDigit
        Text {
            required property int modelData
            required property int index
            readonly property bool current: index === Tumbler.tumbler.currentIndex
            text: modelData < 10 ? "0" + modelData : modelData
            color: current ? Hw.accent : Hw.ink
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (Tumbler.tumbler.visibleItemCount / 2) * 0.7
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Hw.mono
            font.pixelSize: current ? 32 : 24
        }
    }

    RowLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Wheel {
            id: hours
            objectName: "timePickerHour"
            model: 24
            Accessible.name: "Hour"
        }
        Text {
            text: ":"
            color: Hw.ink
            font.family: Hw.mono
            font.pixelSize: 32
        }
        Wheel {
            id: minutes
            objectName: "timePickerMinute"
            model: 60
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
