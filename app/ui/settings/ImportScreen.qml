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
            font.pixelSize: Hw.bodyLargeSize
            lineHeight: 1.5
        }

        Item {
            height: Hw.spacingL
        }

        HwCard {
            id: fileCard
            objectName: "fileCard"
            Row {
                width: fileCard.availableWidth
                spacing: Hw.spacingM
                HwIcon {
                    id: fileIcon
                    objectName: "fileIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 32
                    name: importModel.parsed ? "task" : "description"
                    color: importModel.parsed ? Hw.ok : Hw.muted
                }
                MonoText {
                    objectName: "fileName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - fileIcon.width - chooseButton.width - 2 * parent.spacing
                    text: importModel.fileLabel
                    font.pixelSize: Hw.textSize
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
            height: Hw.spacingXl
            visible: importModel.parsed
        }

        Text {
            objectName: "problem"
            visible: importModel.problem !== ""
            text: importModel.problem
            color: Hw.error
            wrapMode: Text.Wrap
            font.family: Hw.sans
            font.pixelSize: Hw.leadSize
        }

        Column {
            id: preview
            objectName: "preview"
            visible: importModel.showPreview
            spacing: Hw.spacingM

            HwLabel {
                text: "What we found"
            }

            Row {
                id: stats
                width: preview.width
                spacing: Hw.spacingS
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
                        padding: Hw.spacingM
                        Column {
                            width: stat.availableWidth
                            spacing: Hw.spacingXxs
                            MonoText {
                                width: parent.width
                                height: Hw.statFigureHeight
                                text: stat.modelData.figure
                                font.pixelSize: Hw.figureSize
                                font.weight: 600
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Hw.statMinSize
                                verticalAlignment: Text.AlignVCenter
                            }
                            Text {
                                width: parent.width
                                text: stat.modelData.caption
                                color: Hw.muted
                                elide: Text.ElideRight
                                font.family: Hw.sans
                                font.pixelSize: Hw.detailSize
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
                    font.pixelSize: Hw.textSize
                }
            }

            Text {
                objectName: "alreadyLine"
                visible: text !== ""
                width: preview.width
                text: importModel.alreadyLine
                color: Hw.ink
                wrapMode: Text.Wrap
                font.family: Hw.sans
                font.pixelSize: Hw.textSize
            }

            Flow {
                objectName: "dateReading"
                visible: importModel.dateLine !== ""
                width: preview.width
                spacing: Hw.spacingS
                Text {
                    height: switchButton.visible ? switchButton.height : implicitHeight
                    width: Math.min(implicitWidth, preview.width)
                    text: importModel.dateLine
                    color: Hw.ink
                    wrapMode: Text.Wrap
                    verticalAlignment: Text.AlignVCenter
                    font.family: Hw.sans
                    font.pixelSize: Hw.textSize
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
                font.pixelSize: Hw.textSize
            }

            Item {
                width: preview.width
                height: importButton.height + (progressTrack.visible ? progressTrack.height + Hw.spacingS : 0)
                FilledButton {
                    id: importButton
                    objectName: "importButton"
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, parent.width)
                    implicitHeight: Math.max(Hw.mainButtonHeight,
                                             implicitContentHeight + topPadding + bottomPadding)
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
                    anchors.topMargin: Hw.spacingS
                    width: importButton.width
                    height: Hw.progressHeight
                    radius: height / 2
                    color: Hw.line
                    Rectangle {
                        width: parent.width * importModel.progress
                        height: parent.height
                        radius: height / 2
                        color: Hw.accent
                    }
                }
            }
        }
    }
}
