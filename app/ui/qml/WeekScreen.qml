import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// The Week view of Track: a timesheet of projects by the days of one weekModel. At least 600 pixels
// wide it shows one grid with row and day totals; narrower, a bar chart above a compact grid.
// Ctrl+Z (Command+Z) undoes the last change while the focus is in the page.
HwPage {
    id: page
    objectName: "weekPage"

    property Component dayWeekSwitch
    readonly property alias model: weekModel
    readonly property bool wideGrid: Window.width >= weekModel.wideMinWidth

    title: weekModel.title
    actions: [
        HwIconButton {
            objectName: "previousWeek"
            iconName: "chevron_left"
            tooltip: "Previous week"
            onClicked: weekModel.previousWeek()
        },
        HwIconButton {
            objectName: "nextWeek"
            iconName: "chevron_right"
            tooltip: "Next week"
            onClicked: weekModel.nextWeek()
        },
        HwIconButton {
            objectName: "undoButton"
            iconName: "undo"
            tooltip: "Undo (Ctrl+Z)"
            enabled: weekModel.canUndo
            onClicked: weekModel.undo()
        },
        OutlinedButton {
            objectName: "addRow"
            text: "+ Add row"
            enabled: weekModel.hasProjects
            onClicked: page.addRow()
        },
        FilledButton {
            objectName: "invoiceWeek"
            text: "Invoice this week"
            enabled: weekModel.canInvoice
            onClicked: InvoiceDialogs.showInvoiceEditor({ fromMs: weekModel.invoiceFromMs, toMs: weekModel.invoiceToMs })
        }
    ]

    WeekModel {
        id: weekModel
        state: AppScope.state
    }

    function addRow() {
        const candidates = weekModel.beginAddRow()
        if (candidates.length > 0)
            addRowDialog.ask(candidates)
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Z && (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier))) {
            event.accepted = true
            weekModel.undo()
        }
    }
    Component.onCompleted: forceActiveFocus()

    Loader {
        sourceComponent: page.dayWeekSwitch
    }
    Item { width: 1; height: 16 }

    Empty {
        objectName: "noProjects"
        visible: !weekModel.hasProjects
        message: "Add a client and a project to start a timesheet."
    }
    Loader {
        objectName: "weekBody"
        active: weekModel.hasProjects
        visible: active
        sourceComponent: page.wideGrid ? wideGridView : narrowView
    }
    Item { width: 1; height: 12 }
    Text {
        text: "Type hours as 1:30 or 1.5. Ctrl+Z undoes a change."
        color: Hw.muted
        wrapMode: Text.Wrap
        font: Hw.body
    }

    component HeaderText: Text {
        color: Hw.muted
        font.family: Hw.sans
        font.pixelSize: 12
        font.letterSpacing: 1.0
        font.capitalization: Font.AllUppercase
        verticalAlignment: Text.AlignVCenter
    }

    // ---- wide: one grid with row and day totals ----
    // The grid has fixed columns, 868 pixels in all; its card is as wide as the grid and its
    // border, or as the page where the page is narrower, and then the grid scrolls inside it.
    Component {
        id: wideGridView
        Item {
            implicitHeight: gridCard.implicitHeight

            HwCard {
                id: gridCard
                objectName: "wideGrid"
                // Inside the 1-pixel border, so a grid scrolled under it never covers the border.
                width: Math.min(parent.width, gridColumn.width + 2 * padding)
                padding: 1

                Flickable {
                    width: parent.width
                    implicitHeight: gridColumn.implicitHeight
                    height: implicitHeight
                    contentWidth: gridColumn.width
                    contentHeight: gridColumn.implicitHeight
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentWidth > width
                    clip: true
                    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

                    Column {
                        id: gridColumn
                        width: 868

                        // Header.
                        Row {
                            x: 16
                            height: 44
                            HeaderText {
                                width: 220
                                height: parent.height
                                text: "Project"
                            }
                            Repeater {
                                model: weekModel.days
                                delegate: HeaderText {
                                    required property var modelData
                                    width: 76
                                    height: parent.height
                                    horizontalAlignment: Text.AlignHCenter
                                    text: modelData.header
                                    color: modelData.today ? Hw.accent : Hw.muted
                                }
                            }
                            HeaderText {
                                width: 84
                                height: parent.height
                                horizontalAlignment: Text.AlignRight
                                text: "Total"
                            }
                        }

                        // One row per project.
                        Repeater {
                            model: weekModel.rows
                            delegate: Column {
                                id: row
                                required property real projectId
                                required property string label
                                required property string rateText
                                required property var minutes
                                required property string totalText
                                required property var cellLabels
                                width: gridColumn.width

                                HwDivider {
                                    width: parent.width
                                }
                                Row {
                                    x: 16
                                    height: 68
                                    Column {
                                        width: 220
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 2
                                        Text {
                                            width: parent.width - 8
                                            text: row.label
                                            color: Hw.ink
                                            font: Hw.label
                                            elide: Text.ElideRight
                                        }
                                        Text {
                                            width: parent.width - 8
                                            text: row.rateText
                                            color: Hw.muted
                                            font: Hw.derive(Hw.body, { pixelSize: 13 })
                                            elide: Text.ElideRight
                                        }
                                    }
                                    Repeater {
                                        model: 7
                                        delegate: Item {
                                            id: slot
                                            required property int index
                                            width: 76
                                            height: parent.height
                                            WeekCellField {
                                                objectName: "cell_" + row.projectId + "_" + slot.index
                                                x: 4
                                                width: 68
                                                anchors.verticalCenter: parent.verticalCenter
                                                week: weekModel
                                                projectId: row.projectId
                                                dayIndex: slot.index
                                                minutes: row.minutes[slot.index]
                                                today: weekModel.days[slot.index].today
                                                accessibleLabel: row.cellLabels[slot.index]
                                                onUndoRequested: weekModel.undo()
                                            }
                                        }
                                    }
                                    MonoText {
                                        width: 84
                                        anchors.verticalCenter: parent.verticalCenter
                                        horizontalAlignment: Text.AlignRight
                                        text: row.totalText
                                        font.weight: Font.DemiBold
                                    }
                                }
                            }
                        }

                        // Day totals.
                        Rectangle {
                            width: parent.width
                            height: 2
                            color: Hw.ink
                        }
                        Row {
                            x: 16
                            height: 48
                            Text {
                                width: 220
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                text: "Day total"
                                color: Hw.ink
                                font: Hw.derive(Hw.body, { weight: Font.DemiBold })
                            }
                            Repeater {
                                model: weekModel.days
                                delegate: MonoText {
                                    required property var modelData
                                    width: 76
                                    height: parent.height
                                    verticalAlignment: Text.AlignVCenter
                                    horizontalAlignment: Text.AlignHCenter
                                    text: modelData.totalText
                                    color: modelData.today ? Hw.accent : Hw.ink
                                }
                            }
                            MonoText {
                                objectName: "weekTotal"
                                width: 84
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: Text.AlignRight
                                text: weekModel.weekTotalText
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- narrow: the week chart and the compact grid ----
    Component {
        id: narrowView
        Column {
            spacing: 12

            HwCard {
                objectName: "weekChart"
                width: parent.width

                Column {
                    width: parent.width
                    spacing: 12
                    RowLayout {
                        width: parent.width
                        HwLabel {
                            Layout.fillWidth: true
                            text: "Tracked"
                        }
                        MonoText {
                            text: weekModel.weekTotalText
                            font.pixelSize: 18
                            font.weight: Font.DemiBold
                        }
                    }
                    Row {
                        id: strip
                        width: parent.width
                        height: 100
                        Accessible.role: Accessible.Chart
                        Accessible.name: weekModel.chartText
                        Repeater {
                            model: weekModel.days
                            delegate: Item {
                                id: bar
                                required property var modelData
                                required property int index
                                width: strip.width / 7
                                height: strip.height
                                Accessible.ignored: true
                                Text {
                                    id: letter
                                    anchors.bottom: parent.bottom
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: bar.modelData.letter
                                    color: bar.modelData.today ? Hw.accent : Hw.muted
                                    font.family: Hw.sans
                                    font.pixelSize: 12
                                    font.weight: bar.modelData.today ? Font.Bold : Font.Normal
                                }
                                Rectangle {
                                    objectName: "bar_" + bar.index
                                    x: 4
                                    width: parent.width - 8
                                    anchors.bottom: letter.top
                                    anchors.bottomMargin: 6
                                    height: bar.modelData.barHeight
                                    radius: 6
                                    color: Hw.roleColor(bar.modelData.barRole)
                                }
                            }
                        }
                    }
                }
            }

            HwCard {
                objectName: "compactGrid"
                width: parent.width

                Column {
                    id: compact
                    width: parent.width

                    Row {
                        width: parent.width
                        Repeater {
                            model: weekModel.days
                            delegate: Text {
                                required property var modelData
                                width: compact.width / 7
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.compactHeader
                                color: modelData.today ? Hw.accent : Hw.muted
                                lineHeight: 1.3
                                font: Hw.caption
                            }
                        }
                    }

                    Repeater {
                        model: weekModel.rows
                        delegate: Column {
                            id: crow
                            required property real projectId
                            required property string label
                            required property var minutes
                            required property string totalText
                            required property var cellLabels
                            width: compact.width
                            topPadding: 12

                            RowLayout {
                                width: parent.width
                                spacing: 8
                                Text {
                                    Layout.fillWidth: true
                                    text: crow.label
                                    color: Hw.ink
                                    font: Hw.label
                                    elide: Text.ElideRight
                                }
                                MonoText {
                                    text: crow.totalText
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                }
                            }
                            Item { width: 1; height: 6 }
                            Row {
                                width: parent.width
                                Repeater {
                                    model: 7
                                    delegate: Item {
                                        id: cslot
                                        required property int index
                                        width: compact.width / 7
                                        height: ccell.implicitHeight
                                        WeekCellField {
                                            id: ccell
                                            objectName: "compactCell_" + crow.projectId + "_" + cslot.index
                                            x: 2
                                            width: parent.width - 4
                                            compact: true
                                            week: weekModel
                                            projectId: crow.projectId
                                            dayIndex: cslot.index
                                            minutes: crow.minutes[cslot.index]
                                            today: weekModel.days[cslot.index].today
                                            accessibleLabel: crow.cellLabels[cslot.index]
                                            onUndoRequested: weekModel.undo()
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Item { width: 1; height: 12 }
                    Rectangle {
                        width: parent.width
                        height: 2
                        color: Hw.ink
                    }
                    Item { width: 1; height: 10 }
                    Row {
                        width: parent.width
                        Repeater {
                            model: weekModel.days
                            delegate: MonoText {
                                required property var modelData
                                width: compact.width / 7
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.totalText
                                color: modelData.today ? Hw.accent : Hw.ink
                                font.pixelSize: 12
                            }
                        }
                    }
                    Item { width: 1; height: 10 }
                    MonoText {
                        objectName: "compactWeekTotal"
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        text: "Week " + weekModel.weekTotalText
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    // "+ Add row": one option per project not shown yet.
    HwDialog {
        id: addRowDialog
        objectName: "addRowDialog"
        property var candidates: []
        title: "Add a row"
        padding: 8
        topPadding: 8

        function ask(list) {
            candidates = list
            open()
        }

        Column {
            width: addRowDialog.availableWidth
            Repeater {
                model: addRowDialog.candidates
                delegate: ItemDelegate {
                    id: option
                    objectName: "addRowOption"
                    required property var modelData
                    width: parent.width
                    height: 48
                    text: modelData.label
                    font: Hw.bodyLarge
                    contentItem: Text {
                        leftPadding: 16
                        text: option.text
                        font: option.font
                        color: Hw.ink
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        color: option.hovered ? Hw.tint(Hw.ink, 0.08) : "transparent"
                    }
                    onClicked: {
                        addRowDialog.close()
                        weekModel.addRow(modelData.id)
                    }
                }
            }
        }
    }
}
