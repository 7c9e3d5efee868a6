#pragma once

// The one way the program works off the window's thread: a task runs on a worker of a thread
// pool and hands what it came to (its value, or what it threw) to its owner on the window's
// thread, only while that owner lives. The worker keeps what it needs by value; nothing it
// touches belongs to the window's objects.

#include "store/sqlite.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// What a background task came to: its value, or the exception it threw.
template <typename T>
class TaskOutcome
{
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    static TaskOutcome completed(Value value) { return TaskOutcome(std::move(value), nullptr); }
    static TaskOutcome failed(std::exception_ptr error) { return TaskOutcome(std::nullopt, std::move(error)); }

    bool ok() const { return !m_error; }
    // The value; only when ok().
    const Value &value() const { return *m_value; }
    // What it threw, as it said it (for the log), and in words a user understands
    // (plainReason); empty when ok().
    QString what() const { return describe(false); }
    QString reason() const { return describe(true); }
    // Throws again what the work threw (to tell kinds of failure apart); only when !ok().
    [[noreturn]] void rethrow() const { std::rethrow_exception(m_error); }

private:
    TaskOutcome(std::optional<Value> value, std::exception_ptr error)
        : m_value(std::move(value)), m_error(std::move(error)) {}

    QString describe(bool plain) const
    {
        if (!m_error)
            return {};
        try {
            std::rethrow_exception(m_error);
        } catch (const std::exception &e) {
            return plain ? plainReason(e) : QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("unknown error");
        }
    }

    std::optional<Value> m_value;
    std::exception_ptr m_error;
};

// A task on a worker thread. Copies share the one task.
template <typename T>
class BackgroundTask
{
public:
    using Outcome = TaskOutcome<T>;

    BackgroundTask() = default;  // no task

    // Starts `work` (a callable returning T) on a worker of `pool`; a pool of one thread runs its
    // tasks one after another. `work` and what it holds are destroyed on the worker once it
    // returns. An exception it throws ends the task as a failure.
    template <typename Work>
    static BackgroundTask run(QThreadPool &pool, Work work)
    {
        BackgroundTask task;
        task.m_state = std::make_shared<State>();
        // QThreadPool takes a copyable function; the work itself need not be.
        auto job = std::make_shared<Work>(std::move(work));
        pool.start([state = task.m_state, job]() mutable {
            std::optional<Outcome> outcome;
            try {
                if constexpr (std::is_void_v<T>) {
                    (*job)();
                    outcome = Outcome::completed({});
                } else {
                    outcome = Outcome::completed((*job)());
                }
            } catch (...) {
                outcome = Outcome::failed(std::current_exception());
            }
            job.reset();
            state->finish(std::move(*outcome));
        });
        return task;
    }

    bool valid() const { return m_state != nullptr; }
    // True once the work has returned (its delivery may still be on its way).
    bool isFinished() const
    {
        if (!m_state)
            return true;
        const std::lock_guard lock(m_state->mutex);
        return m_state->outcome.has_value();
    }

    // Once the work has returned, calls `done(const Outcome &)` on the window's thread (the
    // application object's), queued, and only if `owner` (an object of that thread) still
    // lives then. At most one `then` per task.
    template <typename Done>
    const BackgroundTask &then(QObject *owner, Done done) const
    {
        Q_ASSERT(owner && QCoreApplication::instance() && owner->thread() == QCoreApplication::instance()->thread());
        QPointer<QObject> guard(owner);
        // Called once, on the worker (or here when the work has already returned): it only
        // posts; the owner is looked at on the window's thread alone.
        auto deliver = [guard = std::move(guard), done = std::move(done)](const Outcome &outcome) mutable {
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)
                return;
            QMetaObject::invokeMethod(
                app,
                [guard = std::move(guard), done = std::move(done), outcome]() mutable {
                    if (guard)
                        done(outcome);
                },
                Qt::QueuedConnection);
        };
        std::unique_lock lock(m_state->mutex);
        if (m_state->outcome) {
            const Outcome outcome = *m_state->outcome;
            lock.unlock();
            deliver(outcome);
        } else {
            m_state->deliver = std::move(deliver);
        }
        return *this;
    }

    // Blocks until the work has returned; what it came to.
    Outcome wait() const
    {
        std::unique_lock lock(m_state->mutex);
        m_state->finished.wait(lock, [this] { return m_state->outcome.has_value(); });
        return *m_state->outcome;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<Outcome> outcome;
        std::function<void(const Outcome &)> deliver;

        void finish(Outcome result)
        {
            std::function<void(const Outcome &)> to;
            {
                const std::lock_guard lock(mutex);
                outcome = result;
                to = std::move(deliver);
            }
            finished.notify_all();
            if (to)
                to(result);
        }
    };

    std::shared_ptr<State> m_state;
};
