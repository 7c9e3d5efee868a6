import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hourwell

// A date picker of our theme: a month grid from 1 January 2000 to 1 January 2100, with a year
// list behind the month title. openAt(year, month, day) shows it (months 1..12); `picked`
// reports the chosen date when the user presses OK. openRange(...) picks a range of days instead
// (first tap the first day, second tap the last) and reports it with `pickedRange`. Cancel,
// Escape or a click outside change nothing.
HwDialog {
    id: picker
    objectName: "datePicker"

    signal picked(int year, int month, int day)
    signal pickedRange(int firstYear, int firstMonth, int firstDay, int lastYear, int lastMonth, int lastDay)

    property bool choosingYear: false

    function openAt(year, month, day) {
        calendar.reset(year, month, day)
        choosingYear = false
        open()
    }

    // Only the days `first` … `last` (ISO dates, "" for no limit) may be chosen; call before openAt.
    function limit(first, last) {
        calendar.limit(first, last)
    }

    // `days` is [year, month, day, year, month, day]: the first and the last day.
    function openRange(days) {
        calendar.resetRange(days[0], days[1], days[2], days[3], days[4], days[5])
        choosingYear = false
        open()
    }

    title: calendar.rangeMode ? "Select range" : "Select date"
    width: Math.min(328 + leftPadding + rightPadding, parent ? parent.width - 48 : 560)

    CalendarModel {
        id: calendar
    }

    ColumnLayout {
        width: picker.availableWidth
        spacing: 8

        Text {
            objectName: "datePickerSelected"
            text: calendar.rangeMode ? calendar.rangeText : calendar.selectedText
            color: Hw.ink
            font: Hw.derive(Hw.body, { pixelSize: 28 })
        }
        HwDivider {
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            TextButton {
                objectName: "datePickerMonth"
                text: calendar.title
                tone: Hw.ink
                iconName: "arrow_drop_down"
                onClicked: picker.choosingYear = !picker.choosingYear
            }
            Item { Layout.fillWidth: true }
            HwIconButton {
                visible: !picker.choosingYear
                iconName: "chevron_left"
                tooltip: "Previous month"
                enabled: calendar.canPrevious
                onClicked: calendar.previousMonth()
            }
            HwIconButton {
                visible: !picker.choosingYear
                iconName: "chevron_right"
                tooltip: "Next month"
                enabled: calendar.canNext
                onClicked: calendar.nextMonth()
            }
        }

        // The month.
        DayOfWeekRow {
            Layout.fillWidth: true
            visible: !picker.choosingYear
            locale: Qt.locale("en_US")
            delegate: Text {
                required property string shortName
                text: shortName.charAt(0)
                color: Hw.muted
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Hw.caption
            }
        }
        MonthGrid {
            id: grid
            objectName: "datePickerGrid"
            Layout.fillWidth: true
            Layout.preferredHeight: 6 * 44
            visible: !picker.choosingYear
            locale: Qt.locale("en_US")
            year: calendar.year
            month: calendar.month - 1
            spacing: 0
            delegate: Item {
                id: dayCell
                required property int day
                required property int month
                required property int year
                // `calendar` is checked first: the grid may outlive it while the window closes.
                readonly property bool inMonth: calendar !== null && dayCell.month === grid.month
                readonly property bool selectable: inMonth && calendar.selectable(dayCell.year, dayCell.month + 1, dayCell.day)
                // (Reading a property first makes each mark follow the calendar's changes.)
                readonly property bool selected: inMonth && calendar.selectedDay > 0 && calendar.isSelected(dayCell.year, dayCell.month + 1, dayCell.day)
                readonly property bool today: inMonth && calendar.isToday(dayCell.year, dayCell.month + 1, dayCell.day)
                // Range mode: the band behind the days from the first to the last.
                readonly property bool inRange: inMonth && calendar.rangeMode && calendar.inRange(dayCell.year, dayCell.month + 1, dayCell.day)
                readonly property bool rangeFirst: inMonth && calendar.rangeMode && calendar.isRangeFirst(dayCell.year, dayCell.month + 1, dayCell.day)
                readonly property bool rangeLast: inMonth && calendar.rangeMode && calendar.isRangeLast(dayCell.year, dayCell.month + 1, dayCell.day)
                implicitWidth: 40
                implicitHeight: 44

                Rectangle {
                    objectName: "rangeBand"
                    visible: dayCell.inRange && !(dayCell.rangeFirst && dayCell.rangeLast)
                    x: dayCell.rangeFirst ? parent.width / 2 : 0
                    width: dayCell.rangeFirst || dayCell.rangeLast ? parent.width / 2 : parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    height: 38
                    color: Hw.tint(Hw.accent, 0.16)
                }

                Rectangle {
                    anchors.centerIn: parent
                    width: 38
                    height: 38
                    radius: 19
                    visible: dayCell.inMonth
                    color: dayCell.selected ? Hw.accent : dayMouse.containsMouse && dayCell.selectable ? Hw.tint(Hw.ink, 0.08) : "transparent"
                    border.width: dayCell.today && !dayCell.selected ? 1 : 0
                    border.color: Hw.accent
                }
                Text {
                    anchors.centerIn: parent
                    visible: dayCell.inMonth
                    text: dayCell.day
                    color: dayCell.selected ? Hw.onAccent : !dayCell.selectable ? Hw.tint(Hw.ink, 0.38) : dayCell.today && !dayCell.inRange ? Hw.accent : Hw.ink
                    font: Hw.body
                }
                MouseArea {
                    id: dayMouse
                    anchors.fill: parent
                    enabled: dayCell.selectable
                    hoverEnabled: true
                    onClicked: calendar.select(dayCell.year, dayCell.month + 1, dayCell.day)
                }
                Accessible.role: Accessible.Button
                Accessible.name: dayCell.day
            }
        }

        // The years, made only while chosen so the list costs nothing otherwise.
        Loader {
            Layout.fillWidth: true
            Layout.preferredHeight: 6 * 44 + 28
            active: picker.choosingYear
            visible: active
            sourceComponent: GridView {
                id: years
                objectName: "datePickerYears"
                clip: true
                cellWidth: width / 3
                cellHeight: 52
                model: calendar.years
                ScrollBar.vertical: ScrollBar {}
                Component.onCompleted: positionViewAtIndex(calendar.year - calendar.firstYear, GridView.Center)
                delegate: Item {
                    id: yearCell
                    required property int modelData
                    width: years.cellWidth
                    height: years.cellHeight
                    readonly property bool current: calendar !== null && modelData === calendar.year
                    Rectangle {
                        anchors.centerIn: parent
                        width: 72
                        height: 36
                        radius: 18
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
                        onClicked: {
                            calendar.showYear(yearCell.modelData)
                            picker.choosingYear = false
                        }
                    }
                }
            }
        }
    }

    buttons: [
        TextButton {
            objectName: "datePickerCancel"
            text: "Cancel"
            onClicked: picker.close()
        },
        TextButton {
            objectName: "datePickerOk"
            text: "OK"
            onClicked: {
                picker.close()
                if (calendar.rangeMode) {
                    const d = calendar.rangeEnds()
                    picker.pickedRange(d[0], d[1], d[2], d[3], d[4], d[5])
                } else {
                    picker.picked(calendar.selectedYear, calendar.selectedMonth, calendar.selectedDay)
                }
            }
        }
    ]
}
