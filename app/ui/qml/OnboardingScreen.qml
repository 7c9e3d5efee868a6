import QtQuick

// Placeholder until the onboarding screen lands: shown while the store has neither the
// "onboarded" flag nor a client.
HwPage {
    title: "Welcome to Hourwell"
}
