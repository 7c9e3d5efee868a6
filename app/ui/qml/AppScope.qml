pragma Singleton
import QtQuick
import Hourwell

// How every view reaches the one AppState and the platform, and the two shared dialogs. Start-up
// (and the UI tests) set `state` and `platform` before the root loads (prepareEngine); view-models
// take them as properties: `TodayModel { state: AppScope.state }`.
QtObject {
    property AppState state: null
    property Platform platform: null

    // Registered by the root window: its page stack, ToastHost and ConfirmDialog.
    property var pageHost: null
    property var toastHost: null
    property var confirmHost: null

    // Pushes a page (a Component, usually with an HwAppBar) over the shell and returns it; the
    // page closes with popPage() (the app bar's back arrow does that).
    function pushPage(component, properties) {
        return pageHost.push(component, properties || {})
    }
    function popPage() {
        if (pageHost.depth > 1)
            pageHost.pop()
    }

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
