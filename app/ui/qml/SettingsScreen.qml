import QtQuick

// Placeholder until the Settings screen lands.
HwPage {
    title: "Settings"
}
