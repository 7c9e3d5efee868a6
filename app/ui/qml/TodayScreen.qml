import QtQuick

// Placeholder for the Today view; the time-tracking screens replace this file.
HwPage {
    id: page
    property Component dayWeekSwitch
    title: "Today"
    Loader {
        sourceComponent: page.dayWeekSwitch
    }
}
