import QtQuick

// The bar at the top of a page pushed over the shell: a back arrow and the title, on bg in ink,
// flat. The arrow pops the page unless `back` is handled otherwise (set `onBack`).
Rectangle {
    id: bar

    property string title
    // Extra views at the right end (buttons of the page).
    default property alias actions: actionRow.data
    signal back

    implicitHeight: Hw.appBarHeight
    color: Hw.bg

    HwIconButton {
        id: backButton
        objectName: "appBarBack"
        x: Hw.spacingS
        anchors.verticalCenter: parent.verticalCenter
        iconName: "arrow_back"
        tooltip: "Back"
        onClicked: bar.back()
    }
    Text {
        anchors.left: backButton.right
        anchors.leftMargin: Hw.spacingS
        anchors.right: actionRow.left
        anchors.rightMargin: Hw.spacingS
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        color: Hw.ink
        elide: Text.ElideRight
        font: Hw.title
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: Hw.spacingL
        anchors.verticalCenter: parent.verticalCenter
        spacing: Hw.spacingS
    }

    onBack: AppScope.popPage()
}
