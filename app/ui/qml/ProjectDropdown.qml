import QtQuick

// The project picker: `projects` is a list of {id, label} in the order to offer, `selectedId`
// the chosen project's id (-1 or anything not offered shows no selection), and `chosen(id)`
// reports the user's pick. It does not change the selection itself: the owner does, by setting
// `selectedId`.
HwComboBox {
    id: dropdown

    property var projects: []
    property var selectedId: -1
    signal chosen(var id)

    label: "Project"
    model: projects
    textRole: "label"
    valueRole: "id"
    currentIndex: indexOfSelected()

    function indexOfSelected() {
        for (let i = 0; i < projects.length; ++i) {
            if (projects[i].id === selectedId)
                return i
        }
        return -1
    }

    onActivated: index => {
        const id = projects[index].id
        currentIndex = Qt.binding(indexOfSelected)
        chosen(id)
    }
}
