pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// What the invoice still lacks, each with a way to add it ("Ready to send"), and what the
// e-invoice data lacks.
HwCard {
    id: root
    required property InvoiceEditorModel editor
    signal fix(string what)

    objectName: "readinessCard"
    width: parent.width
    visible: root.editor.hasClient
    Column {
        id: readyColumn
        width: parent.width
        spacing: Hw.spacingXs
        HwLabel {
            text: "Ready to send"
            bottomPadding: Hw.spacingXs
        }
        Repeater {
            model: root.editor.readinessPart.rows
            delegate: Item {
                id: readyRow
                required property string text
                required property string mark
                required property string fix
                width: readyColumn.width
                height: Math.max(Hw.readyRowHeight, readyText.implicitHeight + Hw.spacingM)
                HwIcon {
                    id: readyIcon
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    name: readyRow.mark === "done" ? "check_circle_filled"
                                                    : readyRow.mark === "needed" ? "error_outline" : "radio_button_unchecked"
                    color: readyRow.mark === "done" ? Hw.ok : readyRow.mark === "needed" ? Hw.accent : Hw.muted
                }
                Text {
                    id: readyText
                    anchors.left: readyIcon.right
                    anchors.leftMargin: Hw.spacingM
                    anchors.right: addButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: readyRow.text
                    color: Hw.ink
                    wrapMode: Text.Wrap
                    font.family: Hw.sans
                    font.pixelSize: Hw.textSize
                }
                TextButton {
                    id: addButton
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: readyRow.fix !== ""
                    width: visible ? implicitWidth : 0
                    text: "Add"
                    Accessible.name: "Add " + readyRow.text
                    onClicked: root.fix(readyRow.fix)
                }
            }
        }
        // The e-invoice data: what it still lacks; the PDF goes out plain meanwhile.
        Text {
            objectName: "eInvoiceText"
            width: parent.width
            visible: root.editor.readinessPart.eInvoiceWanted
            topPadding: Hw.spacingS
            text: root.editor.readinessPart.eInvoiceText
            color: Hw.muted
            wrapMode: Text.Wrap
            font.family: Hw.sans
            font.pixelSize: Hw.detailSize
        }
        Repeater {
            model: root.editor.readinessPart.eInvoiceRows
            delegate: Item {
                id: lackRow
                required property string text
                required property string fix
                width: readyColumn.width
                height: Hw.lackRowHeight
                HwIcon {
                    id: lackIcon
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    name: "radio_button_unchecked"
                    color: Hw.muted
                }
                Text {
                    anchors.left: lackIcon.right
                    anchors.leftMargin: Hw.spacingM
                    anchors.right: lackAdd.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: lackRow.text
                    color: Hw.ink
                    elide: Text.ElideRight
                    font.family: Hw.sans
                    font.pixelSize: Hw.textSize
                }
                TextButton {
                    id: lackAdd
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: lackRow.fix !== ""
                    width: visible ? implicitWidth : 0
                    text: "Add"
                    Accessible.name: "Add " + lackRow.text
                    onClicked: root.fix(lackRow.fix)
                }
            }
        }
    }
}
