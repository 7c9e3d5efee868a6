import QtQuick

// Placeholder until the Clients screen lands.
HwPage {
    title: "Clients"
}
