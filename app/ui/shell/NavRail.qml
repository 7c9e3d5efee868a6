import QtQuick
import Hourwell

// The navigation rail of the wide layout: the logo header, the four destinations and, below
// them, the running bar in its extended form.
Rectangle {
    id: rail

    required property ShellModel model

    implicitWidth: 232
    color: Hw.bg

    Column {
        width: parent.width

        // Header: logo, gap, name; 200 wide with 16 above and below.
        Item {
            width: parent.width
            height: 16 + 30 + 16
            Row {
                x: 16
                y: 16
                width: 200
                spacing: 10
                HwLogo {
                    side: 30
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Hourwell"
                    color: Hw.ink
                    font: Hw.derive(Hw.body, { pixelSize: 18, weight: Font.Bold })
                }
            }
        }

        // The components below reach ids outside them. They cannot be bound to this file
        // (pragma ComponentBehavior: Bound): Qt 6.4 refuses to create such a component from a
        // Loader or another file, so the linter's unqualified-access check is off for those lines.
        Repeater {
            model: rail.model.labels
            delegate: NavRailItem {
                required property int index
                required property string modelData
                width: rail.width // qmllint disable unqualified
                label: modelData
                icon: rail.model.icons[index] // qmllint disable unqualified
                selected: rail.model.index === index // qmllint disable unqualified
                onClicked: rail.model.select(index) // qmllint disable unqualified
            }
        }

        // Running bar slot, extended form; its tap opens Track. The bar exists only while the
        // rail is shown: a hidden rail (narrow layout, onboarding) must not keep a bar ticking.
        Item {
            width: parent.width
            height: railBar.height + 16
            Loader {
                id: railBar
                x: (parent.width - width) / 2
                y: 16
                width: 220
                active: rail.visible
                sourceComponent: RunningBar {
                    objectName: "railRunningBar"
                    extended: true
                    onOpenTrack: rail.model.openTrack() // qmllint disable unqualified
                }
            }
        }
    }
}
