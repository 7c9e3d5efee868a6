import QtQuick

// Placeholder for the Week view; the time-tracking screens replace this file.
HwPage {
    id: page
    property Component dayWeekSwitch
    title: "Week"
    Loader {
        sourceComponent: page.dayWeekSwitch
    }
}
