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

    implicitWidth: 280
    implicitHeight: shownLines * metrics.lineSpacing + 32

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
        TextArea {
            id: input
            leftPadding: 16
            rightPadding: 16
            topPadding: 16
            bottomPadding: 16
            color: enabled ? Hw.ink : Hw.tint(Hw.ink, 0.38)
            placeholderTextColor: Hw.muted
            selectionColor: Hw.tint(Hw.accent, 0.4)
            selectedTextColor: Hw.ink
            wrapMode: TextEdit.Wrap
            font.family: Hw.sans
            font.pixelSize: 16
            background: null
            Accessible.name: root.label
            onTextChanged: if (activeFocus) root.textEdited()
        }
    }
}
