pragma Singleton
import QtQuick

// Entry points of the time-tracking dialogs.
QtObject {
    // Opens the entry dialog over the window of `place` (any item of the screen): for the entry
    // `entryId`, or for a new entry when it is -1. Returns the dialog, which destroys itself when
    // it closes.
    function showEntryDialog(place, entryId) {
        return AppScope.showDialog(place, "EntryDialog.qml", "the entry", { entryId: entryId, destroyOnClose: true })
    }
}
