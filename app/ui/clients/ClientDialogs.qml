pragma Singleton
import QtQuick

// Entry points of the clients screens: the client and project dialogs and the client page. A
// dialog's entry point takes first the place it opens over (any item of the calling screen); a
// page's takes no place.
QtObject {
    // The client dialog over the window of `place`, for the client `clientId` or a new one (-1).
    function showClientDialog(place, clientId) {
        return AppScope.showDialog(place, "ClientDialog.qml", "the client", { clientId: clientId })
    }

    // The project dialog for the project `projectId` of the client, or a new one (-1).
    function showProjectDialog(place, clientId, projectId) {
        return AppScope.showDialog(place, "ProjectDialog.qml", "the project",
                                   { clientId: clientId, projectId: projectId })
    }

    // Pushes the page of one client over the shell.
    function showClientScreen(clientId) {
        return AppScope.showPage("ClientScreen.qml", "the client’s page", { clientId: clientId })
    }
}
