import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T

// A modal dialog on surface with rounded corners, its title at the top and its buttons
// (`buttons`, right-aligned) at the bottom. Escape or a click outside closes it.
// From the keyboard: the first field or choice (or `initialFocus`) takes the focus when it opens,
// Enter presses the default button (`defaultButton`, else the last one shown: the confirming
// one), and the focus goes back to the control that had it before, once it closes.
Dialog {
    id: dialog

    property list<Item> buttons
    property Item defaultButton: null
    property Item initialFocus: null
    // The control that had the focus when the dialog opened.
    property Item opener: null
    property bool openerByKey: false

    focus: true

    function defaultChoice() {
        if (defaultButton)
            return defaultButton.visible && defaultButton.enabled ? defaultButton : null
        for (let i = buttons.length - 1; i >= 0; --i) {
            if (buttons[i].visible && buttons[i].enabled)
                return buttons[i]
        }
        return null
    }
    // The first control of `item` that Tab would stop at, depth first, or null.
    function firstFocusable(item) {
        if (!item || !item.visible || !item.enabled)
            return null
        if (item.activeFocusOnTab)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const hit = firstFocusable(item.children[i])
            if (hit)
                return hit
        }
        return null
    }
    onOpened: {
        const first = dialog.initialFocus ?? firstFocusable(dialog.contentItem) ?? firstFocusable(footerItem)
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    // A dialog opened over this one takes the modality (this one keeps its shade): Qt 6.4's
    // overlay gives no wheel event to a popup above a second modal one, so the time picker over
    // the entry dialog would not turn.
    modal: !dialog.covered
    dim: true
    property bool covered: false
    property HwDialog below: null
    onAboutToShow: {
        dialog.opener = footerItem.Window.activeFocusItem
        const control = dialog.opener as Control
        dialog.openerByKey = control !== null && control.visualFocus
        dialog.below = AppScope.topDialog
        if (dialog.below)
            dialog.below.covered = true
        AppScope.topDialog = dialog
    }
    onClosed: {
        if (AppScope.topDialog === dialog)
            AppScope.topDialog = dialog.below
        if (dialog.below)
            dialog.below.covered = false
        dialog.below = null
        dialog.covered = false
        const back = dialog.opener
        dialog.opener = null
        if (back && back.visible && back.enabled)
            back.forceActiveFocus(dialog.openerByKey ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }
    // At most Hw.dialogMaxWidth wide and Hw.spacingXl clear of the window's edges; a dialog may
    // ask for less.
    width: Math.min(Hw.dialogMaxWidth, parent ? parent.width - 2 * Hw.spacingXl : Hw.dialogMaxWidth)
    // As tall as its content, within the same clearance of the window: a taller form scrolls
    // inside (its content is a Flickable), rather than running off the window.
    height: Math.min(implicitHeight, parent ? parent.height - 2 * Hw.spacingXl : implicitHeight)
    padding: Hw.spacingXl
    topPadding: Hw.spacingL
    font: Hw.body

    background: Rectangle {
        color: Hw.surface
        radius: Hw.radius
    }
    // The title wraps within the dialog's width; the Item keeps its height from feeding back
    // into the width.
    header: Item {
        visible: dialog.title !== ""
        implicitHeight: titleText.implicitHeight + Hw.spacingXl
        Text {
            id: titleText
            x: Hw.spacingXl
            y: Hw.spacingXl
            width: parent.width - 2 * Hw.spacingXl
            text: dialog.title
            color: Hw.ink
            wrapMode: Text.Wrap
            font: Hw.headline
        }
    }
    // Enter anywhere in the dialog (a focused button takes its own Enter first) presses the
    // default button.
    contentItem: Item {
        // Announced as a dialog by its title.
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        Keys.onReturnPressed: event => dialog.pressDefault(event)
        Keys.onEnterPressed: event => dialog.pressDefault(event)
    }
    function pressDefault(event) {
        const button = defaultChoice()
        event.accepted = button !== null
        if (button)
            (button as T.AbstractButton).clicked()
    }
    footer: Item {
        id: footerItem
        implicitHeight: buttonRow.implicitHeight + Hw.spacingXl
        // A RowLayout centres buttons of different heights (text and filled) on one line.
        RowLayout {
            id: buttonRow
            anchors.right: parent.right
            anchors.rightMargin: Hw.spacingXl
            anchors.top: parent.top
            spacing: Hw.spacingS
            data: dialog.buttons // qmllint disable type
        }
    }
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
}
