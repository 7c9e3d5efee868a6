pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

// The first-run screen: welcome, the business, a first client, and "You’re set". Every rule
// lives in OnboardingModel; this file lays the steps out.
Rectangle {
    id: screen
    objectName: "onboardingScreen"

    color: Hw.bg
    readonly property alias model: onboarding
    // The last step was left from the keyboard: the next one shows its focus ring.
    property bool byKey: false

    OnboardingModel {
        id: onboarding
        state: AppScope.state
    }

    // "Import from Harvest" / "Continue to import": saves the business, then the import page.
    function fromHarvest() {
        if (!onboarding.startImport())
            return
        // The model moves on by itself when the import brings a client (it hears the notification);
        // the page may outlive this screen, so nothing is connected to it.
        SettingsPages.showImport()
    }

    RevealingFlickable {
        id: scroller
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.height + 2 * Hw.spacingXxl
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(Hw.welcomeWidth, scroller.width - 2 * Hw.spacingL)
            x: (scroller.width - width) / 2
            y: Hw.spacingXxl
            spacing: Hw.spacingXl

            // Header: logo, name and, on the two form steps, the step count.
            RowLayout {
                Layout.fillWidth: true
                spacing: Hw.logoGap
                HwLogo {
                    side: Hw.welcomeLogoSize
                }
                Text {
                    text: "Hourwell"
                    color: Hw.ink
                    font.family: Hw.sans
                    font.pixelSize: Hw.brandSize
                    font.weight: Font.Bold
                }
                Item {
                    Layout.fillWidth: true
                }
                MonoText {
                    objectName: "stepText"
                    visible: text !== ""
                    text: onboarding.stepText
                    color: Hw.muted
                    font.pixelSize: Hw.detailSize
                }
            }

            // The four steps; only the current one is shown. Their fields live as long as the
            // screen, so going back shows what was typed.
            ColumnLayout {
                id: welcomeStep
                Layout.fillWidth: true
                visible: onboarding.step === OnboardingModel.Welcome
                spacing: Hw.stackGap
                Heading {
                    text: "Your hours and invoices, on your PC."
                    font.pixelSize: Hw.welcomeSize
                }
                Point {
                    icon: "timer"
                    text: "Punch in and out, or type hours into a weekly timesheet."
                }
                Point {
                    icon: "receipt_long"
                    text: "Turn time into PDF invoices in your clients’ currency."
                }
                Point {
                    icon: "lock"
                    text: "No account and no cloud. Everything stays in a file on this computer."
                }
                Item {
                    implicitHeight: Hw.spacingS
                }
                FilledButton {
                    objectName: "setUpButton"
                    Layout.fillWidth: true
                    implicitHeight: Hw.mainButtonHeight
                    text: "Set up in a minute"
                    Accessible.name: text
                    onClicked: onboarding.setUp()
                }
                OutlinedButton {
                    objectName: "fromHarvestButton"
                    Layout.fillWidth: true
                    text: "I’m moving from Harvest"
                    Accessible.name: text
                    onClicked: onboarding.movingFromHarvest()
                }
                TextButton {
                    objectName: "skipSetupButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Skip setup"
                    Accessible.name: text
                    onClicked: onboarding.finish()
                }
            }
            ColumnLayout {
                id: businessStep
                Layout.fillWidth: true
                onVisibleChanged: if (visible) nameField.field.forceActiveFocus()
                visible: onboarding.step === OnboardingModel.BusinessStep
                spacing: Hw.spacingL
                Heading {
                    text: "Who’s sending the invoices?"
                }
                Para {
                    text: "Your name goes at the top of every invoice. Your country sets the tax and bank fields. Change either later in Settings."
                }
                HwTextField {
                    id: nameField
                    objectName: "businessNameField"
                    Layout.fillWidth: true
                    Layout.topMargin: Hw.spacingS
                    label: "Business or your name"
                    text: onboarding.businessName
                    onTextEdited: onboarding.businessName = text
                    
                }
                HwLabel {
                    Layout.topMargin: Hw.spacingS
                    text: "You work from"
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Hw.spacingS
                    Repeater {
                        model: onboarding.countries
                        HwChip {
                            id: chip
                            required property string optionCode
                            required property string label
                            objectName: "chip_" + chip.optionCode
                            text: chip.label
                            selected: onboarding.country === chip.optionCode
                            onClicked: onboarding.chooseCountry(chip.optionCode)
                        }
                    }
                }
                HwComboBox {
                    objectName: "currencyBox"
                    Layout.fillWidth: true
                    Layout.topMargin: Hw.spacingS
                    label: "Currency you usually invoice in"
                    model: onboarding.currencies
                    textRole: "label"
                    currentIndex: onboarding.currencyIndex
                    Accessible.name: label
                    onPicked: index => onboarding.chooseCurrency(onboarding.currencies.codeAt(index))
                }
                Buttons {
                    TextButton {
                        objectName: "businessBack"
                        text: "Back"
                        tone: Hw.ink
                        Accessible.name: text
                        onClicked: onboarding.back()
                    }
                    OutlinedButton {
                        objectName: "importButton"
                        visible: !onboarding.fromHarvest
                        text: "Import from Harvest"
                        Accessible.name: text
                        onClicked: screen.fromHarvest()
                    }
                    FilledButton {
                        objectName: "businessContinue"
                        text: onboarding.fromHarvest ? "Continue to import" : "Continue"
                        Accessible.name: text
                        onClicked: onboarding.fromHarvest ? screen.fromHarvest() : onboarding.continueBusiness()
                    }
                }
            }
            ColumnLayout {
                id: clientStep
                Layout.fillWidth: true
                onVisibleChanged: if (visible) clientField.field.forceActiveFocus()
                visible: onboarding.step === OnboardingModel.ClientStep
                spacing: Hw.spacingL
                Heading {
                    text: "Your first client"
                }
                Para {
                    text: "Time is tracked against a project, and each project has its own hourly rate."
                }
                HwTextField {
                    id: clientField
                    objectName: "clientNameField"
                    Layout.fillWidth: true
                    Layout.topMargin: Hw.spacingS
                    label: "Client name"
                    text: onboarding.clientName
                    onTextEdited: onboarding.clientName = text
                    
                }
                // Side by side where both labels fit, one above the other on a narrow window.
                GridLayout {
                    Layout.fillWidth: true
                    columns: width < 1.6 * Hw.fieldWidth ? 1 : 2
                    columnSpacing: Hw.spacingM
                    rowSpacing: Hw.spacingM
                    HwTextField {
                        id: projectField
                        objectName: "projectField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        label: "Project"
                        placeholderText: projectField.field.activeFocus ? "General" : ""
                        text: onboarding.projectName
                            onTextEdited: onboarding.projectName = text
                    }
                    HwTextField {
                        objectName: "rateField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        label: onboarding.rateLabel
                        mono: true
                        text: onboarding.rate
                        hint: onboarding.rateUnderstood
                        field.inputMethodHints: Qt.ImhFormattedNumbersOnly
                            onTextEdited: onboarding.rate = text
                    }
                }
                HwCard {
                    Layout.fillWidth: true
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: Hw.payCardGap
                        Text {
                            Layout.fillWidth: true
                            text: "Get paid faster (optional)"
                            color: Hw.ink
                            font.family: Hw.sans
                            font.pixelSize: Hw.bodyLargeSize
                            font.weight: Font.DemiBold
                        }
                        Para {
                            font.pixelSize: Hw.textSize
                            text: "Create a Payment Link in Stripe (Payment Links › New) or Razorpay (Payment Links › Create) and paste it here. Invoices for this client then show a “Pay” button your client can click. Hourwell never sees the money; it goes straight to your Stripe or Razorpay account."
                        }
                        HwTextField {
                            id: linkField
                            objectName: "payLinkField"
                            Layout.fillWidth: true
                            Layout.topMargin: Hw.payLinkGap
                            label: "Payment link"
                            placeholderText: linkField.field.activeFocus ? "https://buy.stripe.com/… or https://rzp.io/l/…" : ""
                            text: onboarding.payLink
                                    onTextEdited: onboarding.payLink = text
                        }
                    }
                }
                Text {
                    objectName: "clientError"
                    Layout.fillWidth: true
                    visible: onboarding.error !== ""
                    text: onboarding.error
                    color: Hw.error
                    wrapMode: Text.Wrap
                    font.family: Hw.sans
                    font.pixelSize: Hw.textSize
                }
                Buttons {
                    TextButton {
                        objectName: "clientBack"
                        text: "Back"
                        tone: Hw.ink
                        Accessible.name: text
                        onClicked: onboarding.back()
                    }
                    TextButton {
                        objectName: "skipClientButton"
                        text: "Skip"
                        tone: Hw.ink
                        Accessible.name: text
                        onClicked: {
                            screen.byKey = visualFocus
                            onboarding.skipClient()
                        }
                    }
                    FilledButton {
                        objectName: "clientContinue"
                        text: "Continue"
                        Accessible.name: text
                        onClicked: {
                            screen.byKey = visualFocus
                            onboarding.saveClient()
                        }
                    }
                }
            }
            ColumnLayout {
                id: readyStep
                Layout.fillWidth: true
                // The step's one button takes the focus, so Enter goes on from the keyboard.
                onVisibleChanged: if (visible) startTracking.forceActiveFocus(screen.byKey ? Qt.TabFocusReason : Qt.OtherFocusReason)
                visible: onboarding.step === OnboardingModel.Ready
                spacing: Hw.spacingXl
                Heading {
                    text: "You’re set"
                }
                FilledButton {
                    id: startTracking
                    objectName: "startTrackingButton"
                    Layout.fillWidth: true
                    implicitHeight: Hw.mainButtonHeight
                    text: "Start tracking"
                    Accessible.name: text
                    onClicked: onboarding.finish()
                }
            }
        }
    }

    component Heading: Text {
        Layout.fillWidth: true
        color: Hw.ink
        wrapMode: Text.Wrap
        font.family: Hw.sans
        font.pixelSize: Hw.stepTitleSize
        font.weight: Font.Bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    component Para: Text {
        Layout.fillWidth: true
        color: Hw.muted
        wrapMode: Text.Wrap
        font.family: Hw.sans
        font.pixelSize: Hw.leadSize
    }
    component Point: RowLayout {
        id: point
        property string icon
        property string text
        Layout.fillWidth: true
        spacing: Hw.pointGap
        HwIcon {
            Layout.alignment: Qt.AlignTop
            name: point.icon
            color: Hw.accent
        }
        Text {
            Layout.fillWidth: true
            text: point.text
            color: Hw.ink
            wrapMode: Text.Wrap
            font.family: Hw.sans
            font.pixelSize: Hw.bodyLargeSize
        }
    }

    // A right-aligned row of a step's buttons that wraps when the screen is narrow. Children are
    // declared left to right, the emphasised button last, so Tab goes the way they read; the
    // spacer in front pushes them to the right edge while they fit on one line.
    component Buttons: Flow {
        id: buttonRow
        Layout.fillWidth: true
        Layout.topMargin: Hw.spacingS
        spacing: Hw.spacingS
        Item {
            height: 1
            visible: width > 0
            width: {
                let used = 0
                for (let i = 1; i < buttonRow.children.length; ++i) {
                    const child = buttonRow.children[i]
                    if (child.visible)
                        used += child.implicitWidth + buttonRow.spacing
                }
                return Math.max(0, buttonRow.width - used)
            }
        }
    }
}
