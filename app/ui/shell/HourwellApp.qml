import QtQuick
import QtQuick.Controls.Basic

// The root window. Start-up sets its geometry and shows it; the theme comes from Hw, which
// follows the system's light or dark setting.
ApplicationWindow {
    id: window

    title: "Hourwell"
    width: 1280
    height: 820
    color: Hw.bg
    locale: Qt.locale("en_US") // qmllint disable type
    font: Hw.body

    // Controls we did not restyle still take the palette's colours.
    palette {
        window: Hw.bg
        windowText: Hw.ink
        base: Hw.surface
        alternateBase: Hw.bg
        text: Hw.ink
        button: Hw.surface
        buttonText: Hw.ink
        brightText: Hw.onAccent
        highlight: Hw.accent
        highlightedText: Hw.onAccent
        light: Hw.surface
        midlight: Hw.line
        mid: Hw.line
        dark: Hw.ink
        shadow: Hw.ink
        placeholderText: Hw.muted
        toolTipBase: Hw.ink
        toolTipText: Hw.bg
        link: Hw.accent
    }

    // The shell, and the pages pushed over it (AppScope.pushPage).
    StackView {
        id: pages
        objectName: "pages"
        anchors.fill: parent
        initialItem: Shell {
            id: shell
            objectName: "shell"
        }
        Component.onCompleted: AppScope.pageHost = pages
    }

    ToastHost {
        anchors.fill: parent
        anchors.bottomMargin: pages.depth > 1 ? 0 : shell.bottomChrome
    }

    ConfirmDialog {}

    DesktopPresence {
        window: window
    }
}
