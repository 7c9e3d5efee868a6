import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// The running timer kept in sight: extended in the rail, compact under the narrow pages. It is
// always dark, whatever the theme, and takes no space while nothing runs. A tap anywhere but on
// the stop button emits openTrack.
Item {
    id: bar

    property bool extended: false
    signal openTrack

    // Fixed colours: the bar looks the same in both themes, only its background differs.
    readonly property color background: Hw.dark ? "#1C1F26" : "#1B1F2A"
    readonly property color accent: "#FF7A45"
    readonly property color textColor: "#ECE8DF"
    readonly property color secondary: "#A3A6AF"
    readonly property color accentInk: "#1A0E08"

    readonly property alias model: barModel

    visible: barModel.active
    implicitWidth: extended ? Hw.railBarWidth : 0
    implicitHeight: barModel.active ? panel.height + 2 * Hw.spacingS : 0

    RunningBarModel {
        id: barModel
        state: AppScope.state
    }

    Rectangle {
        id: panel
        objectName: "runningPanel"
        x: Hw.spacingM
        y: Hw.spacingS
        width: bar.width - 2 * Hw.spacingM
        height: (bar.extended ? extendedForm.implicitHeight : compactForm.implicitHeight) + 2 * padding
        readonly property real padding: bar.extended ? Hw.barPad : Hw.barPadCompact
        radius: Hw.barRadius
        color: bar.background
        Behavior on color { ColorAnimation { duration: Hw.themeMs } }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            Accessible.role: Accessible.Button
            Accessible.name: "Open Track"
            onClicked: bar.openTrack()
        }

        ColumnLayout {
            id: extendedForm
            visible: bar.extended
            x: panel.padding
            y: panel.padding
            width: panel.width - 2 * panel.padding
            spacing: 0

            Row {
                spacing: Hw.spacingS
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: width / 2
                    color: bar.accent
                }
                Text {
                    text: "RUNNING"
                    color: bar.accent
                    font.family: Hw.sans
                    font.pixelSize: Hw.overlineSize
                    font.weight: Font.DemiBold
                    font.letterSpacing: Hw.barLabelTracking
                }
            }
            Text {
                objectName: "runningTitle"
                Layout.topMargin: Hw.spacingS
                Layout.fillWidth: true
                text: barModel.title
                color: bar.textColor
                font: Hw.bodyStrong
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                visible: barModel.hasProject
                text: barModel.projectLabel
                color: bar.secondary
                font: Hw.caption
                elide: Text.ElideRight
            }
            MonoText {
                objectName: "runningClock"
                Layout.topMargin: Hw.barGap
                // Only the form on screen follows the seconds.
                text: visible ? barModel.clock : ""
                color: bar.textColor
                font.pixelSize: Hw.figureSize
                Accessible.role: Accessible.StaticText
                Accessible.name: "Timer running"
            }
            Button {
                id: stopButton
                objectName: "runningStop"
                Layout.topMargin: Hw.spacingS
                Layout.fillWidth: true
                implicitHeight: Hw.controlHeight
                text: "Stop"
                Accessible.name: text
                font: Hw.bodyStrong
                onClicked: barModel.stop()
                Keys.onReturnPressed: barModel.stop()
                Keys.onEnterPressed: barModel.stop()
                FocusRing {
                    shown: stopButton.visualFocus
                    cornerRadius: Hw.barButtonRadius
                }
                contentItem: Item { // qmllint disable deferred-property-id
                    implicitWidth: stopRow.implicitWidth
                    implicitHeight: stopRow.implicitHeight
                    Row {
                        id: stopRow
                        anchors.centerIn: parent
                        spacing: Hw.barGap
                        HwIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "stop"
                            size: 18
                            color: bar.accentInk
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: stopButton.text
                            font: stopButton.font
                            color: bar.accentInk
                        }
                    }
                }
                background: Rectangle {
                    radius: Hw.radius
                    color: stopButton.pressed ? Qt.darker(bar.accent, 1.15) : stopButton.hovered ? Qt.lighter(bar.accent, 1.08) : bar.accent
                }
            }
        }

        RowLayout {
            id: compactForm
            visible: !bar.extended
            x: panel.padding + Hw.spacingXs
            y: panel.padding
            width: panel.width - 2 * panel.padding - Hw.spacingXs
            spacing: 0

            Rectangle {
                width: 8
                height: 8
                radius: width / 2
                color: bar.accent
            }
            Text {
                objectName: "compactTitle"
                Layout.leftMargin: Hw.spacingM
                Layout.fillWidth: true
                text: barModel.title
                color: bar.textColor
                font: Hw.label
                elide: Text.ElideRight
            }
            MonoText {
                Layout.leftMargin: Hw.spacingM
                text: visible ? barModel.clock : ""
                color: bar.textColor
                font.pixelSize: Hw.leadSize
                Accessible.role: Accessible.StaticText
                Accessible.name: "Timer running"
            }
            Button {
                id: stopIcon
                objectName: "compactStop"
                Layout.leftMargin: Hw.spacingS
                implicitWidth: Hw.controlHeight
                implicitHeight: Hw.controlHeight
                onClicked: barModel.stop()
                Keys.onReturnPressed: barModel.stop()
                Keys.onEnterPressed: barModel.stop()
                Accessible.name: "Punch out"
                FocusRing {
                    shown: stopIcon.visualFocus
                    cornerRadius: Hw.barButtonRadius
                }
                ToolTip.visible: hovered
                ToolTip.text: "Punch out"
                contentItem: Item {
                    HwIcon {
                        anchors.centerIn: parent
                        name: "stop"
                        size: 22
                        color: bar.accentInk
                    }
                }
                background: Rectangle {
                    radius: Hw.barButtonRadius
                    color: stopIcon.pressed ? Qt.darker(bar.accent, 1.15) : stopIcon.hovered ? Qt.lighter(bar.accent, 1.08) : bar.accent
                }
            }
        }
    }
}
