import QtQuick

// The box of text fields and drop-downs: surface fill, a rounded outline in line (accent and 2
// pixels with focus, error colour with an error), and a label that sits inside while the
// field is empty and floats onto the outline when it has focus or content. A disabled field
// (this frame is the background of its control, so it shares the control's `enabled`) fades its
// outline and label.
Rectangle {
    id: frame

    property string label
    property bool focused: false
    property bool filled: false
    property bool error: false
    readonly property bool floating: focused || filled

    color: Hw.surface
    radius: Hw.radius
    border.width: focused ? 2 : 1
    border.color: error ? Hw.error : focused ? Hw.accent : enabled ? Hw.line : Hw.tint(Hw.ink, 0.12)

    Rectangle {
        // Notch: hides the outline behind the floating label.
        visible: frame.floating && frame.label !== ""
        x: labelText.x - Hw.spacingXs
        y: 0
        width: labelText.width + 2 * Hw.spacingXs
        height: frame.border.width
        color: Hw.surface
    }
    Text {
        id: labelText
        x: Hw.spacingL
        y: frame.floating ? -height / 2 : (frame.height - height) / 2
        // Never past the frame: a label longer than a narrow field ends in an ellipsis.
        width: Math.min(implicitWidth, frame.width - 2 * Hw.spacingL)
        elide: Text.ElideRight
        text: frame.label
        color: frame.error ? Hw.error : frame.focused ? Hw.accent : frame.enabled ? Hw.muted : Hw.tint(Hw.ink, 0.38)
        font.family: Hw.sans
        font.pixelSize: frame.floating ? Hw.captionSize : Hw.bodyLargeSize
    }
}
