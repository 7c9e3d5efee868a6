import QtQuick
import Hourwell

// A small status word on a tint of its own colour: "2 OVERDUE".
Rectangle {
    id: badge

    property string text
    property color tone: Hw.accent

    implicitWidth: label.implicitWidth + 2 * Hw.tagPadX
    implicitHeight: label.implicitHeight + 2 * Hw.tagPadY
    radius: Hw.radius
    color: Hw.tint(tone, 0.12)

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        color: badge.tone
        font.family: Hw.sans
        font.pixelSize: Hw.overlineSize
        font.weight: Font.Bold
        font.letterSpacing: Hw.badgeTracking
    }
}
