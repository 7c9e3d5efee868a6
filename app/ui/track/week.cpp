/*
 * Builds one week's timesheet and chart from the repository and writes edited cells back to it.
 * load() reads the projects and the grid for m_weekStart, derives the rows, day totals and spoken
 * chart text, and updates the child models before emitting changed(). Showing another week
 * replaces m_weekStart and clears the rows before refreshing. An edit goes through commitCell(),
 * which stores the minutes, pushes an undo step and notifies the state.
 */
#include "ui/track/week.h"

#include "core/clock.h"
#include "core/units.h"
#include "ui/track/track_util.h"
#include "ui/track/week_cell.h"

namespace {

QDateTime dayAfter(const QDateTime &weekStart, int days)
{
    // Steps by calendar date, not by 24 hours, so the result is the start of a local day even
    // across a daylight saving change.
    return weekStart.date().addDays(days).startOfDay();
}

}  // namespace

QString WeekModel::weekTitle(const QDate &monday, const QDate &today)
{
    const QDate sunday = monday.addDays(6);
    // The year only for a week with no day in this one: an imported week of 2015 must say so.
    const bool withYear = monday.year() != today.year() && sunday.year() != today.year();
    const char *end = withYear ? DatePattern::DayMonthYear : DatePattern::DayMonth;
    // A week across New Year needs the year on both ends.
    if (withYear && monday.year() != sunday.year())
        return fmtDate(monday, DatePattern::DayMonthYear) + QStringLiteral(" – ") + fmtDate(sunday, end);
    // Comparing the months alone is enough, because the two dates are only six days apart.
    if (monday.month() == sunday.month())
        return QString::number(monday.day()) + QStringLiteral(" – ") + fmtDate(sunday, end);
    return fmtDate(monday, DatePattern::DayMonth) + QStringLiteral(" – ") + fmtDate(sunday, end);
}

WeekModel::WeekModel(AppState *state, QObject *parent)
    : ViewModel(parent),
      m_weekStart(::weekStart(Clock::now())),
      m_rows(new WeekRowsModel(this)),
      m_days(new WeekDaysModel(this)),
      m_addable(new OptionsModel(this))
{
    // Comes last: setting the state can lead to load(), which needs m_weekStart and the row and
    // day models.
    setState(state);
}

double WeekModel::invoiceToMs() const
{
    return double(dayAfter(m_weekStart, 7).toMSecsSinceEpoch());
}

QString WeekModel::fmtWeekTotal() const
{
    return fmtHm(m_weekTotal);
}

double WeekModel::barHeight(int minutes, int scale)
{
    if (minutes <= 0 || scale <= 0)
        return 4;
    // At scale 480, 240 minutes give 40 pixels and 480 give 76. The constant 4 leaves a stub for
    // an empty day.
    return double(minutes) * 72.0 / double(scale) + 4.0;
}

void WeekModel::load()
{
    if (!state() || m_closing)
        return;
    Repo &repo = state()->repo();
    const QDateTime today = dayOf(Clock::now());
    const QList<Project> projects = repo.projects();
    WeekGrid locked;
    const WeekGrid grid = repo.weekGrid(m_weekStart, &locked);
    m_hasProjects = !projects.isEmpty();

    QDateTime days[7];
    for (int i = 0; i < 7; ++i)
        days[i] = dayAfter(m_weekStart, i);

    m_title = weekTitle(m_weekStart.date(), today.date());
    m_thisWeek = m_weekStart == ::weekStart(today);

    QList<WeekRowsModel::Row> rows;
    for (const Project &p : projects) {
        const auto it = grid.constFind(p.id);
        // A project without time this week has a row only if it was added by hand. m_added is not
        // cleared on a change of week, so an added project keeps its row in other weeks too.
        if (it == grid.constEnd() && !m_added.contains(p.id))
            continue;
        WeekRowsModel::Row row;
        row.projectId = p.id;
        row.label = p.label();
        row.rateText = p.billable ? fmtMoney(p.rateMinor, p.currency) + QStringLiteral("/h") : QStringLiteral("Not billable");
        const auto lit = locked.constFind(p.id);
        int total = 0;
        for (int i = 0; i < 7; ++i) {
            // value() gives 0 for a day past the end of a short list.
            const int m = it == grid.constEnd() ? 0 : it->value(i);
            total += m;
            row.minutes.append(m);
            row.locked.append(lit == locked.constEnd() ? 0 : lit->value(i));
            row.cellLabels.append(p.label() + QLatin1Char(' ') + fmtDate(days[i], DatePattern::Weekday));
        }
        row.totalText = fmtHm(total);
        rows.append(row);
    }

    // Summed from the grid, not from the rows, so time on a project that is not in `projects`
    // still counts.
    int dayTotals[7] = {};
    for (const QList<int> &values : grid)
        for (int i = 0; i < 7 && i < values.size(); ++i)
            dayTotals[i] += values.at(i);
    m_weekTotal = 0;
    // The floor keeps a light week from filling the chart, and a longer day raises the scale: with
    // a longest day of 600 minutes, 300 minutes draw 40 pixels.
    int scale = kChartMinScale;
    for (int total : dayTotals) {
        m_weekTotal += total;
        scale = std::max(scale, total);
    }

    QList<WeekDaysModel::Row> dayList;
    QStringList spoken;
    m_todayIndex = -1;
    for (int i = 0; i < 7; ++i) {
        const bool isToday = days[i] == today;
        if (isToday)
            m_todayIndex = i;
        const QString shortName = fmtDate(days[i], DatePattern::WeekdayShort);
        const QString dayNumber = QString::number(days[i].date().day());
        const int total = dayTotals[i];
        dayList.append({
            .header = fmtDate(days[i], DatePattern::WeekdayDay).toUpper(),
            .compactHeader = shortName.left(2) + QLatin1Char('\n') + dayNumber,
            .letter = shortName.left(1),
            .today = isToday,
            .minutes = total,
            .totalText = total ? fmtHm(total) : QStringLiteral("—"),
            .barHeight = barHeight(total, scale),
            .barRole = total == 0 ? QStringLiteral("line") : isToday ? QStringLiteral("accent") : QStringLiteral("ink"),
        });
        spoken.append(fmtDate(days[i], DatePattern::Weekday) + QLatin1Char(' ') + fmtHm(total));
    }
    m_chartText = spoken.join(QStringLiteral(", "));

    // The fields are set before the models change, and changed() comes after both, so a binding
    // that reads them sees one week throughout.
    m_rows->update(rows);
    m_days->update(dayList);
    emit changed();
}

