#include "app_state.h"

AppState::AppState(std::unique_ptr<Repo> repo, QString path, QObject *parent)
    : QObject(parent), m_repo(std::move(repo)), m_path(std::move(path))
{
}

AppState::~AppState() = default;

int AppState::addListener(Action listener)
{
    const int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void AppState::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const auto &l) { return l.first == id; });
}

void AppState::notify()
{
    // A listener may remove itself while being called: walk a copy.
    const auto listeners = m_listeners;
    for (const auto &l : listeners)
        l.second();
    emit changed();
}

void AppState::pushUndo(Action action)
{
    const auto before = m_undo.size();
    m_undo.push_back(std::move(action));
    if (before > kMaxUndo - 1)
        m_undo.erase(m_undo.begin());
}

void AppState::undo()
{
    if (m_undo.empty())
        return;
    Action action = std::move(m_undo.back());
    m_undo.pop_back();
    action();
    notify();
}

AppState::PunchOut AppState::punchOut()
{
    const bool kept = m_repo->stop();
    notify();
    if (!kept)
        return {false, QStringLiteral("Under a minute, so it wasn\u2019t added to the card.")};
    return {};
}

QString AppState::restore(const QString &file)
{
    QString saved;
    try {
        saved = Repo::restore(m_path, file, *m_repo);
    } catch (const NotABackup &) {
        throw;  // nothing was touched; the current store stays in use
    } catch (...) {
        // The old store may already be closed: always leave an open one behind.
        m_repo = Repo::open(m_path);
        throw;
    }
    // The data is replaced from here on, so the undo actions are stale even if opening fails.
    m_undo.clear();
    m_repo = Repo::open(m_path);
    notify();
    return saved;
}
