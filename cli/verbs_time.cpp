// Time: punching in and out, the running entry, entries.

#include "cli/cli.h"

#include "core/clock.h"
#include "core/units.h"
#include "documents/time_export.h"

#include <cstdio>

namespace cli {
namespace {

// Carries out the time verbs: showing the running timer, starting and stopping it, listing or
// exporting entries, and adding, changing and deleting them. Each handler finishes with its
// arguments, up to ctx.args.done(), before it asks ctx for a reader or a writer. projectOf() and
// entryOf() turn ids into records or refuse, and rely on refuse() not returning. Entries on an
// invoice are closed to change and deletion here until that invoice is deleted. timeVerbs() hands
// the handlers to the rest of the program.
Project projectOf(Repo &repo, qint64 id)
{
    const std::optional<Project> p = repo.project(id);
    if (!p)
        refuse(QStringLiteral("--project: there is no project %1.").arg(id));
    return *p;
}

// Returns a copy, so entryEdit() can go on using the old values as defaults for whatever was not
// given.
Entry entryOf(Repo &repo, qint64 id)
{
    const std::optional<Entry> e = repo.entry(id);
    if (!e)
        refuse(QStringLiteral("There is no entry %1.").arg(id));
    return *e;
}

void status(Context &ctx)
{
    ctx.args.done();
    Repo &repo = ctx.reader();
    // The day, the total and the running time all use this one moment, so the figures agree with
    // each other.
    const QDateTime now = Clock::now();
    const QDateTime today = dayOf(now);
    int minutes = 0;
    // minutesAt(now) is asked of each entry, not the stored minutes, because a running entry has
    // none yet; this way it counts towards today's total.
    for (const Entry &e : repo.entriesBetween(today, addDays(today, 1)))
        minutes += e.minutesAt(now);
    const std::optional<Entry> running = repo.running();
    QJsonObject out{{"date", isoDate(now)}, {"todayMinutes", minutes}};
    QStringList text;
    if (running) {
        // A project that isn't found is no error here: the label is left empty and the timer is
        // still shown.
        const std::optional<Project> p = repo.project(running->projectId);
        QJsonObject r = json(*running);
        r.insert("project", p ? p->label() : QString());
        // insert() replaces a value already under that key, so the running entry reports its
        // minutes up to now.
        r.insert("minutes", running->minutesAt(now));
        out.insert("running", r);
        text << QStringLiteral("Running: %1%2 since %3 (%4)")
                    .arg(p ? p->label() : QString(),
                         running->task.isEmpty() ? QString() : QStringLiteral(" \u2014 ") + running->task,
                         fmtDate(running->start, DatePattern::HourMinute), fmtHm(running->minutesAt(now)));
    } else {
        // An explicit null keeps the "running" key in the object, so a reader can tell "no timer"
        // without testing for a missing key.
        out.insert("running", QJsonValue());
        text << QStringLiteral("Not running.");
    }
    text << QStringLiteral("Today: %1").arg(fmtHm(minutes));
    print(ctx, out, text);
}

void punchIn(Context &ctx)
{
    const qint64 projectId = Args::idOf(ctx.args.required(QStringLiteral("project")), QStringLiteral("--project"));
    const QString task = ctx.args.value(QStringLiteral("task")).value_or(QString()).trimmed();
    ctx.args.done();
    Repo &repo = ctx.writer();
    const Project p = projectOf(repo, projectId);
    // Asked before punchIn(), so a refusal for an archived project leaves a timer that is already
    // running alone.
    if (!p.active())
        refuse(QStringLiteral("--project: %1 is archived.").arg(p.label()));
    // There is no stop() here: ending an earlier timer is left to the repo's punchIn().
    const Entry started = repo.punchIn(projectId, task);
    QJsonObject o = json(started);
    o.insert("project", p.label());
    print(ctx, o, {QStringLiteral("Punched in: %1 at %2").arg(p.label(), fmtDate(started.start, DatePattern::HourMinute))});
}

void punchOut(Context &ctx)
{
    ctx.args.done();
    Repo &repo = ctx.writer();
    // Must be read before stop(): its id is the only handle on the entry once nothing is running.
    const std::optional<Entry> running = repo.running();
    if (!running)
        refuse(QStringLiteral("No timer is running."));
    // stop() returns false when the time was too short to keep. There is then no entry to look up,
    // the JSON has "kept" false and no "entry", and the text says why.
    const bool kept = repo.stop();
    const std::optional<Entry> stopped = kept ? repo.entry(running->id) : std::nullopt;
    QJsonObject o{{"kept", kept}};
    if (stopped)
        o.insert("entry", json(*stopped));
    print(ctx, o,
          {kept ? QStringLiteral("Punched out: %1").arg(fmtHm(stopped ? stopped->minutes.value_or(0) : 0))
                : QStringLiteral("Under a minute, so it wasn\u2019t added to the card.")});
}

void entries(Context &ctx)
{
    const QDate from = Args::date(ctx.args.required(QStringLiteral("from")), QStringLiteral("--from"));
    const QDate to = Args::date(ctx.args.required(QStringLiteral("to")), QStringLiteral("--to"));
    const std::optional<QString> client = ctx.args.value(QStringLiteral("client"));
    const bool csv = ctx.args.flag(QStringLiteral("csv"));
    ctx.args.done();
    // The same day for both is fine and means that one day, since the end used below is the start
    // of the day after --to.
    if (to < from)
        refuse(QStringLiteral("--to: the last day is before the first."));
    const std::optional<qint64> clientId =
        client ? std::optional<qint64>(Args::idOf(*client, QStringLiteral("--client"))) : std::nullopt;
    Repo &repo = ctx.reader();
    if (csv) {
        // The window's export of those days: the same rows, the same columns, so a spreadsheet
        // or the import reads it back.
        const QByteArray bytes =
            timeexport::csv(repo.exportRows(from.startOfDay(), to.addDays(1).startOfDay(), clientId));
        // Goes straight to stdout instead of through print(), so the output is the CSV bytes and
        // nothing else. The length is passed explicitly, so the bytes go out exactly as exported.
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return;
    }
    // Projects are loaded once into a hash, which saves a query for each entry in the loop.
    QHash<qint64, Project> projects;
    for (const Project &p : repo.projects())
        projects.insert(p.id, p);
    QJsonArray list;
    QStringList text;
    for (const Entry &e : repo.entriesBetween(from.startOfDay(), to.addDays(1).startOfDay())) {
        // value() gives a default-made Project when the id isn't in the hash, so the row is still
        // built instead of failing.
        const Project p = projects.value(e.projectId);
        // The client is known only through the project, so this filter has to follow the lookup;
        // the CSV branch hands clientId to the repo instead.
        if (clientId && p.clientId != *clientId)
            continue;
        QJsonObject o = json(e);
        o.insert("project", p.name);
        o.insert("client", p.clientName);
        list.append(o);
        // An entry without minutes is one still running, and gets the word in place of a duration.
        // The id is padded to six places to keep the columns straight.
        text << QStringLiteral("%1  %2  %3  %4%5")
                    .arg(e.id, 6)
                    .arg(e.start.toString(QStringLiteral("yyyy-MM-dd HH:mm")), e.minutes ? fmtHm(*e.minutes) : QStringLiteral("running"),
                         p.label(), e.task.isEmpty() ? QString() : QStringLiteral(" \u2014 ") + e.task);
    }
    print(ctx, list, text.isEmpty() ? QStringList{QStringLiteral("No entries.")} : text);
}

void entryAdd(Context &ctx)
{
    const qint64 projectId = Args::idOf(ctx.args.required(QStringLiteral("project")), QStringLiteral("--project"));
    const QDateTime start = Args::dateTime(ctx.args.required(QStringLiteral("start")), QStringLiteral("--start"));
    const std::optional<QString> minutesText = ctx.args.value(QStringLiteral("minutes"));
    const std::optional<QString> endText = ctx.args.value(QStringLiteral("end"));
    const QString task = ctx.args.value(QStringLiteral("task")).value_or(QString()).trimmed();
    ctx.args.done();
    // Equal means both were given or neither was; exactly one has to be there, so that the else
    // branch below can read endText without a test.
    if (minutesText.has_value() == endText.has_value())
        usage(QStringLiteral("Give either --minutes or --end."));
    int minutes = 0;
    if (minutesText) {
        minutes = Args::duration(*minutesText, QStringLiteral("--minutes"));
    } else {
        const QDateTime end = Args::dateTime(*endText, QStringLiteral("--end"));
        // Whole minutes, with the rest cut off: 09:00:00 to 10:30:59 is 5,459,000 ms, which gives
        // 90. An end before the start gives zero or less and is caught by the check below, as is
        // anything under a minute.
        minutes = int(start.msecsTo(end) / 60000);
    }
    if (minutes < 1)
        refuse(QStringLiteral("Enter hours like 1:30 or 1.5"));
    Repo &repo = ctx.writer();
    // Checks that the project exists and gives the label for the message. Unlike punchIn(), this
    // verb doesn't ask whether the project is active.
    const Project p = projectOf(repo, projectId);
    const qint64 id = repo.addEntry(projectId, task, start, minutes);
    print(ctx, json(*repo.entry(id)), {QStringLiteral("Added entry %1: %2 on %3").arg(id).arg(fmtHm(minutes), p.label())});
}

void entryEdit(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the entry's id"));
    const std::optional<QString> projectText = ctx.args.value(QStringLiteral("project"));
    const std::optional<QString> startText = ctx.args.value(QStringLiteral("start"));
    const std::optional<QString> minutesText = ctx.args.value(QStringLiteral("minutes"));
    const std::optional<QString> task = ctx.args.value(QStringLiteral("task"));
    ctx.args.done();
    Repo &repo = ctx.writer();
    const Entry e = entryOf(repo, id);
    // Comes before the other values are looked at, so billed time is refused whichever option was
    // given.
    if (e.billed())
        refuse(QStringLiteral("This time is on an invoice. Delete the invoice to change it."));
    const qint64 projectId = projectText ? Args::idOf(*projectText, QStringLiteral("--project")) : e.projectId;
    // Called only for its refusal of an unknown project; the result isn't needed.
    projectOf(repo, projectId);
    const QDateTime start = startText ? Args::dateTime(*startText, QStringLiteral("--start")) : e.start;
    // Stays empty for a running entry, so its project, task or start can be changed while it goes
    // on running. For a finished one the length is kept when only the start changes: 90 minutes
    // from 09:00 moved to 10:00 then end at 11:30.
    std::optional<int> minutes = e.minutes;
    if (minutesText) {
        // Giving minutes to a running entry would make it a finished one, so punching out has to
        // come first.
        if (e.running())
            refuse(QStringLiteral("--minutes: the entry is running; punch out first."));
        minutes = Args::duration(*minutesText, QStringLiteral("--minutes"));
        if (*minutes < 1)
            refuse(QStringLiteral("Enter hours like 1:30 or 1.5"));
    }
    // The repo takes the full set of values, so those not given are passed on from e. An empty
    // --task clears the task, while leaving the option out keeps it.
    repo.updateEntry(id, projectId, task ? task->trimmed() : e.task, start, minutes);
    print(ctx, json(*repo.entry(id)), {QStringLiteral("Changed entry %1.").arg(id)});
}

void entryDelete(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the entry's id"));
    ctx.args.done();
    Repo &repo = ctx.writer();
    const Entry e = entryOf(repo, id);
    // The same rule as in entryEdit(): an invoice's time can't be removed from under it.
    if (e.billed())
        refuse(QStringLiteral("This time is on an invoice. Delete the invoice to change it."));
    repo.deleteEntry(id);
    print(ctx, QJsonObject{{"deleted", id}}, {QStringLiteral("Deleted entry %1.").arg(id)});
}

}  // namespace

// The argument texts are for the reader only; the handlers read their options by name, so a change
// in either place must be made in both.
QList<VerbInfo> timeVerbs()
{
    return {
        {"status", "", "the running entry and today's total", status},
        {"punch in", "--project ID [--task TEXT]", "start a timer (a running one stops)", punchIn},
        {"punch out", "", "stop the running timer", punchOut},
        {"entries", "--from DATE --to DATE [--client ID] [--csv]", "the entries of those days", entries},
        {"entry add", "--project ID --start DATETIME (--minutes TIME | --end DATETIME) [--task TEXT]",
         "add finished time", entryAdd},
        {"entry edit", "ID [--project ID] [--start DATETIME] [--minutes TIME] [--task TEXT]", "change an entry",
         entryEdit},
        {"entry delete", "ID", "delete an entry (not billed time)", entryDelete},
    };
}

}  // namespace cli
