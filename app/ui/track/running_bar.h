#pragma once

#include "ui/common/view_model.h"

#include <QtQml/qqmlregistration.h>

class QTimer;

// The stop action behind "Stop", the compact bar's stop button and the Today screen's
// "Punch out": AppState::punchOut, and its message (if any) as a toast.
void stopRunning(AppState &state);

// The running timer kept in sight on every destination. It ticks once a second from creation
// to disposal and shows nothing while no entry runs. A tick moves the clock from the start read
// at the last refresh: what runs changes only by writes, and each write notifies.
class RunningBarModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasProject READ hasProject NOTIFY changed)
    Q_PROPERTY(QString projectLabel READ projectLabel NOTIFY changed)
    Q_PROPERTY(QString clock READ clock NOTIFY clockChanged)

public:
    explicit RunningBarModel(AppState *state = nullptr, QObject *parent = nullptr);

    bool active() const { return m_active; }
    QString title() const { return m_title; }
    bool hasProject() const { return m_hasProject; }
    QString projectLabel() const { return m_projectLabel; }
    QString clock() const { return m_clock; }

    void load() override;
    // What the ticker runs once a second: the clock alone (a refresh while the last one failed).
    void tick();
    // Punches out; a message for the user goes out as a toast.
    Q_INVOKABLE void stop();

signals:
    void changed();
    void clockChanged();

private:
    void setClock(const QString &clock);
    void scheduleTick();

    QTimer *m_ticker = nullptr;
    qint64 m_startMs = 0;
    bool m_active = false;
    bool m_hasProject = false;
    QString m_title;
    QString m_projectLabel;
    QString m_clock;
};
