#pragma once

#include "ui/options_model.h"
#include "ui/rows_model.h"
#include "ui/theme.h"
#include "ui/view_model.h"
#include "ui/week_days.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rows of the timesheet, kept as a list model so that a refresh updates a row in place and
// the cells being typed in keep their focus and text.
class WeekRowsModel : public RowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by WeekModel")

public:
    struct Row {
        qint64 projectId = 0;
        QString label;
        QString rateText;
        QVariantList minutes;     // seven ints, Monday first
        QString totalText;
        QVariantList cellLabels;  // for screen readers, one per day
        bool operator==(const Row &) const = default;
    };
    enum Role { ProjectIdRole = Qt::UserRole + 1, LabelRole, RateTextRole, MinutesRole, TotalTextRole, CellLabelsRole };

    using RowsModel::RowsModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Brings the list to `rows`, updating rows of the same project in place.
    void update(const QList<Row> &rows);
    // Drops every row (and so every cell's typed text): the week changed.
    void clear();

private:
    QList<Row> m_rows;
};

class WeekCell;

// The Week view of Track: a timesheet of projects by the days of one week.
class WeekModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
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
    QString chartText() const { return m_chartText; }
    int wideMinWidth() const { return kWideMinWidth; }

    void load() override;
    Q_INVOKABLE void previousWeek();
    Q_INVOKABLE void nextWeek();
    Q_INVOKABLE void undo();
    // Sets the project's time on the day; pushes its undo, or toasts when the time is locked.
    Q_INVOKABLE void commitCell(qint64 projectId, int dayIndex, int minutes);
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
    bool m_hasProjects = false;
    WeekDaysModel *m_days;
    OptionsModel *m_addable;
    int m_todayIndex = -1;
    int m_weekTotal = 0;
    QString m_chartText;
};

// One cell of the timesheet: its text, its error flag and its commit.
class WeekCell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WeekModel *week READ week WRITE setWeek NOTIFY inputsChanged)
    Q_PROPERTY(qint64 projectId READ projectId WRITE setProjectId NOTIFY inputsChanged)
    Q_PROPERTY(int dayIndex READ dayIndex WRITE setDayIndex NOTIFY inputsChanged)
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY inputsChanged)
    Q_PROPERTY(bool today READ today WRITE setToday NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool error READ error NOTIFY changed)
    // "error", "accent", "line" or "ink": the palette role of the border.
    Q_PROPERTY(QString borderRole READ borderRole NOTIFY changed)

public:
    using QObject::QObject;

    WeekModel *week() const { return m_week; }
    void setWeek(WeekModel *week);
    qint64 projectId() const { return m_projectId; }
    void setProjectId(qint64 id);
    int dayIndex() const { return m_dayIndex; }
    void setDayIndex(int index);
    int minutes() const { return m_minutes; }
    // A new value from the store: shown at once unless the user is typing in the cell.
    void setMinutes(int minutes);
    bool today() const { return m_today; }
    void setToday(bool today);
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool error() const { return m_error; }
    QString borderRole() const;

    // Enter, or the cell losing focus.
    Q_INVOKABLE void commit();

signals:
    void inputsChanged();
    void changed();

private:
    QPointer<WeekModel> m_week;
    qint64 m_projectId = 0;
    int m_dayIndex = 0;
    int m_minutes = 0;
    bool m_today = false;
    bool m_focused = false;
    bool m_error = false;
    bool m_typed = false;  // the text was edited since it was last committed or shown
    QString m_text;
};
