pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// The Settings rows of the program's desktop presence: the tray icon, the away question and
// the global shortcut. The Settings screen places it among its sections.
ColumnLayout {
    id: root

    readonly property alias model: settings

    spacing: 12

    DesktopSettingsModel {
        id: settings
        state: AppScope.state
        platform: AppScope.platform
    }

    component Note: Text {
        Layout.fillWidth: true
        color: Hw.muted
        wrapMode: Text.Wrap
        font.family: Hw.sans
        font.pixelSize: 13
    }

    HwLabel {
        text: "Desktop"
    }

    Switch {
        objectName: "traySwitch"
        text: "Show Hourwell in the tray"
        Accessible.name: text
        checked: settings.trayOn
        enabled: settings.trayOffered
        onToggled: settings.setTrayOn(checked)
    }
    Note {
        text: settings.trayNote
    }

    Switch {
        objectName: "awaySwitch"
        Layout.topMargin: 8
        text: "Ask about time away from the computer"
        Accessible.name: text
        checked: settings.awayOn
        onToggled: settings.setAwayOn(checked)
    }
    HwTextField {
        id: minutes
        objectName: "awayMinutes"
        Layout.preferredWidth: 240
        label: "Minutes without input"
        Accessible.name: label
        mono: true
        enabled: settings.awayOn
        text: settings.awayMinutes
        error: settings.awayError
        onAccepted: settings.setAwayMinutes(minutes.text)
    }
    Connections {
        target: minutes.field
        function onEditingFinished() {
            settings.setAwayMinutes(minutes.text)
        }
    }
    Note {
        text: settings.awayNote
    }

    RowLayout {
        Layout.topMargin: 8
        spacing: 8
        HwTextField {
            id: shortcut
            objectName: "shortcutField"
            Layout.preferredWidth: 240
            Layout.alignment: Qt.AlignTop
            label: "Global shortcut"
            Accessible.name: label
            mono: true
            enabled: settings.shortcutOffered
            text: settings.shortcut
            error: settings.shortcutError
            onAccepted: settings.setShortcut(shortcut.text)
        }
        OutlinedButton {
            objectName: "shortcutSet"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 4
            text: "Set"
            Accessible.name: "Set global shortcut"
            enabled: settings.shortcutOffered
            onClicked: settings.setShortcut(shortcut.text)
        }
    }
    Note {
        text: settings.shortcutNote
    }
}
