/*
 * Backs the dialog that adds, edits or deletes one time entry. open() copies the stored entry, or
 * defaults for a new one, into the fields once; the setters then change only those copies until
 * save() writes them. Before an update or a delete, changeable() reads the entry again, so one
 * that was removed or invoiced meanwhile stops the action with an exception inside act(). Each
 * successful update or delete pushes an undo action built from that fresh copy.
 */
#include "ui/track/entry_dialog.h"

#include "core/clock.h"
#include "core/units.h"
#include "ui/track/track_util.h"

#include <stdexcept>

EntryDialogModel::EntryDialogModel(QObject *parent) : ViewModel(parent) {}

EntryDialogModel::EntryDialogModel(AppState *state, std::optional<qint64> entryId, QObject *parent)
    : ViewModel(parent), m_entryId(entryId)
{
    // Set before the state is attached, because open() does nothing while this is false.
    m_complete = true;
    setState(state);
}

void EntryDialogModel::componentComplete()
{
    m_complete = true;
    refresh();  // guarded: a failed read leaves the dialog to the next refresh
}

void EntryDialogModel::setEntryId(qint64 id)
{
    if (m_opened)
        return;  // the entry is read once, when the dialog opens
    // A negative id stands for a new entry; 0 counts as a real id.
    const std::optional<qint64> entryId = id < 0 ? std::nullopt : std::optional(id);
    if (m_entryId == entryId)
        return;
    m_entryId = entryId;
    emit changed();
}

Entry EntryDialogModel::stored() const
{
    // Callers must have checked both the state and m_entryId, as neither is tested here.
    const std::optional<Entry> entry = state()->repo().entry(*m_entryId);
    if (!entry)
        throw std::runtime_error("The entry is no longer there.");
    return *entry;
}

Entry EntryDialogModel::changeable() const
{
    // The store leaves invoiced time alone without a word; say so rather than report success.
    const Entry entry = stored();
    if (entry.billed())
        throw std::runtime_error("This time is on an invoice now.");
    return entry;
}

void EntryDialogModel::open()
{
    if (m_opened || !m_complete || !state())
        return;
    // Read first: a failed read leaves the dialog unopened, to be tried again on the next refresh.
    std::optional<Entry> entry;
    if (m_entryId)
        entry = stored();
    m_projects->update(track::projectOptions(track::pickable(
        state()->repo().projects(), entry ? std::optional(entry->projectId) : std::nullopt)));
    // Set only after the reads above, which can throw. From here on neither another open() nor
    // setEntryId() can overwrite what the user has typed.
    m_opened = true;
    if (entry) {
        m_readOnly = entry->billed();
        m_projectId = entry->projectId;
        m_task = entry->task;
        m_start = entry->start;
        // An entry without minutes opens with an empty hours field, which save() won't accept
        // until it is filled.
        m_hours = entry->minutes ? fmtHm(*entry->minutes) : QString();
    } else {
        // A new entry starts at 9:00 today, so the date and time choosers each have the other half
        // to keep.
        m_start = QDateTime(Clock::now().date(), QTime(9, 0));
    }
    emit changed();
}

QString EntryDialogModel::title() const
{
    if (!m_entryId)
        return QStringLiteral("Add time");
    return readOnly() ? QStringLiteral("Invoiced entry") : QStringLiteral("Edit entry");
}

QString EntryDialogModel::note() const
{
    return readOnly() ? QStringLiteral("This time is on an invoice. Delete the invoice to change it.") : QString();
}

QString EntryDialogModel::dismissLabel() const
{
    return readOnly() ? QStringLiteral("Close") : QStringLiteral("Cancel");
}

QString EntryDialogModel::dateText() const
{
    return m_start.isValid() ? fmtDate(m_start, DatePattern::MediumDate) : QString();
}

QString EntryDialogModel::timeText() const
{
    return m_start.isValid() ? QStringLiteral("In ") + fmtDate(m_start, DatePattern::HourMinute) : QString();
}

void EntryDialogModel::setTask(const QString &task)
{
    if (readOnly() || m_task == task)
        return;
    m_task = task;
    emit changed();
}

void EntryDialogModel::setHours(const QString &hours)
{
    if (readOnly() || m_hours == hours)
        return;
    m_hours = hours;
    emit changed();
}

void EntryDialogModel::chooseProject(qint64 projectId)
{
    if (readOnly())
        return;
    m_projectId = projectId;
    emit changed();
}

void EntryDialogModel::chooseDate(int year, int month, int day)
{
    // A day such as 31 April makes an invalid QDate and is ignored; a valid one replaces the date
    // and keeps the time.
    const QDate date(year, month, day);
    if (readOnly() || !date.isValid())
        return;
    m_start = QDateTime(date, m_start.time());
    emit changed();
}

void EntryDialogModel::chooseTime(int hour, int minute)
{
    // QTime accepts hours 0 to 23, so 24:00 is ignored and the old time stays.
    const QTime time(hour, minute, 0);
    if (readOnly() || !time.isValid())
        return;
    m_start = QDateTime(m_start.date(), time);
    emit changed();
}

bool EntryDialogModel::save()
{
    if (readOnly() || !state())
        return false;
    const std::optional<int> minutes = parseDuration(m_hours);
    // With both fields wrong, the missing project is the error shown.
    if (!m_projectId) {
        m_error = QStringLiteral("Pick a project");
        emit changed();
        return false;
    }
    // The range is one minute to a full day: 90 minutes pass, 1440 just pass, and 1500 (25 hours)
    // are refused with the same message as unreadable text.
    if (!minutes || *minutes < 1 || *minutes > 1440) {
        m_error = QStringLiteral("Enter hours like 1:30 or 1.5");
        emit changed();
        return false;
    }
    AppState *app = state();
    const QString task = m_task.trimmed();
    const bool saved = act(QStringLiteral("Couldn\u2019t save the entry."), [&] {
        if (!m_entryId) {
            app->repo().addEntry(*m_projectId, task, m_start, *minutes);
        } else {
            // This read is both the check and the snapshot for undo. The undo is pushed after the
            // update, so an update that throws leaves none behind.
            const Entry old = changeable();
            app->repo().updateEntry(old.id, *m_projectId, task, m_start, *minutes);
            app->pushUndo([app, old]() {
                // The undo captures the app and the old entry by value, since it can run after the
                // dialog is gone. The old minutes go back as they were, including none at all.
                app->repo().updateEntry(old.id, old.projectId, old.task, old.start, old.minutes);
            });
        }
    });
    // Sent after a failure too: the entry may have been deleted or invoiced elsewhere, and the
    // screens should show that.
    app->notify();
    return saved;
}

bool EntryDialogModel::remove()
{
    if (!m_entryId || readOnly() || !state())
        return false;
    AppState *app = state();
    // Declared outside the lambda because the undo below needs the copy once the entry is deleted.
    Entry old;
    const bool deleted = act(QStringLiteral("Couldn\u2019t delete the entry."), [&] {
        old = changeable();
        app->repo().deleteEntry(old.id);
    });
    if (!deleted) {
        app->notify();
        return false;
    }
    // The toast's Undo runs the newest action of the app-wide stack: this one.
    app->pushUndo([app, old]() {
        // Undo adds the entry anew and passes no id, so nothing should count on the old id
        // afterwards.
        app->repo().addEntry(old.projectId, old.task, old.start, old.minutes.value_or(0));
    });
    app->notify();
    app->toast(QStringLiteral("Entry deleted"), true);
    return true;
}
