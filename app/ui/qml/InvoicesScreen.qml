import QtQuick

// Placeholder until the Invoices screen lands.
HwPage {
    title: "Invoices"
}
