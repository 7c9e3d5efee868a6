pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// Bringing a Harvest history over: pushed over the shell (from Settings and onboarding) with a
// plain app bar. Choose the export, look at what was found, import it with one button. Every
// text and rule comes from ImportModel.
Rectangle {
    id: root

    readonly property alias model: importModel

    color: Hw.bg

    ImportModel {
        id: importModel
        objectName: "importModel"
        state: AppScope.state
        platform: AppScope.platform
    }

    HwAppBar {
        id: bar
        width: root.width
    }

    HwPage {
        id: page
        objectName: "importPage"
        anchors.top: bar.bottom
        anchors.left: root.left
        anchors.right: root.right
        anchors.bottom: root.bottom
        title: "Bring your Harvest history"

        Text {
            text: "In Harvest, open Reports \u203A Detailed time, choose \"All time\", and export to CSV. "
                  + "Pick the file here. Nothing leaves this device."
            color: Hw.muted
            wrapMode: Text.Wrap
            font.family: Hw.sans
            font.pixelSize: 16
            lineHeight: 1.5
        }

        Item {
            height: 16
        }

        HwCard {
            id: fileCard
            objectName: "fileCard"
            Row {
                width: fileCard.availableWidth
                spacing: 12
                HwIcon {
                    objectName: "fileIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 32
                    name: importModel.parsed ? "task" : "description"
                    color: importModel.parsed ? Hw.ok : Hw.muted
                }
                MonoText {
                    objectName: "fileName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 - chooseButton.width - 2 * parent.spacing
                    text: importModel.fileLabel
                    font.pixelSize: 14
                    elide: Text.ElideMiddle
                }
                OutlinedButton {
                    id: chooseButton
                    objectName: "chooseButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: importModel.chooseLabel
                    enabled: !importModel.busy
                    Accessible.name: text
                    onClicked: importModel.choose()
                }
            }
        }

        Item {
            height: 24
            visible: importModel.parsed
        }

        Text {
            objectName: "problem"
            visible: importModel.problem !== ""
            text: importModel.problem
            color: Hw.error
            wrapMode: Text.Wrap
            font.family: Hw.sans
            font.pixelSize: 15
        }

        Column {
            id: preview
            objectName: "preview"
            visible: importModel.showPreview
            spacing: 12

            HwLabel {
                text: "What we found"
            }

            Row {
                id: stats
                width: preview.width
                spacing: 8
                readonly property real cardWidth: (width - 3 * spacing) / 4
                Repeater {
                    model: [
                        { figure: importModel.clientsFigure, caption: "Clients" },
                        { figure: importModel.projectsFigure, caption: "Projects" },
                        { figure: importModel.entriesFigure, caption: "Entries" },
                        { figure: importModel.hoursFigure, caption: "Hours" }
                    ]
                    delegate: HwCard {
                        id: stat
                        required property var modelData
                        objectName: "stat" + modelData.caption
                        width: stats.cardWidth
                        padding: 12
                        Column {
                            width: stat.availableWidth
                            spacing: 2
                            MonoText {
                                width: parent.width
                                height: 36
                                text: stat.modelData.figure
                                font.pixelSize: 26
                                font.weight: 600
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 10
                                verticalAlignment: Text.AlignVCenter
                            }
                            Text {
                                width: parent.width
                                text: stat.modelData.caption
                                color: Hw.muted
                                elide: Text.ElideRight
                                font.family: Hw.sans
                                font.pixelSize: 13
                            }
                        }
                    }
                }
            }

            Repeater {
                model: importModel.skippedLines
                delegate: Text {
                    required property string modelData
                    objectName: "skippedLine"
                    width: preview.width
                    text: modelData
                    color: Hw.muted
                    wrapMode: Text.Wrap
                    font.family: Hw.sans
                    font.pixelSize: 14
                }
            }

            Flow {
                objectName: "dateReading"
                visible: importModel.dateLine !== ""
                width: preview.width
                spacing: 8
                Text {
                    height: switchButton.visible ? switchButton.height : implicitHeight
                    width: Math.min(implicitWidth, preview.width)
                    text: importModel.dateLine
                    color: Hw.ink
                    wrapMode: Text.Wrap
                    verticalAlignment: Text.AlignVCenter
                    font.family: Hw.sans
                    font.pixelSize: 14
                }
                TextButton {
                    id: switchButton
                    objectName: "switchDates"
                    visible: text !== ""
                    text: importModel.dateSwitchLabel
                    enabled: !importModel.busy
                    Accessible.name: text
                    onClicked: importModel.switchDateOrder()
                }
            }

            Text {
                width: preview.width
                text: "Projects keep their Harvest billable rate and currency. "
                      + "Importing the same file again won\u2019t duplicate time."
                color: Hw.muted
                wrapMode: Text.Wrap
                font.family: Hw.sans
                font.pixelSize: 14
            }

            Item {
                width: preview.width
                height: importButton.height + (progressTrack.visible ? progressTrack.height + 8 : 0)
                FilledButton {
                    id: importButton
                    objectName: "importButton"
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, parent.width)
                    implicitHeight: Math.max(52, implicitContentHeight + topPadding + bottomPadding)
                    text: importModel.importLabel
                    enabled: importModel.canImport
                    Accessible.name: text
                    onClicked: importModel.startImport()
                }
                Rectangle {
                    id: progressTrack
                    objectName: "importProgress"
                    visible: importModel.busy
                    anchors.right: parent.right
                    anchors.top: importButton.bottom
                    anchors.topMargin: 8
                    width: importButton.width
                    height: 4
                    radius: 2
                    color: Hw.line
                    Rectangle {
                        width: parent.width * importModel.progress
                        height: parent.height
                        radius: 2
                        color: Hw.accent
                    }
                }
            }
        }
    }
}
