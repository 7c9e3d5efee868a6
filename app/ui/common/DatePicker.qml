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
    width: Math.min(Hw.pickerWidth + leftPadding + rightPadding,
                    parent ? parent.width - 2 * Hw.spacingXl : Hw.dialogMaxWidth)

    CalendarModel {
        id: calendar
    }
    // The days take the focus first; the arrows walk them from the selected day.
    initialFocus: grid

    ColumnLayout {
        width: picker.availableWidth
        spacing: Hw.spacingS

        Text {
            objectName: "datePickerSelected"
            text: calendar.rangeMode ? calendar.rangeText : calendar.selectedText
            color: Hw.ink
            font: Hw.withSize(Hw.body, Hw.pickedDateSize)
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
                // From the keyboard the focus goes along: into the years, and back to the days.
                onClicked: {
                    const byKey = visualFocus
                    picker.choosingYear = !picker.choosingYear
                    if (byKey)
                        (picker.choosingYear ? years : grid).forceActiveFocus(Qt.TabFocusReason)
                }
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
            // Qt 6.4's linter knows no type for a locale; the engine takes it.
            locale: Qt.locale("en_US") // qmllint disable type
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
            Layout.preferredHeight: 6 * Hw.dayCellHeight
            visible: !picker.choosingYear
            // Qt 6.4's linter knows no type for a locale; the engine takes it.
            locale: Qt.locale("en_US") // qmllint disable type
            year: calendar.year
            month: calendar.month - 1
            spacing: 0
            // One Tab stop for the days: arrows move a day or a week, Page Up/Down a month,
            // Home/End to the month's first or last day, Enter or Space chooses the day.
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Table
            Accessible.name: calendar.cursorText
            Keys.onLeftPressed: calendar.moveCursor(-1)
            Keys.onRightPressed: calendar.moveCursor(1)
            Keys.onUpPressed: calendar.moveCursor(-7)
            Keys.onDownPressed: calendar.moveCursor(7)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_PageUp)
                    calendar.moveCursorMonths(-1)
                else if (event.key === Qt.Key_PageDown)
                    calendar.moveCursorMonths(1)
                else if (event.key === Qt.Key_Home)
                    calendar.cursorToMonthEdge(false)
                else if (event.key === Qt.Key_End)
                    calendar.cursorToMonthEdge(true)
                else if (event.key === Qt.Key_Space)
                    calendar.pickCursor()
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    // Chooses the day; once the choice is whole, Enter goes on to OK.
                    calendar.pickCursor()
                    event.accepted = calendar.awaitingLast
                    return
                } else
                    return
                event.accepted = true
            }
            delegate: Item {
                id: dayCell
                required property int day
                required property int month
                required property int year
                // MonthGrid sets context properties on its delegates, which Qt 6.4 refuses for a
                // component bound to its file; so this file is not bound, and a day reaches the
                // calendar through this one property.
                readonly property CalendarModel cal: calendar // qmllint disable unqualified
                // `cal` is checked first: the grid may outlive it while the window closes.
                readonly property bool inMonth: dayCell.cal !== null && dayCell.cal.month > 0 && dayCell.cal.isShown(dayCell.year, dayCell.month + 1)
                readonly property bool selectable: dayCell.inMonth && dayCell.cal.selectable(dayCell.year, dayCell.month + 1, dayCell.day)
                // (Reading a property first makes each mark follow the calendar's changes.)
                readonly property bool selected: dayCell.inMonth && dayCell.cal.selectedDay > 0 && dayCell.cal.isSelected(dayCell.year, dayCell.month + 1, dayCell.day)
                readonly property bool today: dayCell.inMonth && dayCell.cal.isToday(dayCell.year, dayCell.month + 1, dayCell.day)
                // Range mode: the band behind the days from the first to the last.
                readonly property bool inRange: dayCell.inMonth && dayCell.cal.rangeMode && dayCell.cal.inRange(dayCell.year, dayCell.month + 1, dayCell.day)
                readonly property bool rangeFirst: dayCell.inMonth && dayCell.cal.rangeMode && dayCell.cal.isRangeFirst(dayCell.year, dayCell.month + 1, dayCell.day)
                readonly property bool rangeLast: dayCell.inMonth && dayCell.cal.rangeMode && dayCell.cal.isRangeLast(dayCell.year, dayCell.month + 1, dayCell.day)
                readonly property bool cursor: dayCell.inMonth && dayCell.cal.cursorText !== "" && dayCell.cal.isCursor(dayCell.year, dayCell.month + 1, dayCell.day)
                implicitWidth: Hw.dayCellWidth
                implicitHeight: Hw.dayCellHeight

                Rectangle {
                    objectName: "rangeBand"
                    visible: dayCell.inRange && !(dayCell.rangeFirst && dayCell.rangeLast)
                    x: dayCell.rangeFirst ? parent.width / 2 : 0
                    width: dayCell.rangeFirst || dayCell.rangeLast ? parent.width / 2 : parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    height: Hw.dayMarkSize
                    color: Hw.tint(Hw.accent, 0.16)
                }

                Rectangle {
                    anchors.centerIn: parent
                    width: Hw.dayMarkSize
                    height: Hw.dayMarkSize
                    radius: height / 2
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
                    onClicked: dayCell.cal.select(dayCell.year, dayCell.month + 1, dayCell.day)
                }
                // Only the month's own days are announced: the grid's blanks are not days.
                Accessible.role: Accessible.Button
                Accessible.name: dayCell.inMonth ? String(dayCell.day) : ""
                Accessible.ignored: !dayCell.inMonth
                Accessible.selected: dayCell.selected

                FocusRing {
                    shown: dayCell.cursor && grid.visualFocus // qmllint disable unqualified
                    anchors.fill: undefined
                    anchors.centerIn: parent
                    width: Hw.dayMarkSize + 2 * (Hw.focusRingGap + Hw.focusRingWidth)
                    height: width
                    radius: width / 2
                }
            }
        }

        // The years, in place of the month while the year is being chosen.
        YearGrid {
            id: years
            objectName: "datePickerYears"
            Layout.fillWidth: true
            Layout.preferredHeight: 6 * Hw.dayCellHeight + Hw.weekdayRowHeight
            visible: picker.choosingYear
            calendar: calendar
            onChosen: year => {
                const byKey = years.activeFocus
                calendar.showYear(year)
                picker.choosingYear = false
                if (byKey)
                    grid.forceActiveFocus(Qt.TabFocusReason)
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
