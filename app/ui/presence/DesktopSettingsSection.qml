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

    spacing: Hw.spacingM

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
        font.pixelSize: Hw.detailSize
    }

    // On: accent track; off: a line-coloured outline. The label is the accessible name.
    component Toggle: Switch {
        id: toggle
        leftPadding: 0
        spacing: Hw.spacingM
        font.family: Hw.sans
        font.pixelSize: Hw.leadSize
        Accessible.name: toggle.text
        function flip() {
            toggle.toggle()
            toggle.toggled()
        }
        Keys.onReturnPressed: flip()
        Keys.onEnterPressed: flip()
        FocusRing {
            shown: toggle.visualFocus
            anchors.fill: toggle.indicator
            cornerRadius: height / 2
        }
        indicator: Rectangle {
            x: toggle.leftPadding
            y: (toggle.height - height) / 2
            implicitWidth: Hw.switchWidth
            implicitHeight: Hw.switchHeight
            radius: height / 2
            color: toggle.checked ? (toggle.enabled ? Hw.accent : Hw.tint(Hw.ink, 0.12)) : "transparent"
            border.width: toggle.checked ? 0 : 2
            border.color: toggle.enabled ? Hw.muted : Hw.tint(Hw.ink, 0.12)
            Rectangle {
                x: toggle.checked ? parent.width - width - Hw.spacingXs : Hw.spacingXs
                y: (parent.height - height) / 2
                width: toggle.checked ? Hw.knobOn : Hw.knobOff
                height: width
                radius: width / 2
                color: toggle.checked ? Hw.onAccent : (toggle.enabled ? Hw.muted : Hw.tint(Hw.ink, 0.38))
                Behavior on x {
                    NumberAnimation {
                        duration: 120
                    }
                }
            }
        }
        contentItem: Text {
            leftPadding: toggle.indicator.width + toggle.spacing
            verticalAlignment: Text.AlignVCenter
            text: toggle.text
            font: toggle.font
            color: toggle.enabled ? Hw.ink : Hw.tint(Hw.ink, 0.38)
            wrapMode: Text.Wrap
        }
    }

    HwLabel {
        text: "Desktop"
    }

    Toggle {
        objectName: "traySwitch"
        Layout.fillWidth: true
        text: "Show Hourwell in the tray"
        checked: settings.trayOn
        enabled: settings.trayOffered
        onToggled: settings.setTrayOn(checked)
    }
    Note {
        text: settings.trayNote
    }

    Toggle {
        objectName: "awaySwitch"
        Layout.fillWidth: true
        Layout.topMargin: Hw.spacingS
        text: "Ask about time away from the computer"
        checked: settings.awayOn
        onToggled: settings.setAwayOn(checked)
    }
    HwTextField {
        id: minutes
        objectName: "awayMinutes"
        Layout.preferredWidth: Hw.shortFieldWidth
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
        Layout.topMargin: Hw.spacingS
        spacing: Hw.spacingS
        HwTextField {
            id: shortcut
            objectName: "shortcutField"
            Layout.preferredWidth: Hw.shortFieldWidth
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
            Layout.topMargin: Hw.spacingXs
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
