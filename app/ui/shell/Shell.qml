import QtQuick
import QtQuick.Controls.Basic
import Hourwell
import QtQuick.Layouts

// The navigation shell: the first-run gate, then the four destinations with a rail (wide) or a
// bottom bar (narrow) and the running bar beside or below them.
Item {
    id: shell

    readonly property bool wide: shellModel.wide
    // Height of the bars under the page in the narrow layout; toasts float above it.
    // From the bars' implicit heights: the layout gives the compact bar its height only at the
    // next polish, and a toast raised by its stop button must already sit above the bottom bar.
    readonly property real bottomChrome: !shellModel.onboarding && !wide
                                         ? bottomBar.implicitHeight + (compactBar.item ? (compactBar.item as Item).implicitHeight : 0) : 0
    readonly property alias model: shellModel
    // The page shown: the onboarding screen or the selected destination.
    readonly property Item page: shellModel.onboarding ? onboarding.item as Item : screen.item as Item

    ShellModel {
        id: shellModel
        state: AppScope.state
        width: shell.width
    }

    // Ctrl+1 ... Ctrl+4 select a destination from anywhere in the shell (not under a dialog or a
    // page pushed over it) and leave the focus on the destinations, where the ring shows which.
    readonly property bool shortcutsOn: !shellModel.onboarding && StackView.status === StackView.Active
                                        && AppScope.topDialog === null
    function selectByKey(index) {
        shellModel.select(index)
        const group = shell.wide ? rail.destinations : bottomBar.destinations
        group.forceActiveFocus(Qt.ShortcutFocusReason)
        group.cursor = index
    }
    Shortcut {
        sequence: shellModel.shortcuts[0]
        enabled: shell.shortcutsOn
        onActivated: shell.selectByKey(0)
    }
    Shortcut {
        sequence: shellModel.shortcuts[1]
        enabled: shell.shortcutsOn
        onActivated: shell.selectByKey(1)
    }
    Shortcut {
        sequence: shellModel.shortcuts[2]
        enabled: shell.shortcutsOn
        onActivated: shell.selectByKey(2)
    }
    Shortcut {
        sequence: shellModel.shortcuts[3]
        enabled: shell.shortcutsOn
        onActivated: shell.selectByKey(3)
    }

    // Another screen's "Show" of a week: back from any page over the shell, to Track's Week view.
    Connections {
        target: AppScope.state
        function onWeekRequested(year: int, month: int, day: int) {
            AppScope.popAll()
            shellModel.openTrack()
            const track = screen.item as TrackScreen
            if (track)
                track.showWeek(year, month, day)
        }
    }

    // The destinations and the first-run screen are loaded by file rather than named as types,
    // so that each one's parts load when it is first shown rather than with the window.
    Loader {
        id: onboarding
        anchors.fill: parent
        objectName: "onboarding"
        active: shellModel.onboarding
        source: "OnboardingScreen.qml"
    }

    RowLayout {
        anchors.fill: parent
        visible: !shellModel.onboarding
        spacing: 0

        NavRail {
            id: rail
            objectName: "navRail"
            visible: shell.wide
            Layout.fillHeight: true
            model: shellModel
        }
        Rectangle {
            visible: shell.wide
            Layout.fillHeight: true
            implicitWidth: 1
            color: Hw.line
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Loader {
                id: screen
                objectName: "destination"
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: !shellModel.onboarding
                // Loading anew on every switch discards the previous screen's transient state
                // (scroll position, Day/Week choice, typed text).
                source: ["TrackScreen.qml", "ClientsScreen.qml", "InvoicesScreen.qml",
                         "SettingsScreen.qml"][shellModel.index]
            }

            // Running bar slot, compact form: every destination but Track (the Day view shows
            // its own running card).
            // The components below reach ids outside them. They cannot be bound to this file
            // (pragma ComponentBehavior: Bound): Qt 6.4 refuses to create such a component from a
            // Loader or another file, so the linter's unqualified-access check is off for those lines.
            Loader {
                id: compactBar
                objectName: "compactRunningBar"
                Layout.fillWidth: true
                active: shellModel.compactRunningBar
                visible: active
                sourceComponent: RunningBar {
                    extended: false
                    onOpenTrack: shellModel.openTrack() // qmllint disable unqualified
                }
            }

            BottomNav {
                id: bottomBar
                objectName: "bottomNav"
                Layout.fillWidth: true
                visible: !shell.wide
                model: shellModel
            }
        }
    }
}
