pragma Singleton
import QtQuick
import Hourwell

// How every view reaches the one AppState and the platform, and the two shared dialogs. The state
// and the platform are the module's singletons (set by start-up, prepareEngine); view-models take
// the state as a property: `TodayModel { state: AppScope.state }`.
QtObject {
    id: scope

    readonly property AppState state: AppState
    readonly property Platform platform: Platform
    // The theme's measures and font roles (ui/theme.h); views read them through Hw.
    readonly property Theme theme: Theme

    // Registered by the root window: its page stack and ConfirmDialog.
    property var pageHost: null
    property var confirmHost: null
    // The HwDialog open on top of all others (HwDialog keeps it).
    property QtObject topDialog: null

    // Pushes a page (a Component, usually with an HwAppBar) over the shell and returns it; the
    // page closes with popPage() (the app bar's back arrow does that).
    function pushPage(component, properties) {
        return scope.pageHost.push(component, properties || {})
    }
    function popPage() {
        if (scope.pageHost.depth > 1)
            scope.pageHost.pop()
    }

    // A notice raised by QML alone (view-models call AppState::toast themselves); the root's
    // ToastHost shows it. A notice with Undo comes from C++, after its action was pushed.
    function toast(message) {
        if (scope.state)
            scope.state.toast(message)
        else
            console.warn("toast without an AppState:", message)
    }

    // Asks a yes/no question; the promise gives true for the confirming button (`ok`, "Delete"
    // when not given) and false for "Cancel", Escape or a click outside.
    function confirm(title, message, ok) {
        return scope.confirmHost.ask(title, message, ok)
    }
}
