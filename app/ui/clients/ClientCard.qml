pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Hourwell

// One client on the Clients screen: the row that opens its page, and its unbilled time with the
// "Invoice" button when it has any. A delegate of ClientsModel's lists.
HwCard {
    id: card

    required property real clientId
    required property string name
    required property string subtitle
    required property string overdue
    required property bool hasUnbilled
    required property string unbilled

    signal opened
    signal invoiced

    padding: 0

    Column {
        width: card.availableWidth

        // The cards are a keyboard grid: arrows move between them, Enter opens the client.
        HwListRow {
            id: head
            objectName: "clientRow"
            width: parent.width
            padding: Hw.spacingL
            rowGroup: "clients"
            grid: true
            ringRadius: Hw.radius
            Accessible.name: Hw.spoken([card.name, card.subtitle, card.overdue, card.hasUnbilled ? card.unbilled : ""])
            onClicked: card.opened()
            background: Rectangle {
                radius: Hw.radius
                color: head.pressed ? Hw.tint(Hw.ink, 0.08) : head.hovered ? Hw.tint(Hw.ink, 0.04) : "transparent"
            }
            contentItem: RowLayout {
                spacing: Hw.spacingM
                Column {
                    Layout.fillWidth: true
                    spacing: Hw.spacingXxs
                    Text {
                        width: parent.width
                        text: card.name
                        color: Hw.ink
                        elide: Text.ElideRight
                        font.family: Hw.sans
                        font.pixelSize: Hw.headingSize
                        font.weight: Font.DemiBold
                    }
                    Text {
                        width: parent.width
                        text: card.subtitle
                        color: Hw.muted
                        elide: Text.ElideRight
                        font.family: Hw.sans
                        font.pixelSize: Hw.detailSize
                    }
                }
                Badge {
                    objectName: "overdueBadge"
                    visible: card.overdue !== ""
                    text: card.overdue
                    tone: Hw.accent
                }
                HwIcon {
                    name: "chevron_right"
                    color: Hw.muted
                }
            }
        }

        HwDivider {
            width: parent.width
            visible: card.hasUnbilled
        }

        RowLayout {
            objectName: "unbilledRow"
            x: Hw.spacingL
            width: parent.width - 2 * Hw.spacingL
            height: visible ? implicitHeight + 2 * Hw.spacingM : 0
            visible: card.hasUnbilled
            spacing: Hw.spacingM
            Column {
                Layout.fillWidth: true
                spacing: Hw.spacingXs
                HwLabel {
                    text: "Unbilled"
                }
                MonoText {
                    width: parent.width
                    text: card.unbilled
                    elide: Text.ElideRight
                    font.pixelSize: Hw.leadSize
                    font.weight: Font.DemiBold
                }
            }
            FilledButton {
                objectName: "invoiceButton"
                text: "Invoice"
                Accessible.name: text
                onClicked: card.invoiced()
            }
        }
    }
}
