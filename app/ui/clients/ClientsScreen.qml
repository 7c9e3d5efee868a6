pragma ComponentBehavior: Bound
import QtQuick
import Hourwell

// The Clients destination: a card per client, the archived ones in a section at the end.
HwPage {
    id: root

    readonly property alias model: clientsModel

    title: "Clients"
    actions: [
        FilledButton {
            objectName: "addClient"
            text: "+ Client"
            Accessible.name: text
            onClicked: ClientDialogs.showClientDialog(root, -1)
        }
    ]

    ClientsModel {
        id: clientsModel
        state: AppScope.state
    }

    Column {
        spacing: Hw.spacingM

        Empty {
            objectName: "clientsEmpty"
            width: parent.width
            visible: clientsModel.empty
            message: "No clients yet. Add one, or bring everything over from Harvest in Settings › Import."
            FilledButton {
                text: "Add a client"
                Accessible.name: text
                onClicked: ClientDialogs.showClientDialog(root, -1)
            }
        }

        Repeater {
            objectName: "clientCards"
            model: clientsModel.clients
            delegate: ClientCard {
                width: parent ? parent.width : 0
                onOpened: ClientDialogs.showClientScreen(clientId)
                onInvoiced: InvoiceDialogs.showInvoiceEditor(clientsModel.invoiceRange(clientId))
            }
        }

        HwLabel {
            objectName: "archivedHeading"
            topPadding: Hw.spacingM
            visible: clientsModel.archived.count > 0
            text: clientsModel.archivedTitle
        }

        Repeater {
            objectName: "archivedCards"
            model: clientsModel.archived
            delegate: ClientCard {
                width: parent ? parent.width : 0
                opacity: 0.8
                onOpened: ClientDialogs.showClientScreen(clientId)
                onInvoiced: InvoiceDialogs.showInvoiceEditor(clientsModel.invoiceRange(clientId))
            }
        }
    }
}
