import QtQuick

// Stand-in for the Harvest import screen, shown in its place until that screen lands.
HwPage {
    title: "Bring your Harvest history"

    Text {
        text: "Importing a Harvest “Detailed time” export isn’t available in this version yet. Add your clients by hand for now; your Harvest file can come over later."
        color: Hw.muted
        wrapMode: Text.Wrap
        font.family: Hw.sans
        font.pixelSize: 16
        lineHeight: 1.5
    }
}
