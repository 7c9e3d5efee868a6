import QtQuick
import QtQuick.Controls.Basic

// A text field of several lines with a floating label: at least `lines` lines high and growing
// with its text up to `lines` + 2, then scrolling.
//     HwTextArea { label: "Address"; lines: 2; onTextEdited: … }
Item {
    id: root

    property alias label: frame.label
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias field: input
    property int lines: 2
    // Typing by the user (not a text set by the program).
    signal textEdited

    readonly property int shownLines: Math.max(lines, Math.min(lines + 2, input.lineCount))

    implicitWidth: Hw.fieldWidth
    implicitHeight: shownLines * metrics.lineSpacing + 2 * Hw.spacingL

    FontMetrics {
        id: metrics
        font: input.font
    }

    FieldFrame {
        id: frame
        anchors.fill: parent
        focused: input.activeFocus
        filled: input.text !== ""
    }

    ScrollView {
        anchors.fill: parent
        PlainTextArea {
            id: input
            leftPadding: Hw.spacingL
            rightPadding: Hw.spacingL
            topPadding: Hw.spacingL
            bottomPadding: Hw.spacingL
            color: enabled ? Hw.ink : Hw.tint(Hw.ink, 0.38)
            placeholderTextColor: Hw.muted
            selectionColor: Hw.tint(Hw.accent, 0.4)
            selectedTextColor: Hw.ink
            wrapMode: TextEdit.Wrap
            font.family: Hw.sans
            font.pixelSize: Hw.bodyLargeSize
            background: null
            Accessible.name: root.label
            onTextChanged: if (activeFocus) root.textEdited()
        }
    }
}
