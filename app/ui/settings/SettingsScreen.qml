pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// The Settings destination: what invoices say about the user, the data actions and About.
// SettingsModel holds the texts and runs the actions.
HwPage {
    id: page
    objectName: "settingsScreen"
    title: "Settings"

    readonly property alias model: settings

    SettingsModel {
        id: settings
        state: AppScope.state
        platform: AppScope.platform
    }

    // Restore: the file, then the question, then the replacement.
    function restore() {
        const file = settings.chooseRestoreFile()
        if (file === "")
            return
        AppScope.confirm("Replace all data?", settings.restoreQuestion(file), "Replace").then(ok => {
            if (ok)
                settings.restore(file)
        })
    }

    component Section: ColumnLayout {
        id: section
        property string heading
        default property alias rows: rowColumn.data
        spacing: Hw.spacingS
        HwLabel {
            text: section.heading
        }
        HwCard {
            Layout.fillWidth: true
            Layout.bottomMargin: Hw.spacingXl
            padding: 0
            ColumnLayout {
                id: rowColumn
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0
            }
        }
    }

    // A row of a section: icon, title, a one-line subtitle and, for rows that open a page, a
    // chevron. Rows without an action are plain text.
    component Row: AbstractButton {
        id: row
        property string iconName
        property string subtitle
        property color subtitleColor: Hw.muted
        property bool mono: false
        property bool chevron: false
        property bool divider: true
        property bool busy: false
        // A row that switches a setting: a switch at the end shows `checked`.
        property bool toggle: false
        Layout.fillWidth: true
        implicitHeight: Math.max(Hw.rowHeight, implicitContentHeight + topPadding + bottomPadding)
        topPadding: Hw.spacingM
        bottomPadding: Hw.spacingM
        focusPolicy: Qt.StrongFocus
        Accessible.role: toggle ? Accessible.CheckBox : enabled ? Accessible.Button : Accessible.StaticText
        Accessible.checkable: toggle
        Accessible.checked: toggle && checked
        Accessible.name: row.text
        Accessible.description: row.subtitle
        Keys.onReturnPressed: row.clicked()
        Keys.onEnterPressed: row.clicked()

        FocusRing {
            shown: row.visualFocus
            inset: true
        }

        background: Rectangle {
            color: row.enabled && (row.pressed || row.hovered || row.visualFocus) ? Hw.tint(Hw.ink, row.pressed ? 0.08 : 0.04) : "transparent"
            HwDivider {
                visible: row.divider
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
            }
        }
        contentItem: RowLayout {
            spacing: Hw.spacingL
            HwIcon {
                visible: row.iconName !== ""
                name: row.iconName
                color: Hw.muted
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Hw.spacingXxs
                Text {
                    Layout.fillWidth: true
                    text: row.text
                    color: Hw.ink
                    elide: Text.ElideRight
                    font.family: Hw.sans
                    font.pixelSize: Hw.bodyLargeSize
                }
                Text {
                    Layout.fillWidth: true
                    visible: row.subtitle !== ""
                    text: row.subtitle
                    color: row.subtitleColor
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: row.mono ? Hw.mono : Hw.sans
                    font.pixelSize: row.mono ? Hw.captionSize : Hw.textSize
                }
            }
            BusyIndicator {
                visible: row.busy
                running: row.busy
                implicitWidth: 24
                implicitHeight: 24
            }
            HwIcon {
                visible: row.chevron
                name: "chevron_right"
                color: Hw.muted
            }
            // On: accent track; off: a muted outline, like the desktop switches.
            Rectangle {
                visible: row.toggle
                implicitWidth: Hw.switchWidth
                implicitHeight: Hw.switchHeight
                radius: height / 2
                color: row.checked ? Hw.accent : "transparent"
                border.width: row.checked ? 0 : 2
                border.color: Hw.muted
                Rectangle {
                    x: row.checked ? parent.width - width - Hw.spacingXs : Hw.spacingXs
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.checked ? Hw.knobOn : Hw.knobOff
                    height: width
                    radius: width / 2
                    color: row.checked ? Hw.onAccent : Hw.muted
                }
            }
        }
        leftPadding: Hw.spacingL
        rightPadding: Hw.spacingL
    }

    Section {
        heading: "On your invoices"
        Row {
            objectName: "businessRow"
            divider: false
            text: "Your business"
            subtitle: settings.businessSubtitle
            chevron: true
            onClicked: SettingsPages.showInvoiceDetails("business")
        }
        Row {
            objectName: "taxRow"
            text: "Tax IDs"
            subtitle: settings.taxSubtitle
            chevron: true
            onClicked: SettingsPages.showInvoiceDetails("tax")
        }
        Row {
            objectName: "bankRow"
            text: "Bank details"
            subtitle: settings.bankSubtitle
            subtitleColor: settings.bankMissing ? Hw.accent : Hw.muted
            chevron: true
            onClicked: SettingsPages.showInvoiceDetails("bank")
        }
        Row {
            objectName: "eInvoiceRow"
            text: "E-invoice details"
            subtitle: "Post code, city, contact and electronic address for XRechnung and Peppol"
            chevron: true
            onClicked: SettingsPages.showInvoiceDetails("einvoice")
        }
        Row {
            objectName: "facturXRow"
            text: "Attach e-invoice data (Factur-X)"
            subtitle: "For clients without an e-invoice format of their own: their software reads the invoice without retyping it"
            toggle: true
            checkable: true
            checked: settings.attachFacturX
            onToggled: settings.attachFacturX = checked
        }
    }

    Section {
        heading: "Your data"
        Row {
            objectName: "folderRow"
            divider: false
            enabled: false
            iconName: "folder"
            text: "Stored on this device"
            subtitle: settings.dataFolder
            mono: true
        }
        Row {
            objectName: "backupRow"
            iconName: "save"
            text: "Back up now"
            subtitle: "A backup is also made every day and before every update"
            onClicked: settings.backUp()
        }
        Row {
            objectName: "restoreRow"
            iconName: "restore"
            text: "Restore from a backup file"
            onClicked: page.restore()
        }
        Row {
            objectName: "importRow"
            iconName: "upload"
            text: "Import from Harvest"
            onClicked: SettingsPages.showImport()
        }
        Row {
            objectName: "exportRow"
            iconName: "download"
            text: "Export to CSV"
            subtitle: settings.exporting ? "Exporting…" : "Every time entry, for a spreadsheet or your accountant"
            busy: settings.exporting
            onClicked: settings.exportCsv()
        }
    }

    Section {
        heading: "On this computer"
        DesktopSettingsSection {
            objectName: "desktopSettings"
            Layout.fillWidth: true
            Layout.margins: Hw.spacingL
        }
    }

    Section {
        heading: "About"
        Row {
            objectName: "privacyRow"
            divider: false
            iconName: "privacy_tip"
            text: "Privacy policy"
            subtitle: "Hourwell collects nothing. No account, no tracking."
            onClicked: settings.openPrivacy()
        }
        Row {
            objectName: "versionRow"
            iconName: "info"
            text: settings.versionTitle
            subtitle: settings.siteAddress
            onClicked: settings.openHome()
        }
    }
}
