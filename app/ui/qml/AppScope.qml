pragma Singleton
import QtQuick
import Hourwell

// How every view reaches the one AppState and the platform, and the two shared dialogs. Start-up
// (and the UI tests) set `state` and `platform` before the root loads (prepareEngine); view-models
// take them as properties: `TodayModel { state: AppScope.state }`.
QtObject {
    property AppState state: null
    property Platform platform: null

    // Registered by the ToastHost and ConfirmDialog of the root window.
    property var toastHost: null
    property var confirmHost: null

    // Shows a notice, replacing the one showing. With `undo` (a function) it carries "Undo" and
    // stays until dismissed or replaced; without it, it goes after a few seconds.
    function toast(message, undo) {
        if (toastHost)
            toastHost.show(message, undo)
        else
            console.warn("toast without a ToastHost:", message)
    }

    // Asks a yes/no question; the promise gives true for the confirming button (`ok`, "Delete"
    // when not given) and false for "Cancel", Escape or a click outside.
    function confirm(title, message, ok) {
        return confirmHost.ask(title, message, ok)
    }
}
