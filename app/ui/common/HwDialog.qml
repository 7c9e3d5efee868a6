import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T

// A modal dialog on surface with rounded corners, its title at the top and its buttons
// (`buttons`, right-aligned) at the bottom. Escape or a click outside closes it.
Dialog {
    id: dialog

    property list<Item> buttons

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
    }
    // At most Hw.dialogMaxWidth wide and Hw.spacingXl clear of the window's edges; a dialog may
    // ask for less.
    width: Math.min(Hw.dialogMaxWidth, parent ? parent.width - 2 * Hw.spacingXl : Hw.dialogMaxWidth)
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
    footer: Item {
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
