pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// The program outside its window: the tray icon, the global shortcut, the away question and
// closing the window while a timer runs. The root window holds one:
//     DesktopPresence { window: window }
Item {
    id: root

    required property Window window
    readonly property alias presence: presenceModel
    readonly property alias away: awayModel

    // Activating also raises the window on Windows and under the usual X11 window managers.
    function bringForward() {
        root.window.show()
        root.window.requestActivate()
    }

    PresenceModel {
        id: presenceModel
        state: AppScope.state
        platform: AppScope.platform
        onShowWindow: root.bringForward()
        onQuitRequested: Qt.quit()
    }

    AwayModel {
        id: awayModel
        state: AppScope.state
        platform: AppScope.platform
        onQuestionOpened: root.bringForward()
    }

    AwayDialog {
        model: awayModel
    }

    Connections {
        target: root.window
        function onClosing(close) {
            if (presenceModel.keepRunningOnClose()) {
                close.accepted = false
                root.window.hide()
            }
        }
    }
}
