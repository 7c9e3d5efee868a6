pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// The page of one client, pushed over the shell by ClientDialogs.showClientScreen: who it is,
// its money at a glance, its projects and its invoices. An unknown id shows only the app bar.
Rectangle {
    id: page
    objectName: "clientScreen"

    property real clientId: -1
    readonly property alias model: screenModel

    color: Hw.bg

    ClientScreenModel {
        id: screenModel
        state: AppScope.state
        Component.onCompleted: setClientId(page.clientId)
    }

    HwAppBar {
        id: bar
        width: parent.width
        TextButton {
            objectName: "editClient"
            visible: screenModel.found
            text: "Edit"
            Accessible.name: text
            onClicked: ClientDialogs.showClientDialog(page, page.clientId)
        }
    }

    RevealingFlickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: screenModel.found
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: body.height + 2 * Hw.spacingXl
        ScrollBar.vertical: ScrollBar {}

        readonly property real pad: page.width >= Hw.wideMin ? Hw.pagePadWide : Hw.spacingL

        ColumnLayout {
            id: body
            x: Math.max(scroller.pad, (scroller.width - width) / 2)
            y: Hw.spacingS
            width: Math.min(Hw.clientPageWidth, scroller.width - 2 * scroller.pad)
            spacing: Hw.spacingL

            Column {
                Layout.fillWidth: true
                spacing: Hw.spacingXs
                Text {
                    objectName: "clientName"
                    width: parent.width
                    text: screenModel.name
                    color: Hw.ink
                    wrapMode: Text.Wrap
                    font.family: Hw.sans
                    font.pixelSize: Hw.recordTitleSize
                    font.weight: Font.Bold
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "clientDetails"
                    width: parent.width
                    text: screenModel.details
                    color: Hw.muted
                    wrapMode: Text.Wrap
                    font.family: Hw.sans
                    font.pixelSize: Hw.textSize
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: Hw.spacingS
                Repeater {
                    model: screenModel.stats
                    delegate: HwCard {
                        id: statCard
                        required property string caption
                        required property string value
                        required property string note
                        required property string tone
                        width: Hw.statCardWidth
                        // Announced as one figure with its label: "Unbilled, £120.00".
                        Accessible.role: Accessible.StaticText
                        Accessible.name: Hw.spoken([statCard.caption, statCard.value, statCard.note])
                        Column {
                            width: statCard.availableWidth
                            spacing: Hw.spacingXs
                            Text {
                                width: parent.width
                                text: statCard.caption
                                color: Hw[statCard.tone]
                                elide: Text.ElideRight
                                font.family: Hw.sans
                                font.pixelSize: Hw.captionSize
                                font.weight: Font.DemiBold
                                font.letterSpacing: Hw.capsTracking
                                font.capitalization: Font.AllUppercase
                            }
                            MonoText {
                                width: parent.width
                                text: statCard.value
                                elide: Text.ElideRight
                                font.pixelSize: Hw.headingSize
                                font.weight: Font.DemiBold
                            }
                            Text {
                                width: parent.width
                                text: statCard.note
                                color: Hw.muted
                                elide: Text.ElideRight
                                font.family: Hw.sans
                                font.pixelSize: Hw.detailSize
                            }
                        }
                    }
                }
            }

            FilledButton {
                objectName: "invoiceUnbilled"
                Layout.fillWidth: true
                Layout.preferredHeight: Hw.mainButtonHeight
                enabled: screenModel.canInvoice
                text: screenModel.invoiceText
                Accessible.name: text
                onClicked: InvoiceDialogs.showInvoiceEditor(screenModel.invoiceRange())
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Hw.spacingS
                Text {
                    Layout.fillWidth: true
                    text: "Projects"
                    color: Hw.ink
                    font.family: Hw.sans
                    font.pixelSize: Hw.headingSize
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                TextButton {
                    objectName: "addProject"
                    iconName: "add"
                    text: "Project"
                    Accessible.name: text
                    onClicked: ClientDialogs.showProjectDialog(page, page.clientId, -1)
                }
            }

            HwCard {
                Layout.fillWidth: true
                padding: 0
                Column {
                    width: parent.width
                    Text {
                        objectName: "noProjects"
                        visible: screenModel.projects.count === 0
                        width: parent.width
                        padding: Hw.spacingL
                        text: "No projects yet."
                        color: Hw.muted
                        font.family: Hw.sans
                        font.pixelSize: Hw.textSize
                    }
                    Repeater {
                        model: screenModel.projects
                        delegate: ListRow {
                            required property int index
                            required property real projectId
                            required property string name
                            required property string subtitle
                            required property string trailing
                            objectName: "projectRow"
                            rowGroup: "projects"
                            width: parent ? parent.width : 0
                            divider: index > 0
                            title: name
                            subtitleText: subtitle
                            trailingText: trailing
                            trailingSize: Hw.textSize
                            onClicked: ClientDialogs.showProjectDialog(page, page.clientId, projectId)
                        }
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: Hw.spacingS
                visible: screenModel.invoices.count > 0
                text: "Invoices"
                color: Hw.ink
                font.family: Hw.sans
                font.pixelSize: Hw.headingSize
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            HwCard {
                Layout.fillWidth: true
                visible: screenModel.invoices.count > 0
                padding: 0
                Column {
                    width: parent.width
                    Repeater {
                        model: screenModel.invoices
                        delegate: ListRow {
                            required property int index
                            required property real invoiceId
                            required property string number
                            required property string total
                            required property string word
                            required property string tone
                            required property string detail
                            width: parent ? parent.width : 0
                            divider: index > 0
                            rowGroup: "clientInvoices"
                            deletable: true
                            onDeleteRequested: InvoiceDialogs.confirmDelete(invoiceId)
                            title: number
                            monoTitle: true
                            statusWord: word
                            statusTone: Hw[tone]
                            subtitleText: detail
                            trailingText: total
                            trailingSize: Hw.leadSize
                            onClicked: InvoiceDialogs.showInvoiceActions(page, invoiceId)
                        }
                    }
                }
            }
        }
    }
}
