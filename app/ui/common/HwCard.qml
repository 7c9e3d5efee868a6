import QtQuick
import QtQuick.Controls.Basic

// A card: surface, 1-pixel line border, corners of radius 6, no shadow. Children go inside the
// padding (16 unless set).
Pane {
    padding: 16
    background: Rectangle {
        color: Hw.surface
        radius: 6
        border.width: 1
        border.color: Hw.line
    }
}
