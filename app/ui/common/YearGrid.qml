pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Hourwell

// The date picker's years, three to a row, the shown year marked; it opens on the shown year. A
// click on a year reports it (`chosen`). From the keyboard it is one Tab stop: the arrows move
// the cursor (ringed), Enter or Space chooses.
GridView {
    id: root

    required property CalendarModel calendar

    signal chosen(int year)

    clip: true
    cellWidth: width / 3
    cellHeight: Hw.yearCellHeight
    // `calendar` is checked first: the grid may outlive it while the window closes.
    model: root.calendar ? root.calendar.years : []
    ScrollBar.vertical: ScrollBar {}
    activeFocusOnTab: true
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: false
    Accessible.role: Accessible.List
    Accessible.name: "Year"
    onVisibleChanged: {
        if (visible && root.calendar) {
            currentIndex = root.calendar.year - root.calendar.firstYear
            positionViewAtIndex(currentIndex, GridView.Center)
        }
    }
    function chooseCurrent() {
        if (root.calendar && currentIndex >= 0)
            root.chosen(root.calendar.firstYear + currentIndex)
    }
    Keys.onReturnPressed: chooseCurrent()
    Keys.onEnterPressed: chooseCurrent()
    Keys.onSpacePressed: chooseCurrent()

    delegate: Item {
        id: yearCell
        required property int modelData
        required property int index
        readonly property bool current: root.calendar !== null && yearCell.modelData === root.calendar.year
        width: root.cellWidth
        height: root.cellHeight
        Rectangle {
            anchors.centerIn: parent
            width: Hw.yearMarkWidth
            height: Hw.yearMarkHeight
            radius: height / 2
            color: yearCell.current ? Hw.accent : yearMouse.containsMouse ? Hw.tint(Hw.ink, 0.08) : "transparent"
        }
        Text {
            anchors.centerIn: parent
            text: yearCell.modelData
            color: yearCell.current ? Hw.onAccent : Hw.ink
            font: Hw.bodyLarge
        }
        MouseArea {
            id: yearMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.chosen(yearCell.modelData)
        }
        Accessible.role: Accessible.ListItem
        Accessible.name: String(yearCell.modelData)
        Accessible.selected: yearCell.current
        FocusRing {
            shown: root.activeFocus && yearCell.index === root.currentIndex
            anchors.fill: undefined
            anchors.centerIn: parent
            width: Hw.yearMarkWidth + 2 * (Hw.focusRingGap + Hw.focusRingWidth)
            height: Hw.yearMarkHeight + 2 * (Hw.focusRingGap + Hw.focusRingWidth)
            radius: height / 2
        }
    }
}
