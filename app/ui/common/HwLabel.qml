import QtQuick

// The small caps heading over a group of fields or rows: HwLabel { text: "Project" } reads
// PROJECT. (Named HwLabel because QtQuick.Controls already has a Label.)
Text {
    color: Hw.muted
    font.family: Hw.sans
    font.pixelSize: Hw.captionSize
    font.weight: Font.Medium
    font.letterSpacing: Hw.capsTracking
    font.capitalization: Font.AllUppercase
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
