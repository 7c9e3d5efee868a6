pragma Singleton
import QtQuick
import QtQuick.Controls.Basic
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

    readonly property LoggingCategory log: LoggingCategory {
        name: "hourwell.ui"
    }

    // Pushes a page (a Component, usually with an HwAppBar) over the shell and returns it; the
    // page closes with popPage() (the app bar's back arrow does that).
    function pushPage(component, properties) {
        return scope.pageHost.push(component, properties || {})
    }

    // How every entry point opens another file's page or dialog. `file` is a QML file of the
    // module ("ClientScreen.qml") or a URL; `what` names it for the user ("the client"). When the
    // file cannot be made, the error is logged, the user is told that it did not open, and the
    // result is null.
    function component(file, what) {
        const made = Qt.createComponent(file)
        if (made.status === Component.Ready)
            return made
        scope.cannotOpen(file, what, made.errorString())
        return null
    }

    // Pushes the page of `file` with `properties` (see pushPage).
    function showPage(file, what, properties) {
        const made = scope.component(file, what)
        return made ? scope.pushPage(made, properties) : null
    }

    // Opens the dialog of `file` with `properties` over the window of `place` (an item of the
    // calling screen, which the dialog goes with) and returns it.
    function showDialog(place, file, what, properties) {
        const made = scope.component(file, what)
        if (!made)
            return null
        const dialog = made.createObject(place, properties || {})
        if (!dialog) {
            scope.cannotOpen(file, what, made.errorString())
            return null
        }
        dialog.open()
        return dialog
    }

    // One log line and one toast for a page or dialog that did not open.
    function cannotOpen(file, what, error) {
        console.warn(scope.log, "cannot open", file + ":", error.trim())
        scope.toast("Couldn’t open " + what + ".")
    }

    function popPage() {
        if (scope.pageHost.depth > 1)
            scope.pageHost.pop()
    }

    // Back to the shell itself, closing every page over it.
    function popAll() {
        while (scope.pageHost && scope.pageHost.depth > 1)
            scope.pageHost.pop(null, StackView.Immediate)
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
