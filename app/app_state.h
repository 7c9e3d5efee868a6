#pragma once

#include "store/repo.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The one app-wide state: the open store, the data folder, the undo stack and the change
// notification every view-model listens to.
class AppState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(int toastMs READ toastMs CONSTANT)

public:
    static constexpr int kMaxUndo = 50;
    using Action = std::function<void()>;

    AppState(std::unique_ptr<Repo> repo, QString path, QObject *parent = nullptr);
    ~AppState() override;

    // Take the store at the time of use: a restore replaces it.
    Repo &repo() const { return *m_repo; }
    const QString &dataFolder() const { return m_path; }  // the folder that holds the store

    // Tells every live view-model (they follow `changed`) to read the store again.
    Q_INVOKABLE void notify();

    void pushUndo(Action action);
    bool canUndo() const { return !m_undo.empty(); }
    // Runs the newest undo action and notifies. Never throws: a failing action is told by toast
    // and kept on the stack.
    Q_INVOKABLE void undo();

    // Stops the running entry and notifies. An entry shorter than a minute is dropped, and the
    // result then carries the message for the user. Never throws: a failure is told by toast.
    struct PunchOut {
        bool ok = true;
        std::optional<QString> message;
    };
    PunchOut punchOut();

    // Copies the store's log into the data file now (the session is ending, and the process may
    // be ended without closing the store). Never throws.
    void finishWrites();

    // A notice for the user once the window shows (something start-up did for them).
    void setStartNotice(const QString &text) { m_startNotice = text; }
    QString takeStartNotice() { return std::exchange(m_startNotice, QString()); }
    // Whether start-up found a log left by an end that did not close the store.
    void setUncleanEnd(bool unclean) { m_uncleanEnd = unclean; }
    bool uncleanEnd() const { return m_uncleanEnd; }

    // The message once the data file was replaced under the store (`kept`: where this
    // session's data was saved, or empty).
    static QString replacedFileText(const QString &kept);

    // The toast of a refused restore: why the file is not one, when that is known.
    static QString notABackupText(const NotABackup &error);

    // Replaces all data with the backup at `file`; returns the path of the copy of the old data.
    // Throws NotABackup (nothing touched) or the error that stopped it; either way an open store
    // is left in place.
    QString restore(const QString &file);

    // Copies the data file into the backups folder with `tag` (Repo::backup's naming and
    // pruning) in a worker thread, on a connection of its own, so the window never waits for
    // it. `done` runs afterwards on this object's thread with the copy's path, or with an empty
    // path and the error's text.
    using BackupDone = std::function<void(const QString &path, const QString &error)>;
    void backupInBackground(const QString &tag, BackupDone done);
    // The user's "Back up now": a "manual-<ms>" copy in the background, told by toast
    // ("Backup saved: …" or "Backup failed: …").
    Q_INVOKABLE void backupNow();

    // Copies the store's write-ahead log into the data file in a worker, so that no commit on
    // the window's thread ever does it (Repo::copyLogElsewhere). Requests made while one waits
    // to run are one. Failures are logged: the log is kept and copied at a later request.
    void copyLogSoon();

    // The one path of every notice the user sees: view-models and the app state call toast(),
    // the root's toast host shows it. With `offerUndo` the notice carries "Undo", which runs
    // undo() (the action just pushed) and stays until dismissed.
    Q_INVOKABLE void toast(const QString &text, bool offerUndo = false);
    // A notice with one action of its own ("Show folder") instead of Undo; the toast host shows
    // `actionText` as its button, which runs runToastAction(). A newer notice drops the action.
    void toastWithAction(const QString &text, const QString &actionText, Action action);
    void requestWeek(const QDate &day) { emit weekRequested(day.year(), day.month(), day.day()); }
    // Runs the action of the last toastWithAction() once, through attempt(). Never throws.
    Q_INVOKABLE void runToastAction();
    // A plain notice goes by itself after toastMs; one with Undo or an action of its own stays
    // until dismissed or replaced, so its button can still be reached.
    static constexpr int kToastMs = 4000;
    int toastMs() const { return kToastMs; }
    Q_INVOKABLE static bool toastTimesOut(bool offerUndo, const QString &actionText)
    {
        return !offerUndo && actionText.isEmpty();
    }

    // The error boundary of an action a user starts: runs `action`; when it throws, the action is
    // abandoned (its transaction has rolled back), the error is logged once and the user is told
    // `failed` followed by the reason in plain words (plainReason). Returns whether the action
    // completed.
    bool attempt(const QString &failed, const std::function<void()> &action);

signals:
    void changed();
    void toastRequested(const QString &text, bool offerUndo);
    void actionToastRequested(const QString &text, const QString &actionText);
    // Something asks the window to show the Week view at the week of that day (an import's
    // "Show"); the shell goes to Track for it.
    void weekRequested(int year, int month, int day);

private:
    void useStore(std::unique_ptr<Repo> repo);
    // Once the data file was replaced under the store: keeps what this session holds in a copy,
    // and tells the user, offering to quit. True when that is the reason a write failed.
    bool reportReplacedFile();

    std::unique_ptr<Repo> m_repo;
    QString m_path;
    std::vector<Action> m_undo;
    Action m_toastAction;
    bool m_uncleanEnd = false;
    QString m_startNotice;
    bool m_toldReplaced = false;
    std::atomic<bool> m_logCopyQueued{false};
    std::atomic<bool> m_logCopyFailing{false};
    // The workers of background tasks (background_task.h), one copy at a time; declared last,
    // so they are destroyed (waiting for a running copy) before the store closes.
    QThreadPool m_backups;
    QThreadPool m_logCopies;
};
