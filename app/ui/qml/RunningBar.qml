import QtQuick

// Placeholder for the running bar; the time-tracking screens replace this file. The shell puts
// one in the rail (extended, 220 wide) and one under the narrow layout's pages (compact) and
// calls openTrack() when it emits openTrack.
Item {
    property bool extended: false
    signal openTrack
    implicitWidth: 0
    implicitHeight: 0
}
