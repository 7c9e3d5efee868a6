pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// Above the sheet: the period (for a new invoice) and the payment terms.
Flow {
    id: root
    required property InvoiceEditorModel editor
    signal rangeClicked()

    width: parent.width
    spacing: Hw.spacingS
    // The service period: last month, this month so far, or a range of its own.
    Repeater {
        model: ["Last month", "This month"]
        delegate: HwChip {
            required property int index
            required property string modelData
            objectName: "periodChip" + index
            visible: !root.editor.editing
            text: modelData
            selected: index === root.editor.dates.presetIndex
            onClicked: root.editor.pickPreset(index)
        }
    }
    OutlinedButton {
        objectName: "rangeButton"
        visible: !root.editor.editing
        iconName: "date_range"
        text: root.editor.dates.rangeText
        onClicked: root.rangeClicked()
    }
    Repeater {
        model: root.editor.dates.terms
        delegate: HwChip {
            required property int index
            required property double optionId
            required property string label
            objectName: "termChip" + optionId
            text: label
            selected: index === root.editor.dates.termIndex
            onClicked: root.editor.setTerm(optionId)
        }
    }
    Text {
        height: Hw.chipHeight
        verticalAlignment: Text.AlignVCenter
        text: "Click anything on the invoice to change it."
        color: Hw.muted
        font.family: Hw.sans
        font.pixelSize: Hw.detailSize
    }
}
