// Week-grid cells: per-project day totals of a week, and turning a typed cell total into
// changes of individual entries without touching billed or running time.

#include "store/repo.h"

#include "core/clock.h"
#include "core/units.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Local midnight of the calendar day after `day`'s day.
QDateTime nextMidnight(const QDateTime &day)
{
    return dayOf(addDays(dayOf(day), 1));
}

int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool editable(const Entry &e)
{
    return e.minutes.has_value() && !e.billed();
}

} // namespace

WeekGrid Repo::weekGrid(const QDateTime &weekStart, WeekGrid *locked) const
{
    const QDateTime now = Clock::now();
    // The eight day boundaries as instants, so each row finds its column without a time-zone
    // conversion; the boundaries themselves follow the local calendar across clock changes.
    std::array<qint64, 8> bounds{};
    bounds[0] = toMs(weekStart);
    for (int i = 1; i < 8; ++i)
        bounds[i] = toMs(dayOf(addDays(dayOf(weekStart), i)));
    const qint64 nowMs = toMs(now);

    Stmt q(m_db, "SELECT project_id, start_ms, minutes, invoice_id IS NOT NULL OR billed_elsewhere <> 0 "
                 "FROM entries WHERE start_ms >= ?1 AND start_ms < ?2 ORDER BY start_ms, id");
    q.bind(1, bounds[0]).bind(2, bounds[7]);
    WeekGrid grid;
    while (q.step()) {
        const qint64 startMs = q.int64(1);
        int day = 0;
        while (day < 6 && startMs >= bounds[day + 1])
            ++day;
        // The running entry counts its whole minutes so far, as Entry::minutesAt does. Sums are
        // taken in 64 bits and held to what a cell shows: a file from elsewhere may carry any
        // integer, and a sum past the int range would wrap (undefined behaviour).
        const qint64 minutes = q.isNull(2) ? (nowMs > startMs ? (nowMs - startMs) / 60000 : 0) : q.int64(2);
        auto it = grid.find(q.int64(0));
        if (it == grid.end())
            it = grid.insert(q.int64(0), QList<int>(7, 0));
        (*it)[day] = clampToInt(qint64((*it)[day]) + clampToInt(minutes));
        // What setCell cannot go below: billed time and the running entry.
        if (locked && (q.isNull(2) || q.int64(3) != 0)) {
            auto lit = locked->find(q.int64(0));
            if (lit == locked->end())
                lit = locked->insert(q.int64(0), QList<int>(7, 0));
            (*lit)[day] = clampToInt(qint64((*lit)[day]) + clampToInt(minutes));
        }
    }
    return grid;
}

QList<Entry> Repo::setCell(qint64 projectId, const QDateTime &day, int minutes)
{
    const QDateTime d0 = dayOf(day);
    const QDateTime d1 = nextMidnight(day);
    const QList<Entry> cell = entriesBetween(d0, d1, projectId);

    qint64 locked = 0;
    QList<Entry> snapshot;
    qint64 current = 0;
    for (const Entry &e : cell) {
        if (editable(e)) {
            snapshot.append(e);
            current += *e.minutes;
        } else {
            locked += e.minutesAt(Clock::now());
        }
    }
    const qint64 target = minutes - locked;
    if (target < 0)
        throw CellLocked(clampToInt(locked));

    Transaction tx(m_db);
    if (current < target) {
        addEntry(projectId, QString(), QDateTime(d0.date(), QTime(9, 0)), int(target - current));
    } else {
        // Take time from the latest entries first; an entry cut to nothing is deleted.
        Stmt shorten(m_db, "UPDATE entries SET minutes = ?1 WHERE id = ?2 AND invoice_id IS NULL "
                           "AND billed_elsewhere = 0");
        Stmt remove(m_db, "DELETE FROM entries WHERE id = ?1 AND invoice_id IS NULL AND billed_elsewhere = 0");
        for (auto it = snapshot.crbegin(); it != snapshot.crend() && current > target; ++it) {
            const int own = *it->minutes;
            const int cut = int(std::max<qint64>(0, std::min<qint64>(current - target, own)));
            if (cut == own) {
                remove.reset();
                remove.bind(1, it->id).exec();
            } else {
                shorten.reset();
                shorten.bind(1, own - cut).bind(2, it->id).exec();
            }
            current -= cut;
        }
    }
    tx.commit();
    return snapshot;
}

void Repo::restoreCell(qint64 projectId, const QDateTime &day, const QList<Entry> &snapshot)
{
    Transaction tx(m_db);
    Stmt clear(m_db, "DELETE FROM entries WHERE project_id = ?1 AND start_ms >= ?2 AND start_ms < ?3 "
                     "AND minutes IS NOT NULL AND invoice_id IS NULL AND billed_elsewhere = 0");
    clear.bind(1, projectId).bind(2, dayOf(day)).bind(3, nextMidnight(day)).exec();
    Stmt put(m_db, "INSERT INTO entries (id, project_id, task, start_ms, minutes) VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const Entry &e : snapshot) {
        put.reset();
        put.bind(1, e.id).bind(2, e.projectId).bind(3, e.task).bind(4, e.start).bind(5, e.minutes).exec();
    }
    tx.commit();
}
