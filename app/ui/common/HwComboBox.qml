pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// A drop-down form field with a floating label. `model` is a list model whose `textRole` names
// the role shown (and `valueRole` the one handed back), or a plain list of strings; items too
// long for the field end in an ellipsis. Owners listen to `picked(index)`, not `activated`:
// Enter in a popup opened from the keyboard, before any item is highlighted, activates index
// -1, which is no choice at all.
ComboBox {
    id: box

    property string label
    signal picked(int index)

    onActivated: index => {
        if (index >= 0 && index < box.count)
            box.picked(index)
    }

    implicitWidth: Hw.fieldWidth
    implicitHeight: Hw.fieldHeight
    leftPadding: Hw.spacingL
    rightPadding: Hw.fieldEndPad
    font: Hw.bodyLarge
    // Named by its label, so a screen reader says what is being chosen.
    Accessible.name: label

    contentItem: Text {
        text: box.currentIndex >= 0 ? box.displayText : ""
        color: box.enabled ? Hw.ink : Hw.tint(Hw.ink, 0.38)
        font: box.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    indicator: HwIcon {
        x: box.width - width - Hw.spacingM
        anchors.verticalCenter: parent.verticalCenter
        name: "arrow_drop_down"
        color: box.enabled ? Hw.muted : Hw.tint(Hw.ink, 0.38)
    }
    background: FieldFrame {
        label: box.label
        focused: box.activeFocus || box.popup.visible
        filled: box.currentIndex >= 0
    }
    delegate: ItemDelegate {
        id: option
        required property int index
        required property var model
        width: ListView.view ? ListView.view.width : box.width
        height: Hw.menuItemHeight
        highlighted: box.highlightedIndex === index
        // The item's text is its accessible name.
        text: box.textRole ? option.model[box.textRole] : option.model.modelData
        Accessible.name: text
        contentItem: Text {
            text: option.text
            color: Hw.ink
            font: box.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: option.highlighted ? Hw.tint(Hw.ink, 0.08) : "transparent"
        }
    }
    popup: Popup {
        y: box.height + Hw.spacingXxs
        width: box.width
        implicitHeight: Math.min(contentItem.implicitHeight + 2 * Hw.spacingS, Hw.menuMaxHeight)
        padding: Hw.spacingS
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            // (The delegate model's C++ type is not published to the linter.)
            model: box.popup.visible ? box.delegateModel : null // qmllint disable type
            currentIndex: box.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            color: Hw.surface
            radius: Hw.radius
            border.width: 1
            border.color: Hw.line
        }
    }
}