void WeekModel::moveWeek(int days)
{
    m_weekStart = dayAfter(m_weekStart, days);
    m_rows->clear();  // cells of another week start afresh
    refresh();
}

WeekModel::~WeekModel()
{
    m_closing = true;  // no refresh of a view that is going away
    // This must happen in the destructor body. Once the QObject base is destroyed the cells'
    // m_week pointers are null, and commit() would return without storing. A cell with no pending
    // edit only reverts its text, so it writes nothing.
    for (const QPointer<WeekCell> &cell : std::as_const(m_cells)) {
        if (cell && state())
            state()->attempt(QStringLiteral("The hours you typed weren\u2019t saved."), [&cell] { cell->commit(); });
    }
}

void WeekModel::addCell(WeekCell *cell)
{
    // Drops cells that were destroyed since, so the list does not grow each time rows are rebuilt.
    m_cells.removeAll(nullptr);
    m_cells.append(cell);
}

void WeekModel::previousWeek()
{
    moveWeek(-7);
}

void WeekModel::nextWeek()
{
    moveWeek(7);
}

void WeekModel::showWeekOf(int year, int month, int day)
{
    const QDate date(year, month, day);
    // An impossible date, such as 30 February, leaves the shown week as it is.
    if (!date.isValid())
        return;
    const QDateTime start = ::weekStart(date.startOfDay());
    // Returning before clear() keeps the text being typed when the chosen day is already in the
    // shown week.
    if (start == m_weekStart)
        return;
    m_weekStart = start;
    m_rows->clear();
    refresh();
}

void WeekModel::thisWeek()
{
    const QDate today = Clock::now().date();
    showWeekOf(today.year(), today.month(), today.day());
}

void WeekModel::undo()
{
    if (state())
        state()->undo();
}

QString WeekModel::lockedReason(int minutes)
{
    return QStringLiteral("Can’t go below ") + fmtHm(minutes) + QStringLiteral(": that time is invoiced or still running.");
}

QString WeekModel::commitCell(qint64 projectId, int dayIndex, int minutes)
{
    if (!state() || dayIndex < 0 || dayIndex > 6)
        return {};
    AppState *app = state();
    const qint64 id = projectId;
    // Fixed as a date here, so the undo step restores this day even if another week is shown by
    // then.
    const QDateTime day = dayAfter(m_weekStart, dayIndex);
    QString refused;
    act(QStringLiteral("Couldn\u2019t save the hours."), [&] {
        try {
            const QList<Entry> snapshot = app->repo().setCell(id, day, minutes);
            // Captures `app` and not this model, since the step can run after the view is gone.
            app->pushUndo([app, id, day, snapshot]() { app->repo().restoreCell(id, day, snapshot); });
        } catch (const CellLocked &locked) {
            refused = lockedReason(locked.minutes());
            app->toast(refused);
        }
    });
    // Runs after a refusal as well as after a store.
    app->notify();
    return refused;
}

bool WeekModel::pageKey(int key, int modifiers)
{
    if (key == Qt::Key_Home && modifiers == Qt::NoModifier) {
        thisWeek();
        return true;
    }
    return undoKey(key, modifiers);
}

bool WeekModel::undoKey(int key, int modifiers)
{
    // Qt reports the Mac's Command as the Control modifier; Meta is the Windows key.
    if (key != Qt::Key_Z || !(modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    undo();
    return true;
}

bool WeekModel::beginAddRow()
{
    if (!state())
        return false;
    // Taken from the rows on screen, so projects added by hand count as shown even with no time.
    QSet<qint64> shown;
    for (const auto &row : m_rows->rows())
        shown.insert(row.projectId);
    QList<Project> candidates;
    if (!act(QStringLiteral("Couldn\u2019t list the projects."), [&] {
            for (const Project &p : state()->repo().projects())
                if (p.active() && !shown.contains(p.id))
                    candidates.append(p);
        }))
        return false;
    // Updated even with an empty list, so options from an earlier call do not linger.
    m_addable->update(track::projectOptions(candidates));
    if (candidates.isEmpty())
        state()->toast(QStringLiteral("Every project is already on this week."));
    return !candidates.isEmpty();
}

void WeekModel::addRow(qint64 projectId)
{
    // Nothing is stored yet: load() gives the project a row of zeros, and adding it twice has no
    // further effect.
    m_added.insert(projectId);
    refresh();
}
