#pragma once

#include "ui/common/options_model.h"
#include "ui/common/view_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The dialog that adds a block of time or changes or deletes a finished entry. An invoiced entry
// is shown read-only. The entry is read from the store when the dialog opens, and read again
// when it is saved or deleted, so the undo restores what was stored then.
class EntryDialogModel : public ViewModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The id of the entry to edit, or -1 for a new entry.
    Q_PROPERTY(qint64 entryId READ entryId WRITE setEntryId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(OptionsModel *projects READ projects CONSTANT)
    Q_PROPERTY(qint64 projectId READ projectId NOTIFY changed)
    Q_PROPERTY(int projectIndex READ projectIndex NOTIFY changed)
    Q_PROPERTY(QString task READ task WRITE setTask NOTIFY changed)
    Q_PROPERTY(QString hours READ hours WRITE setHours NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(int startYear READ startYear NOTIFY changed)
    Q_PROPERTY(int startMonth READ startMonth NOTIFY changed)
    Q_PROPERTY(int startDay READ startDay NOTIFY changed)
    Q_PROPERTY(int startHour READ startHour NOTIFY changed)
    Q_PROPERTY(int startMinute READ startMinute NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool showDelete READ showDelete NOTIFY changed)
    Q_PROPERTY(QString dismissLabel READ dismissLabel NOTIFY changed)
    Q_PROPERTY(bool showSave READ readWrite NOTIFY changed)

public:
    explicit EntryDialogModel(QObject *parent = nullptr);
    // Opens at once (tests and C++ callers); `entryId` absent for a new entry.
    EntryDialogModel(AppState *state, std::optional<qint64> entryId, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    // The dialog reads the store once, when it opens; later notifications leave it as it is.
    void load() override { open(); }

    qint64 entryId() const { return m_entryId.value_or(-1); }
    void setEntryId(qint64 id);

    QString title() const;
    bool isNew() const { return !m_entryId.has_value(); }
    bool readOnly() const { return m_readOnly; }
    bool readWrite() const { return !readOnly(); }
    QString note() const;
    OptionsModel *projects() const { return m_projects; }
    // -1 while no project is chosen.
    qint64 projectId() const { return m_projectId.value_or(-1); }
    // The chosen project's place in `projects`, or -1.
    int projectIndex() const { return m_projectId ? m_projects->indexOf(*m_projectId) : -1; }
    QString task() const { return m_task; }
    void setTask(const QString &task);
    QString hours() const { return m_hours; }
    void setHours(const QString &hours);
    QDateTime start() const { return m_start; }
    QString dateText() const;
    QString timeText() const;
    int startYear() const { return m_start.date().year(); }
    int startMonth() const { return m_start.date().month(); }
    int startDay() const { return m_start.date().day(); }
    int startHour() const { return m_start.time().hour(); }
    int startMinute() const { return m_start.time().minute(); }
    QString error() const { return m_error; }
    bool showDelete() const { return m_entryId && !readOnly(); }
    QString dismissLabel() const;

    Q_INVOKABLE void chooseProject(qint64 projectId);
    // A chosen date keeps the start's time of day; a chosen time keeps the day (seconds zeroed).
    Q_INVOKABLE void chooseDate(int year, int month, int day);
    Q_INVOKABLE void chooseTime(int hour, int minute);
    // Validates and writes; true when the dialog should close.
    Q_INVOKABLE bool save();
    // Deletes the entry and toasts "Entry deleted" with Undo, which adds it again as a new entry.
    // True when it was deleted (the dialog then closes).
    Q_INVOKABLE bool remove();

signals:
    void changed();

private:
    void open();
    // The entry as stored now; throws when it is gone.
    Entry stored() const;
    // The same, for a save or a delete: throws also when the entry is invoiced by now.
    Entry changeable() const;

    std::optional<qint64> m_entryId;
    bool m_complete = false;
    bool m_opened = false;

    bool m_readOnly = false;
    OptionsModel *m_projects = new OptionsModel(this);
    std::optional<qint64> m_projectId;
    QString m_task;
    QDateTime m_start;
    QString m_hours;
    QString m_error;
};
