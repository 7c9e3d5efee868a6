import QtQuick
import QtQuick.Controls.Basic

// A card: surface, 1-pixel line border, rounded corners, no shadow. Children go inside the
// padding (Hw.spacingL unless set).
Pane {
    padding: Hw.spacingL
    background: Rectangle {
        color: Hw.surface
        radius: Hw.radius
        border.width: 1
        border.color: Hw.line
    }
}
