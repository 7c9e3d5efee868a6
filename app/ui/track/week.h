#pragma once

#include "ui/common/options_model.h"
#include "ui/common/theme.h"
#include "ui/common/view_model.h"
#include "ui/track/week_days.h"
#include "ui/track/week_rows.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class WeekCell;

// The Week view of Track: a timesheet of projects by the days of one week.
class WeekModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool isThisWeek READ isThisWeek NOTIFY changed)
    // The shown Monday, for the date picker the title opens.
    Q_PROPERTY(int mondayYear READ mondayYear NOTIFY changed)
    Q_PROPERTY(int mondayMonth READ mondayMonth NOTIFY changed)
    Q_PROPERTY(int mondayDay READ mondayDay NOTIFY changed)
    Q_PROPERTY(double weekStartMs READ weekStartMs NOTIFY changed)
    Q_PROPERTY(bool hasProjects READ hasProjects NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canInvoice READ canInvoice NOTIFY changed)
    Q_PROPERTY(double invoiceFromMs READ weekStartMs NOTIFY changed)
    Q_PROPERTY(double invoiceToMs READ invoiceToMs NOTIFY changed)
    Q_PROPERTY(WeekRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(WeekDaysModel *days READ days CONSTANT)
    Q_PROPERTY(OptionsModel *addable READ addable CONSTANT)
    Q_PROPERTY(int todayIndex READ todayIndex NOTIFY changed)
    Q_PROPERTY(QString weekTotalText READ weekTotalText NOTIFY changed)
    // "Week 3:00", under the compact grid.
    Q_PROPERTY(QString weekCaption READ weekCaption NOTIFY changed)
    Q_PROPERTY(QString chartText READ chartText NOTIFY changed)
    Q_PROPERTY(int wideMinWidth READ wideMinWidth CONSTANT)

public:
    static constexpr int kWideMinWidth = Theme::kGridWideMin;
    static constexpr int kChartMinScale = 480;  // a day of 8 hours fills the chart

    explicit WeekModel(AppState *state = nullptr, QObject *parent = nullptr);
    // The view is going away (the Day/Week switch, another destination, the window closing):
    // text typed in a cell that never lost its focus is committed rather than lost.
    ~WeekModel() override;

    QString title() const { return m_title; }
    bool isThisWeek() const { return m_thisWeek; }
    int mondayYear() const { return m_weekStart.date().year(); }
    int mondayMonth() const { return m_weekStart.date().month(); }
    int mondayDay() const { return m_weekStart.date().day(); }
    // "2 – 8 Mar", "24 Feb – 2 Mar"; with the year when no day of the week is in `today`'s year:
    // "30 Nov – 6 Dec 2015", "29 Dec 2014 – 4 Jan 2015".
    static QString weekTitle(const QDate &monday, const QDate &today);
    QDateTime weekStart() const { return m_weekStart; }
    double weekStartMs() const { return double(m_weekStart.toMSecsSinceEpoch()); }
    double invoiceToMs() const;
    bool hasProjects() const { return m_hasProjects; }
    bool canUndo() const { return state() && state()->canUndo(); }
    bool canInvoice() const { return m_weekTotal > 0; }
    WeekRowsModel *rows() const { return m_rows; }
    WeekDaysModel *days() const { return m_days; }
    // The projects "+ Add row" offers, as read by the last beginAddRow().
    OptionsModel *addable() const { return m_addable; }
    // Today's place in the shown week (0 is Monday), or -1 when today is in another week.
    int todayIndex() const { return m_todayIndex; }
    int weekTotal() const { return m_weekTotal; }
    QString weekTotalText() const { return fmtWeekTotal(); }
    QString weekCaption() const { return QStringLiteral("Week ") + fmtWeekTotal(); }
    QString chartText() const { return m_chartText; }
    int wideMinWidth() const { return kWideMinWidth; }

    void load() override;
    Q_INVOKABLE void previousWeek();
    Q_INVOKABLE void nextWeek();
    // Shows the week that holds the day (the title's date picker, an import's "Show").
    Q_INVOKABLE void showWeekOf(int year, int month, int day);
    // Back to the current week (the "This week" action, the Home key).
    Q_INVOKABLE void thisWeek();
    Q_INVOKABLE void undo();
    // The page's undo key, Ctrl+Z (Command+Z on a Mac), wherever the focus is in the page (a
    // cell's own text undo included): undoes and returns true; false for any other key.
    Q_INVOKABLE bool undoKey(int key, int modifiers);
    // The page's keys outside a cell: Home comes back to this week (a cell keeps Home for its own
    // text), and the undo key.
    Q_INVOKABLE bool pageKey(int key, int modifiers);
    // Sets the project's time on the day and pushes its undo; or, when the time is locked, toasts
    // and returns why (the same words), which the cell shows beside itself.
    Q_INVOKABLE QString commitCell(qint64 projectId, int dayIndex, int minutes);
    // "Can’t go below 1:00: that time is invoiced or still running."
    static QString lockedReason(int minutes);
    // Reads the projects that could be added as rows into `addable`; false (with a toast when
    // every project is shown) when there are none to offer.
    Q_INVOKABLE bool beginAddRow();
    Q_INVOKABLE void addRow(qint64 projectId);

    // A cell of this week's view; its typed text is committed when the view goes away.
    void addCell(WeekCell *cell);

    // Height in pixels of a chart bar for `minutes` when the chart's scale is `scale` minutes.
    static double barHeight(int minutes, int scale);

signals:
    void changed();

private:
    QString fmtWeekTotal() const;
    void moveWeek(int days);

    QDateTime m_weekStart;
    QSet<qint64> m_added;
    QList<QPointer<WeekCell>> m_cells;
    bool m_closing = false;
    WeekRowsModel *m_rows;

    QString m_title;
    bool m_thisWeek = true;
    bool m_hasProjects = false;
    WeekDaysModel *m_days;
    OptionsModel *m_addable;
    int m_todayIndex = -1;
    int m_weekTotal = 0;
    QString m_chartText;
};
