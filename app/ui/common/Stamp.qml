import QtQuick

// A punch-clock time stamp in an entry row. `time` is the text to show, as the view-model gives
// it ("09:05", "--:--", "running"). Start stamps are accent, end stamps ink; the end stamp of a
// running entry has no box.
Item {
    id: stamp

    property string time
    property bool end: false
    property bool running: false

    readonly property color tone: running || !end ? Hw.accent : Hw.ink

    implicitWidth: running ? label.implicitWidth : label.implicitWidth + 2 * Hw.tagPadX
    implicitHeight: running ? label.implicitHeight : label.implicitHeight + 2 * Hw.tagPadY

    Rectangle {
        objectName: "stampBox"
        anchors.fill: parent
        visible: !stamp.running
        color: "transparent"
        radius: Hw.radiusSmall
        border.width: 1.5
        border.color: stamp.tone
    }
    MonoText {
        id: label
        anchors.centerIn: parent
        text: stamp.time
        color: stamp.tone
        font.pixelSize: Hw.detailSize
    }
}
