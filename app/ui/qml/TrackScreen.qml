import QtQuick

// Track: the Day view (TodayScreen) or the Week view (WeekScreen). The Day/Week switch is handed
// to the shown screen as a Component, which places it first in its page body.
Item {
    id: track
    objectName: "trackScreen"

    // Week shown; false (Day) whenever Track is entered anew.
    property bool week: false

    Component {
        id: daySwitch
        SegmentedSwitch {
            objectName: "dayWeekSwitch"
            labels: ["Day", "Week"]
            current: track.week ? 1 : 0
            onActivated: index => track.week = index === 1
        }
    }

    Loader {
        id: view
        objectName: "trackView"
        anchors.fill: parent
        sourceComponent: track.week ? weekView : dayView
    }
    Component {
        id: dayView
        TodayScreen {
            dayWeekSwitch: daySwitch
        }
    }
    Component {
        id: weekView
        WeekScreen {
            dayWeekSwitch: daySwitch
            showInvoiceEditor: range => InvoiceDialogs.showInvoiceEditor({ fromMs: range.from, toMs: range.to })
        }
    }
}
