import QtQuick
import Hourwell

// The store side of deleting one invoice from a list (InvoiceDialogs.confirmDelete): the same
// question and the same deletion as its actions' "Delete invoice".
InvoiceActionsModel {
    state: AppScope.state
    platform: AppScope.platform
}
