#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One measure of the theme: a constexpr function for C++ and a constant property of the same
// name for QML (moc expands the macro, so the property is as if written out).
#define THEME_MEASURE(Type, name, value) \
    Q_PROPERTY(Type name READ name CONSTANT) \
    static constexpr Type name() { return value; }

// The measures of the theme that are not colours: the type scale and the font roles, the radii,
// the spacings and the named measures off that scale, the sizes of the controls and rows, and
// the layout breakpoints. Defined once here, read by C++ (the view-models' layout rules) and by
// QML through the palette `Hw`, which re-exports every one (`Hw.body`, `Hw.spacingM`,
// `Hw.rowHeight`, `Hw.wideMin`, ...). Views use `Hw`; this type is its source, so a denser or
// looser layout is an edit of this file.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString sans READ sans CONSTANT)
    Q_PROPERTY(QString mono READ mono CONSTANT)
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont heading READ heading CONSTANT)
    Q_PROPERTY(QFont sectionTitle READ sectionTitle CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont lead READ lead CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QFont detail READ detail CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont overline READ overline CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont button READ button CONSTANT)
    Q_PROPERTY(QFont monoBody READ monoBody CONSTANT)
    Q_PROPERTY(QFont monoDisplay READ monoDisplay CONSTANT)

