import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Hourwell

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

    // The page the user sees: the top page pushed over the shell, else the shell's own. Every
    // page exposes its view-model as `model`.
    readonly property var page: pages.depth > 1 ? pages.currentItem : shell.page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Over the page, while its picture is stale.
        StaleLine {
            Layout.fillWidth: true
            model: window.page ? window.page.model as ViewModel : null
        }

        // The shell, and the pages pushed over it (AppScope.pushPage).
        StackView {
            id: pages
            objectName: "pages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            initialItem: Shell {
                id: shell
                objectName: "shell"
            }
            Component.onCompleted: AppScope.pageHost = pages
        }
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
