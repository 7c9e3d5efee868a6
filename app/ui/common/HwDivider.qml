import QtQuick

// A horizontal divider in line, 1 pixel thick. For a vertical one set `vertical`.
Rectangle {
    property bool vertical: false
    implicitWidth: vertical ? 1 : 0
    implicitHeight: vertical ? 0 : 1
    color: Hw.line
}
