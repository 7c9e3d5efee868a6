#pragma once

#include "core/units.h"
#include "ui/common/view_model.h"

#include <QtQml/qqmlregistration.h>

// The dialog that adds a project to a client or edits one: name, hourly rate in the client's
// currency, billable; and archiving an existing project. Validates only on save.
class ProjectDialogModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString rate READ rate WRITE setRate NOTIFY changed)
    Q_PROPERTY(QString rateLabel READ rateLabel NOTIFY changed)
    Q_PROPERTY(QString rateUnderstood READ rateUnderstood NOTIFY changed)
    Q_PROPERTY(bool billable READ billable WRITE setBillable NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString rateError READ rateError NOTIFY changed)
    Q_PROPERTY(QString archiveText READ archiveText NOTIFY changed)

public:
    explicit ProjectDialogModel(AppState *state = nullptr, QObject *parent = nullptr);

    // Loads the project `projectId` of client `clientId`, or starts a new one for -1.
    Q_INVOKABLE void open(qint64 clientId, qint64 projectId);

    QString title() const;
    bool isNew() const { return m_projectId < 0; }
    QString name() const { return m_name; }
    void setName(const QString &v) { m_name = v; }
    QString rate() const { return m_rate; }
    void setRate(const QString &v);
    QString rateUnderstood() const { return m_billable ? ::rateUnderstood(m_rate, m_client.currency) : QString(); }
    QString rateLabel() const { return QStringLiteral("Hourly rate (") + m_client.currency + QLatin1Char(')'); }
    bool billable() const { return m_billable; }
    void setBillable(bool v);
    QString nameError() const { return m_nameError; }
    QString rateError() const { return m_rateError; }
    QString archiveText() const { return m_archived ? QStringLiteral("Restore") : QStringLiteral("Archive"); }

    // Validates and writes; true when the dialog may close.
    Q_INVOKABLE bool save();
    // Archives or restores the project; true when done.
    Q_INVOKABLE bool toggleArchived();

    void load() override {}

signals:
    void changed();

private:
    Client m_client;
    qint64 m_projectId = -1;
    bool m_archived = false;
    QString m_name;
    QString m_rate;
    bool m_billable = true;
    QString m_nameError;
    QString m_rateError;
};
