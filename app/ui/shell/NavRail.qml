import QtQuick
import Hourwell

// The navigation rail of the wide layout: the logo header, the four destinations and, below
// them, the running bar in its extended form.
Rectangle {
    id: rail

    required property ShellModel model
    readonly property alias destinations: destinations

    implicitWidth: Hw.railWidth
    color: Hw.bg

    Column {
        width: parent.width

        // Header: logo, gap, name; within the rail's margins, with a margin above and below.
        Item {
            width: parent.width
            height: Hw.spacingL + Hw.railLogoSize + Hw.spacingL
            Row {
                x: Hw.spacingL
                y: Hw.spacingL
                width: Hw.railWidth - 2 * Hw.spacingL
                spacing: Hw.logoGap
                HwLogo {
                    side: Hw.railLogoSize
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Hourwell"
                    color: Hw.ink
                    font: Hw.withWeight(Hw.heading, Font.Bold)
                }
            }
        }

        // The components below reach ids outside them. They cannot be bound to this file
        // (pragma ComponentBehavior: Bound): Qt 6.4 refuses to create such a component from a
        // Loader or another file, so the linter's unqualified-access check is off for those lines.
        NavGroup {
            id: destinations
            objectName: "railDestinations"
            width: parent.width
            model: rail.model
            contentItem: Column {
                Repeater {
                    model: rail.model.labels
                    delegate: NavRailItem {
                        required property int index
                        required property string modelData
                        width: rail.width // qmllint disable unqualified
                        label: modelData
                        icon: rail.model.icons[index] // qmllint disable unqualified
                        tooltip: rail.model.tooltips[index] // qmllint disable unqualified
                        selected: rail.model.index === index // qmllint disable unqualified
                        keyFocus: destinations.visualFocus && destinations.cursor === index // qmllint disable unqualified
                        onClicked: rail.model.select(index) // qmllint disable unqualified
                    }
                }
            }
        }

        // Running bar slot, extended form; its tap opens Track. The bar exists only while the
        // rail is shown: a hidden rail (narrow layout, onboarding) must not keep a bar ticking.
        Item {
            width: parent.width
            height: railBar.height + Hw.spacingL
            Loader {
                id: railBar
                x: (parent.width - width) / 2
                y: Hw.spacingL
                width: Hw.railBarWidth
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
