import QtQuick

// The project picker: `projects` is the list of options (a role `label` shown, a role `optionId`
// handed back), `selectedIndex` the chosen project's place in it (-1 shows no selection), and
// `chosen(id)` reports the user's pick. It does not change the selection itself: the owner does,
// by setting `selectedIndex`.
HwComboBox {
    id: dropdown

    property var projects
    property int selectedIndex: -1
    signal chosen(var id)

    label: "Project"
    model: projects
    textRole: "label"
    valueRole: "optionId"
    currentIndex: selectedIndex

    onPicked: index => {
        const id = valueAt(index)
        currentIndex = Qt.binding(() => dropdown.selectedIndex)
        chosen(id)
    }
}
