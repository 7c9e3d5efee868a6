import QtQuick
import QtQuick.Controls.Basic

// A text field with a floating label and an optional line under it: `error`, else `hint` (in the
// muted colour, e.g. how a typed amount was read).
//     HwTextField { label: "Task"; text: model.task; onTextEdited: model.task = text }
Item {
    id: root

    property alias label: frame.label
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias field: input
    property string error
    property string hint
    property bool mono: false
    signal textEdited
    signal accepted

    implicitWidth: Hw.fieldWidth
    implicitHeight: input.height + (errorText.visible ? errorText.height + Hw.spacingXs : 0)

    TextField {
        id: input
        width: parent.width
        height: Hw.fieldHeight
        leftPadding: Hw.spacingL
        rightPadding: Hw.spacingL
        topPadding: Hw.spacingL
        bottomPadding: Hw.spacingL
        color: enabled ? Hw.ink : Hw.tint(Hw.ink, 0.38)
        placeholderTextColor: Hw.muted
        selectionColor: Hw.tint(Hw.accent, 0.4)
        selectedTextColor: Hw.ink
        verticalAlignment: TextInput.AlignVCenter
        font.family: root.mono ? Hw.mono : Hw.sans
        font.pixelSize: Hw.bodyLargeSize
        placeholderText: ""
        // Named by its label, so a screen reader says what the field is for.
        Accessible.name: root.label
        onTextEdited: root.textEdited()
        onAccepted: root.accepted()
        background: FieldFrame { // qmllint disable deferred-property-id
            id: frame
            focused: input.activeFocus
            filled: input.text !== ""
            error: root.error !== ""
        }
    }
    Text {
        id: errorText
        anchors.top: input.bottom
        anchors.topMargin: Hw.spacingXs
        x: Hw.spacingL
        width: parent.width - 2 * Hw.spacingL
        visible: text !== ""
        text: root.error !== "" ? root.error : root.hint
        color: root.error !== "" ? Hw.error : Hw.muted
        wrapMode: Text.Wrap
        font: Hw.caption
    }
}
