#pragma once

#include "data/repo.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The one app-wide state: the open store, the data folder, the undo stack and the change
// notification every view-model listens to.
class AppState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)

public:
    static constexpr int kMaxUndo = 50;
    using Action = std::function<void()>;

    AppState(std::unique_ptr<Repo> repo, QString path, QObject *parent = nullptr);
    ~AppState() override;

    // Take the store at the time of use: a restore replaces it.
    Repo &repo() const { return *m_repo; }
    const QString &path() const { return m_path; }

    // Listeners are called synchronously, in registration order, on every notify().
    int addListener(Action listener);
    void removeListener(int id);
    Q_INVOKABLE void notify();

    void pushUndo(Action action);
    bool canUndo() const { return !m_undo.empty(); }
    Q_INVOKABLE void undo();

    // Stops the running entry and notifies. An entry shorter than a minute is dropped, and the
    // result then carries the message for the user.
    struct PunchOut {
        bool ok = true;
        std::optional<QString> message;
    };
    PunchOut punchOut();

    // Replaces all data with the backup at `file`; returns the path of the copy of the old data.
    QString restore(const QString &file);

signals:
    void changed();

private:
    std::unique_ptr<Repo> m_repo;
    QString m_path;
    std::vector<Action> m_undo;
    std::vector<std::pair<int, Action>> m_listeners;
    int m_nextListener = 1;
};
