import QtQuick
import Hourwell

// Track: the Day view (TodayScreen) or the Week view (WeekScreen). The Day/Week switch is handed
// to the shown screen as a Component, which places it first in its page body.
Item {
    id: track
    objectName: "trackScreen"

    // Week shown; false (Day) whenever Track is entered anew.
    property bool week: false
    // Set when the switch is used from the keyboard: the new view's switch takes the focus back.
    property bool switchHadFocus: false
    // The view-model of the view shown (each view exposes its own as `model`).
    readonly property ViewModel model: view.item?.model ?? null

    // The components below reach ids outside them. They cannot be bound to this file
    // (pragma ComponentBehavior: Bound): Qt 6.4 refuses to create such a component from a
    // Loader or another file, so the linter's unqualified-access check is off for those lines.
    Component {
        id: daySwitch
        SegmentedSwitch {
            id: dayWeek
            objectName: "dayWeekSwitch"
            labels: ["Day", "Week"]
            current: track.week ? 1 : 0 // qmllint disable unqualified
            onActivated: index => {
                track.switchHadFocus = activeFocus // qmllint disable unqualified
                track.week = index === 1 // qmllint disable unqualified
            }
            Component.onCompleted: {
                // Once the new view has placed it in the window.
                if (track.switchHadFocus) // qmllint disable unqualified
                    Qt.callLater(() => dayWeek.forceActiveFocus(Qt.TabFocusReason))
            }
        }
    }

    // The Week view at the week of a day (an import's "Show").
    function showWeek(year, month, day) {
        track.week = true
        const shown = track.model as WeekModel
        if (shown)
            shown.showWeekOf(year, month, day)
    }

    // The views are loaded by file rather than named as types, so that the Week view and its
    // parts load when it is first shown rather than with the window.
    Loader {
        id: view
        objectName: "trackView"
        anchors.fill: parent
    }
    function showView() {
        view.setSource(track.week ? "WeekScreen.qml" : "TodayScreen.qml", { dayWeekSwitch: daySwitch })
    }
    onWeekChanged: showView()
    Component.onCompleted: showView()
}
