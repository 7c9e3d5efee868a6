import QtQuick
import Hourwell

// A thin line over the page while what it shows is older than the store: its view-model's last
// refresh could not read (another program holds the data file, say). It says since when, takes
// its own height so it covers nothing, and goes with the next refresh that reads.
Rectangle {
    id: line
    objectName: "staleLine"

    // The view-model of the page shown; none shows nothing.
    property ViewModel model: null
    readonly property string text: line.model ? line.model.staleNotice : ""

    visible: text !== ""
    implicitHeight: label.implicitHeight + 2 * Hw.spacingS + rule.height
    // A wash of the accent over the page's background: set apart from the page, quiet in both
    // themes, and the ink stays readable on it.
    color: Hw.tint(Hw.accent, 0.12)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    HwIcon {
        id: icon
        x: Hw.spacingL
        // Centred on the text's first line, should it wrap.
        y: label.y + (label.implicitHeight / Math.max(1, label.lineCount) - height) / 2
        size: 16
        name: "error_outline"
        color: Hw.accent
    }
    Text {
        id: label
        objectName: "staleText"
        anchors.left: icon.right
        anchors.leftMargin: Hw.spacingS
        anchors.right: parent.right
        anchors.rightMargin: Hw.spacingL
        y: Hw.spacingS
        text: line.text
        color: Hw.ink
        wrapMode: Text.Wrap
        font: Hw.caption
    }
    HwDivider {
        id: rule
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