public:
    // Every text uses the sans family; every figure (clock, duration, money, time stamp) mono.
    static inline const QString kSans = QStringLiteral("Space Grotesk");
    static inline const QString kMono = QStringLiteral("IBM Plex Mono");

    // Windows at least this wide use the navigation rail and the wide page margins.
    static constexpr int kWideMin = 760;
    // Pages at least this wide lay the Today screen's running card out in one row.
    static constexpr int kCardWideMin = 640;
    // Windows at least this wide show the week as one grid; narrower, a chart and compact cells.
    static constexpr int kGridWideMin = 600;
    // Pages at least this wide lay each line of the invoice sheet out in one row.
    static constexpr int kSheetWideMin = 640;

    using QObject::QObject;

    // The type scale in pixels, smallest first. The font roles are made from it; a text that
    // sets its own weight or letter spacing takes its size from it (`font.pixelSize: Hw.leadSize`).
    THEME_MEASURE(int, overlineSize, 11)    // small capitals, badges, the invoice sheet's labels
    THEME_MEASURE(int, captionSize, 12)     // notes under fields, column headers, a chart's days
    THEME_MEASURE(int, detailSize, 13)      // a row's second line, time stamps, short notes
    THEME_MEASURE(int, textSize, 14)        // running text
    THEME_MEASURE(int, leadSize, 15)        // a row's title or figure, a lead paragraph
    THEME_MEASURE(int, bodyLargeSize, 16)   // fields, buttons, a setting's title
    THEME_MEASURE(int, headingSize, 18)     // card and section titles
    THEME_MEASURE(int, titleSize, 22)       // app bar titles
    THEME_MEASURE(int, headlineSize, 24)    // dialog titles, narrow page titles
    THEME_MEASURE(int, displaySize, 52)     // the big clock
    // Text sizes of one place each, off the scale.
    THEME_MEASURE(int, brandSize, 20)          // the program's name beside the welcome logo
    THEME_MEASURE(int, sheetTotalSize, 20)     // the total due on the invoice sheet
    THEME_MEASURE(int, figureSize, 26)         // a figure shown large: the bar's clock, import counts
    THEME_MEASURE(int, stepTitleSize, 26)      // the headings of the welcome steps
    THEME_MEASURE(int, recordTitleSize, 28)    // a client's name atop its page
    THEME_MEASURE(int, pickedDateSize, 28)     // the chosen date atop the date picker
    THEME_MEASURE(int, pageTitleWideSize, 30)  // a page's title on wide windows
    THEME_MEASURE(int, wheelSize, 32)          // the time wheel's chosen number and its colon
    THEME_MEASURE(int, sheetTitleSize, 32)     // "Invoice" atop the sheet on wide pages
    THEME_MEASURE(int, welcomeSize, 34)        // the welcome screen's headline
    // The smallest a figure shrinks to so that it fits its box.
    THEME_MEASURE(int, cellMinSize, 8)         // a week cell's hours
    THEME_MEASURE(int, statMinSize, 10)        // an import count
    // Letter spacing, in pixels.
    THEME_MEASURE(double, capsTracking, 1.0)       // small capitals: headers, labels, status words
    THEME_MEASURE(double, titleTracking, -0.5)     // a page's title
    THEME_MEASURE(double, badgeTracking, 0.6)      // a badge's word
    THEME_MEASURE(double, barLabelTracking, 1.2)   // the running bar's "RUNNING"

    // The font roles, largest first.
    static QFont headline() { return make(kSans, headlineSize()); }  // dialog titles, narrow page titles
    static QFont title() { return make(kSans, titleSize()); }  // app bar titles
    static QFont heading() { return make(kSans, headingSize()); }  // card titles
    static QFont sectionTitle() { return make(kSans, headingSize(), QFont::DemiBold); }  // a page's parts
    static QFont bodyLarge() { return make(kSans, bodyLargeSize()); }  // fields, buttons
    static QFont lead() { return make(kSans, leadSize()); }  // a row's title, an empty card's message
    static QFont body() { return make(kSans, textSize()); }  // running text
    static QFont bodyStrong() { return make(kSans, textSize(), QFont::DemiBold); }  // a total's name
    static QFont detail() { return make(kSans, detailSize()); }  // a row's second line, a form's error
    static QFont caption() { return make(kSans, captionSize()); }  // notes under fields, headers
    static QFont overline() { return make(kSans, overlineSize(), QFont::DemiBold); }  // small capitals
    static QFont label() { return make(kSans, textSize(), QFont::Medium); }  // tabs, secondary buttons
    static QFont button() { return make(kSans, bodyLargeSize(), QFont::DemiBold); }  // primary buttons
    static QFont monoBody() { return make(kMono, textSize()); }  // figures in running text
    static QFont monoDisplay() { return make(kMono, displaySize(), QFont::Medium); }  // the big clock
    static QString sans() { return kSans; }
    static QString mono() { return kMono; }

    // `base` at another pixel size, or at another weight (a QML `Font` weight), for the rare text
    // no role fits. (QML does not take both `font:` and `font.weight:` on one object.)
    Q_INVOKABLE static QFont withSize(const QFont &base, int pixelSize)
    {
        QFont font = base;
        font.setPixelSize(pixelSize);
        return font;
    }
    Q_INVOKABLE static QFont withWeight(const QFont &base, int weight)
    {
        QFont font = base;
        font.setWeight(QFont::Weight(weight));
        return font;
    }

    THEME_MEASURE(int, radius, 6)             // cards, fields, buttons, dialogs, chart bars
    THEME_MEASURE(int, radiusSmall, 4)        // time stamps, week cells, toasts, sheet fields
    THEME_MEASURE(int, chipRadius, 8)         // choice chips
    THEME_MEASURE(int, barRadius, 14)         // the running bar's panel
    THEME_MEASURE(int, barButtonRadius, 10)   // the compact running bar's stop button
    THEME_MEASURE(double, disabledOpacity, 0.38)  // ink of a disabled control
    THEME_MEASURE(int, focusRingWidth, 2)     // the keyboard focus ring's stroke
    THEME_MEASURE(int, focusRingGap, 2)       // the ring's distance outside its control

    // The spacing scale: paddings, gaps and margins.
    THEME_MEASURE(int, spacingXxs, 2)    // between the lines of one item, between week cells
    THEME_MEASURE(int, spacingXs, 4)
    THEME_MEASURE(int, spacingS, 8)
    THEME_MEASURE(int, spacingM, 12)
    THEME_MEASURE(int, spacingL, 16)
    THEME_MEASURE(int, spacingXl, 24)
    THEME_MEASURE(int, spacingXxl, 32)   // a page's top and bottom margins, before its last part
    // Paddings, gaps and margins of one kind of place, off the scale.
    THEME_MEASURE(int, pagePadWide, 40)        // a page's side margins on wide windows
    THEME_MEASURE(int, sheetPadWide, 40)       // inside the invoice sheet on wide pages
    THEME_MEASURE(int, tagPadX, 6)             // beside the word of a badge or a time stamp
    THEME_MEASURE(int, tagPadY, 3)             // above and below it
    THEME_MEASURE(int, fieldEndPad, 48)        // a drop-down's end: room for its arrow
    THEME_MEASURE(int, logoGap, 10)            // between the logo and the program's name
    THEME_MEASURE(int, pointGap, 14)           // between a welcome point's icon and its text
    THEME_MEASURE(int, stackGap, 20)           // between a details page's fields, the welcome points
    THEME_MEASURE(int, clockGap, 20)           // between the running clock and "Punch out"
    THEME_MEASURE(int, payCardGap, 10)         // between the lines of the welcome's payment card
    THEME_MEASURE(int, payLinkGap, 6)          // and more above its link field
    THEME_MEASURE(int, barPad, 14)             // inside the running bar, extended
    THEME_MEASURE(int, barPadCompact, 10)      // inside the running bar, compact
    THEME_MEASURE(int, barGap, 6)              // above the bar's clock, beside its stop icon
    THEME_MEASURE(int, toastMarginX, 15)       // between a toast and the window's sides
    THEME_MEASURE(int, toastMarginBottom, 10)  // between a toast and the window's bottom
    THEME_MEASURE(int, toastPadY, 14)          // above and below a toast's message
    THEME_MEASURE(int, cellPadYCompact, 14)    // above and below a compact week cell's hours
    THEME_MEASURE(int, chartBarGap, 6)         // between a day's bar and its letter
    THEME_MEASURE(int, compactRowGap, 6)       // between a project's name and its compact cells
    THEME_MEASURE(int, compactTotalsGap, 10)   // above and below the compact grid's day totals
    THEME_MEASURE(int, actionRowPadY, 10)      // above and below an invoice action's texts
    THEME_MEASURE(int, sheetFieldPadX, 6)      // beside the text of a field on the invoice sheet
    THEME_MEASURE(int, sheetGap, 6)            // between the rows of the sheet's lines and totals
    THEME_MEASURE(int, payBoxPad, 14)          // inside the sheet's payment box

    // The sizes of controls, rows and columns.
    THEME_MEASURE(int, fieldHeight, 56)        // text fields and drop-downs
    THEME_MEASURE(int, fieldWidth, 280)        // a field nothing stretches
    THEME_MEASURE(int, shortFieldWidth, 240)   // a field for a number or a shortcut
    THEME_MEASURE(int, buttonHeight, 48)       // filled and outlined buttons, at least
    THEME_MEASURE(int, buttonMinWidth, 64)     // a button or a segment, at least
    THEME_MEASURE(int, mainButtonHeight, 52)   // the one big action of a screen
    THEME_MEASURE(int, largeButtonHeight, 56)  // "Punch in" and "Punch out", as tall as the fields
    THEME_MEASURE(int, punchOutMinWidth, 140)  // "Punch out", at least
    THEME_MEASURE(int, controlHeight, 40)      // text buttons, icon buttons (square), segments
    THEME_MEASURE(int, chipHeight, 32)         // choice chips
    THEME_MEASURE(int, menuItemHeight, 48)     // an option of a drop-down or a pick list
    THEME_MEASURE(int, menuMaxHeight, 320)     // a drop-down's list, at most
    THEME_MEASURE(int, switchWidth, 40)        // a switch's track
    THEME_MEASURE(int, switchHeight, 24)
    THEME_MEASURE(int, knobOn, 16)             // a switch's knob, on
    THEME_MEASURE(int, knobOff, 12)            // and off
    THEME_MEASURE(int, progressHeight, 4)      // a progress bar
    THEME_MEASURE(int, toastHeight, 48)        // a toast of one line
    THEME_MEASURE(int, rowHeight, 64)          // a row of a list card, at least
    THEME_MEASURE(int, actionRowHeight, 56)    // a row of an invoice's actions, at least
    THEME_MEASURE(int, actionRowWidth, 320)    // and its width when nothing stretches it
    THEME_MEASURE(int, appBarHeight, 64)       // the bar atop a pushed page
    THEME_MEASURE(int, bottomNavHeight, 80)    // the narrow layout's navigation bar
    THEME_MEASURE(int, navPillWidth, 64)       // the pill of its selected destination
    THEME_MEASURE(int, railWidth, 232)         // the wide layout's navigation rail
    THEME_MEASURE(int, railBarWidth, 220)      // the running bar in the rail
    THEME_MEASURE(int, railLogoSize, 30)       // the logo atop the rail
    THEME_MEASURE(int, railItemHeight, 56)     // a destination of the rail
    THEME_MEASURE(int, railPillWidth, 56)      // the pill of its selected destination
    THEME_MEASURE(int, pillHeight, 32)         // a destination's pill, rail or bar
    THEME_MEASURE(int, welcomeLogoSize, 32)    // the logo atop the welcome screen
    THEME_MEASURE(int, dialogMaxWidth, 560)    // a dialog, at most
    THEME_MEASURE(int, dialogMinWidth, 280)    // a question, at least
    THEME_MEASURE(int, pickerWidth, 328)       // the date and time pickers' content
    THEME_MEASURE(int, entryDialogWidth, 420)  // the entry dialog's form
    THEME_MEASURE(int, awayDialogWidth, 440)   // the away question
    THEME_MEASURE(int, clientDialogWidth, 440)    // the client dialog's form
    THEME_MEASURE(int, projectDialogWidth, 400)   // the project dialog's form
    THEME_MEASURE(int, actionsDialogWidth, 400)   // an invoice's actions
    THEME_MEASURE(int, markPaidDialogWidth, 360)  // "When did it arrive?"
    THEME_MEASURE(int, welcomeWidth, 560)      // the welcome screen's column, at most
    THEME_MEASURE(int, detailsPageWidth, 640)  // a business details page's column, at most
    THEME_MEASURE(int, clientPageWidth, 760)   // a client's page, at most
    THEME_MEASURE(int, sheetMaxWidth, 820)     // the invoice sheet, at most
    THEME_MEASURE(int, previewMaxWidth, 860)   // the PDF preview, at most
    THEME_MEASURE(int, dayCellWidth, 40)       // a day of the date picker's month
    THEME_MEASURE(int, dayCellHeight, 44)
    THEME_MEASURE(int, dayMarkSize, 38)        // the circle of the chosen day
    THEME_MEASURE(int, weekdayRowHeight, 28)   // the weekday initials, which the year list covers
    THEME_MEASURE(int, yearCellHeight, 52)     // a row of the year list
    THEME_MEASURE(int, yearMarkWidth, 72)      // the pill of the shown year
    THEME_MEASURE(int, yearMarkHeight, 36)
    THEME_MEASURE(int, wheelWidth, 88)         // a wheel of the time picker
    THEME_MEASURE(int, wheelHeight, 200)
    THEME_MEASURE(int, weekNameColumn, 220)    // the wide week grid's project column
    THEME_MEASURE(int, weekDayColumn, 76)      // a day's column
    THEME_MEASURE(int, weekTotalColumn, 84)    // the totals column
    THEME_MEASURE(int, weekHeaderHeight, 44)   // its header row
    THEME_MEASURE(int, weekRowHeight, 68)      // a project's row
    THEME_MEASURE(int, weekTotalsHeight, 48)   // the day totals' row
    THEME_MEASURE(int, weekCellWidth, 60)      // a week cell nothing stretches
    THEME_MEASURE(int, chartHeight, 100)       // the narrow week's bar chart
    THEME_MEASURE(int, statFigureHeight, 36)   // the box an import count is fitted into
    THEME_MEASURE(int, statCardWidth, 172)     // a figure card of a client's page
    THEME_MEASURE(int, summaryWidth, 180)      // a figure of the Invoices summary
    THEME_MEASURE(int, notesLineHeight, 22)    // a line of the client dialog's notes
    THEME_MEASURE(int, sheetRowHeight, 34)     // a row of the invoice sheet: client, line, total
    THEME_MEASURE(int, readyRowHeight, 36)     // a row of "Ready to send", at least
    THEME_MEASURE(int, lackRowHeight, 32)      // a row of what the e-invoice data lacks
    THEME_MEASURE(int, sheetHeadingsHeight, 16)  // the row of the sheet's line headings
    THEME_MEASURE(int, sheetTimeWidth, 80)     // the time field of a line on the sheet
    THEME_MEASURE(int, sheetRateWidth, 96)     // its rate field
    THEME_MEASURE(int, sheetAmountWidth, 150)  // its amount, on wide pages
    THEME_MEASURE(int, sheetEndRoom, 40)       // right of the amounts: room for a line's remove button
    THEME_MEASURE(int, sheetLineGap, 8)        // before a line's time and rate fields
    THEME_MEASURE(int, sheetUnitRoom, 10)      // wide: "/h" after the rate, before the amount
    THEME_MEASURE(int, sheetUnitRoomNarrow, 28)  // narrow: the same, with the room the amount leaves
    // Wide: what the time, rate and amount columns take right of a line's description.
    THEME_MEASURE(int, sheetLineFields, sheetLineGap() + sheetTimeWidth() + sheetLineGap() + sheetRateWidth()
                                            + sheetUnitRoom() + sheetAmountWidth() + sheetEndRoom())
    THEME_MEASURE(int, sheetTimeHeadingIn, 32)  // "TIME" ends this far inside the end of its column
    THEME_MEASURE(int, sheetRemoveRoom, 44)    // narrow: right of a line's description, for remove
    THEME_MEASURE(int, sheetLineHeightNarrow, 72)  // narrow: a line's two rows
    THEME_MEASURE(int, sheetLineSecondRow, 38)  // narrow: where its time, rate and amount start
    THEME_MEASURE(int, sheetTaxWidth, 64)      // the tax rate field
    THEME_MEASURE(int, sheetNumberWidth, 140)  // the invoice number field
    THEME_MEASURE(int, sheetNumberWidthNarrow, 110)  // and on narrow pages
    THEME_MEASURE(int, sheetBillToWidth, 300)  // the BILL TO column, on wide pages
    THEME_MEASURE(int, sheetTotalsWidth, 340)  // the totals column, at most

    THEME_MEASURE(int, wideMin, kWideMin)
    THEME_MEASURE(int, cardWideMin, kCardWideMin)
    THEME_MEASURE(int, gridWideMin, kGridWideMin)
    THEME_MEASURE(int, sheetWideMin, kSheetWideMin)
    THEME_MEASURE(int, themeMs, 200)           // the light/dark blend

private:
    static QFont make(const QString &family, int pixelSize, QFont::Weight weight = QFont::Normal)
    {
        QFont font(family);
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        return font;
    }
};

#undef THEME_MEASURE
