#pragma once

#include "app_state.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <utility>

// What every screen's view-model shares: the app-wide state it reads from, given by the view
// (`TodayModel { state: AppScope.state }`) or by a C++ caller, and a refresh that re-reads the
// store each time that state notifies. Views bind to the properties a subclass exposes.
//
// It is also the error boundary of every screen: refresh() never throws (a failed read keeps the
// last good picture and sets `stale`), and act() runs a user's action so that it completes or is
// abandoned with a toast.
//
// QML knows it by name so that the shell can take any page's view-model (the page's `model`
// property) and show when its picture is stale.
class ViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ViewModel is the base of the screens' view-models")
    Q_PROPERTY(AppState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool stale READ stale NOTIFY staleChanged)
    Q_PROPERTY(QString staleSince READ staleSince NOTIFY staleChanged)
    Q_PROPERTY(QString staleNotice READ staleNotice NOTIFY staleChanged)

public:
    explicit ViewModel(QObject *parent = nullptr) : QObject(parent) {}

    AppState *state() const { return m_state; }
    // Follows `state`'s notifications from now on and refreshes at once.
    void setState(AppState *state);

    // Re-reads from the store everything the view shows (load()). When that fails, what is shown
    // stays as it was, `stale` turns true and the failure is logged once until a refresh
    // succeeds again; the next notification or tick tries again. Never throws.
    Q_INVOKABLE void refresh();

    // True while the picture is older than the store because the last refresh failed.
    bool stale() const { return m_stale; }
    // While stale: when the picture shown was read ("14:02", the program's clock); empty when
    // the picture is current or nothing was ever read.
    QString staleSince() const;
    // While stale, the line that tells the user so; empty otherwise.
    QString staleNotice() const;

signals:
    void stateChanged();
    void staleChanged();

protected:
    // Reads everything the view shows; may throw. Runs only with a state set.
    virtual void load() = 0;

    // Runs when the state is set and after each of its notifications, guarded like refresh();
    // a view-model that must do something before it reads again (the Today screen seeds its
    // project) overrides it.
    virtual void notified() { refresh(); }

    // Runs a user's action through the app state's error boundary: it completes, or it is
    // abandoned whole and the user is told `failed` and why. Returns whether it completed.
    template <typename F>
    bool act(const QString &failed, F &&action)
    {
        return m_state && m_state->attempt(failed, std::forward<F>(action));
    }

private:
    void failed(const char *reason);
    void onNotified();

    QPointer<AppState> m_state;
    QMetaObject::Connection m_notify;
    bool m_stale = false;
    QDateTime m_readAt;  // the last refresh that succeeded
};
