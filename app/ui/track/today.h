#pragma once

#include "ui/common/options_model.h"
#include "ui/track/recent_tasks.h"
#include "ui/track/today_entries.h"
#include "ui/common/view_model.h"

#include <QtQml/qqmlregistration.h>

class QTimer;

// The Day view of Track: the punch clock, the recent tasks and today's card. Everything is read
// from the store on each refresh; the only state is the task text, the chosen project and the
// one-second ticker that exists exactly while an entry runs. A tick between two whole minutes of
// the running entry moves only the clock: every other figure changes with the minute or the day,
// and only then is the store read again.
class TodayModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString weekText READ weekText NOTIFY changed)
    Q_PROPERTY(bool hasProjects READ hasProjects NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(OptionsModel *projects READ projects CONSTANT)
    Q_PROPERTY(qint64 selectedProject READ selectedProject NOTIFY changed)
    Q_PROPERTY(int projectIndex READ projectIndex NOTIFY changed)
    Q_PROPERTY(QString task READ task WRITE setTask NOTIFY taskChanged)
    Q_PROPERTY(bool canPunchIn READ canPunchIn NOTIFY changed)
    Q_PROPERTY(QString clock READ clock NOTIFY clockChanged)
    Q_PROPERTY(QString runningTask READ runningTask NOTIFY changed)
    Q_PROPERTY(QString runningCaption READ runningCaption NOTIFY changed)
    Q_PROPERTY(bool showRecent READ showRecent NOTIFY changed)
    Q_PROPERTY(RecentTasksModel *recent READ recent CONSTANT)
    Q_PROPERTY(QString totals READ totals NOTIFY changed)
    Q_PROPERTY(TodayEntriesModel *entries READ entries CONSTANT)
    Q_PROPERTY(bool ticking READ ticking NOTIFY changed)

public:
    explicit TodayModel(AppState *state = nullptr, QObject *parent = nullptr);
    ~TodayModel() override;

    QString title() const { return m_title; }
    QString weekText() const { return m_weekText; }
    bool hasProjects() const { return m_projects->count() > 0; }
    bool running() const { return m_running; }
    OptionsModel *projects() const { return m_projects; }
    // -1 while no project is chosen.
    qint64 selectedProject() const { return m_selected.value_or(-1); }
    // The chosen project's place in `projects`, or -1 (none chosen, or one no longer offered).
    int projectIndex() const { return m_selected ? m_projects->indexOf(*m_selected) : -1; }
    QString task() const { return m_task; }
    void setTask(const QString &task);
    bool canPunchIn() const { return m_selected.has_value(); }
    QString clock() const { return m_clock; }
    QString runningTask() const { return m_runningTask; }
    QString runningCaption() const { return m_runningCaption; }
    bool showRecent() const { return !m_running && m_recent->count() > 0; }
    RecentTasksModel *recent() const { return m_recent; }
    QString totals() const { return m_totals; }
    TodayEntriesModel *entries() const { return m_entries; }
    bool ticking() const { return m_ticker != nullptr; }

    // Re-reads everything the screen shows.
    void load() override;
    // What the ticker runs once a second: the clock alone, or a refresh when a whole minute of
    // the running entry or the day has passed since the last one (or that one failed).
    void tick();
    Q_INVOKABLE void selectProject(qint64 projectId);
    // Starts the chosen project with the task text; does nothing without a project.
    Q_INVOKABLE void punchIn();
    // Starts a recent task again; the chosen project stays as it is.
    Q_INVOKABLE void restart(qint64 projectId, const QString &task);
    // "Punch out": the running bar's stop action (a message for the user goes out as a toast).
    Q_INVOKABLE void punchOut();
    // The Delete key on a finished entry's row: deletes it as the entry dialog's "Delete" does
    // (at once, "Entry deleted" with Undo); invoiced time is left alone. True when deleted.
    Q_INVOKABLE bool deleteEntry(qint64 entryId);

signals:
    void changed();
    void clockChanged();
    void taskChanged();

private:
    // The project remembered in "last_project" is taken before each notified refresh.
    void notified() override;
    void seedProject();
    void updateTicker();
    void scheduleTick();
    // The figures `changed` announces, to tell whether a refresh changed any.
    QVariantList shown() const;

    QTimer *m_ticker = nullptr;
    // While an entry runs: its start, and when the last refresh's figures stop being true (its
    // next whole minute, or the next day), in ms since the epoch.
    qint64 m_runningStartMs = 0;
    qint64 m_readMs = 0;
    qint64 m_validUntilMs = 0;
    std::optional<qint64> m_selected;
    QString m_task;

    QString m_title;
    QString m_weekText;
    bool m_running = false;
    OptionsModel *m_projects;
    QString m_clock;
    QString m_runningTask;
    QString m_runningCaption;
    RecentTasksModel *m_recent;
    QString m_totals;
    TodayEntriesModel *m_entries;
};
