pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// The bottom navigation bar of the narrow layout: four destinations, the selected one with an
// accent pill (18 %) behind its icon.
Rectangle {
    id: bar

    required property ShellModel model
    readonly property alias destinations: destinations

    implicitHeight: Hw.bottomNavHeight
    color: Hw.bg

    NavGroup {
        id: destinations
        objectName: "bottomDestinations"
        anchors.fill: parent
        model: bar.model
        horizontal: true
        contentItem: Row { // qmllint disable deferred-property-id
            Repeater {
                model: bar.model.labels
                delegate: Item {
                    id: dest
                    required property int index
                    required property string modelData
                    readonly property bool selected: bar.model.index === index
                    width: bar.width / 4
                    height: bar.height
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData
                    Accessible.description: bar.model.tooltips[dest.index]
                    Accessible.selected: selected

                    FocusRing {
                        shown: destinations.visualFocus && destinations.cursor === dest.index
                        anchors.margins: Hw.spacingXxs
                    }

                    Rectangle {
                        id: pill
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: Hw.spacingM
                        width: Hw.navPillWidth
                        height: Hw.pillHeight
                        radius: height / 2
                        color: dest.selected ? Hw.tint(Hw.accent, 0.18)
                                             : (mouse.containsMouse ? Hw.tint(Hw.ink, 0.08) : "transparent")
                        HwIcon {
                            anchors.centerIn: parent
                            name: bar.model.icons[dest.index]
                            color: dest.selected ? Hw.ink : Hw.muted
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: pill.bottom
                        anchors.topMargin: Hw.spacingXs
                        text: dest.modelData
                        color: dest.selected ? Hw.ink : Hw.muted
                        font.family: Hw.sans
                        font.pixelSize: Hw.captionSize
                        font.weight: dest.selected ? Font.DemiBold : Font.Medium
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: bar.model.select(dest.index)
                    }
                }
            }
        }
    }
}
