#pragma once

#include "app_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What every screen's view-model shares: the app-wide state it reads from, given by the view
// (`TodayModel { state: AppScope.state }`) or by a C++ caller, and a refresh that re-reads the
// store each time that state notifies. Views bind to the properties a subclass exposes.
class ViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(AppState *state READ state WRITE setState NOTIFY stateChanged)

public:
    explicit ViewModel(QObject *parent = nullptr) : QObject(parent) {}

    AppState *state() const { return m_state; }
    // Follows `state`'s notifications from now on and refreshes at once.
    void setState(AppState *state);

    // Re-reads from the store everything the view shows; does nothing useful without a state.
    Q_INVOKABLE virtual void refresh() = 0;

signals:
    void stateChanged();

protected:
    // Runs when the state is set and after each of its notifications; a view-model that must do
    // something before it reads again (the Today screen seeds its project) overrides it.
    virtual void notified() { refresh(); }

private:
    QPointer<AppState> m_state;
    QMetaObject::Connection m_notify;
};
