pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Hourwell

// The punch clock while no timer runs: the task, the project and "Punch in".
ColumnLayout {
    id: root

    required property TodayModel model
    // Punched in from the keyboard: the screen moves the focus on to "Punch out".
    signal punchedIn(bool byKey)

    // The keyboard focus on the task field (after punching out from the keyboard).
    function takeFocus() {
        taskField.field.forceActiveFocus(Qt.TabFocusReason)
    }
    function punchIn(byKey) {
        root.model.punchIn()
        root.punchedIn(byKey)
    }

    spacing: 0

    HwTextField {
        id: taskField
        objectName: "taskField"
        Layout.fillWidth: true
        label: "What are you working on?"
        text: root.model.task
        onTextEdited: root.model.task = text
        onAccepted: root.punchIn(true)
    }
    ProjectDropdown {
        objectName: "projectDropdown"
        Layout.topMargin: Hw.spacingM
        Layout.fillWidth: true
        projects: root.model.projects
        selectedIndex: root.model.projectIndex
        onChosen: id => root.model.selectProject(id)
    }
    FilledButton {
        objectName: "punchIn"
        Layout.topMargin: Hw.spacingL
        Layout.fillWidth: true
        Layout.preferredHeight: Hw.largeButtonHeight
        text: "Punch in"
        enabled: root.model.canPunchIn
        onClicked: root.punchIn(visualFocus)
    }
}
