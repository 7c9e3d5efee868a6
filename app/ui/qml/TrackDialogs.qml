pragma Singleton
import QtQuick

// Entry points of the time-tracking dialogs.
QtObject {
    // Opens the entry dialog over the window of `place` (any item of the screen): for `entry` as
    // TodayModel hands it over, or for a new entry when it is null. The dialog is destroyed when
    // it closes; the promise-free call returns the dialog.
    function showEntryDialog(place, entry) {
        const component = Qt.createComponent("EntryDialog.qml")
        if (component.status !== Component.Ready) {
            console.warn("EntryDialog:", component.errorString())
            return null
        }
        const dialog = component.createObject(place, { entry: entry ? entry : {} })
        dialog.closed.connect(() => dialog.destroy())
        dialog.open()
        return dialog
    }
}
