import QtQuick

// The small caps heading over a group of fields or rows: HwLabel { text: "Project" } reads
// PROJECT. (Named HwLabel because QtQuick.Controls already has a Label.)
Text {
    color: Hw.muted
    font.family: Hw.sans
    font.pixelSize: 12
    font.weight: Font.Medium
    font.letterSpacing: 1.0
    font.capitalization: Font.AllUppercase
    Accessible.role: Accessible.Heading
}
