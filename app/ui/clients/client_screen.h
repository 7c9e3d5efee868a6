#pragma once

#include "ui/clients/client_invoices.h"
#include "ui/clients/client_projects.h"
#include "ui/clients/client_stats.h"
#include "ui/clients/invoice_range.h"
#include "ui/common/view_model.h"

#include <QtQml/qqmlregistration.h>
#include <optional>

// The page of one client: who it is, its three money figures, its projects with their unbilled
// time and its invoices with their payment state. Holds only the client's id.
class ClientScreenModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 clientId READ clientId NOTIFY clientIdChanged)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString details READ details NOTIFY changed)
    Q_PROPERTY(bool archived READ archived NOTIFY changed)
    Q_PROPERTY(bool canInvoice READ canInvoice NOTIFY changed)
    Q_PROPERTY(QString invoiceText READ invoiceText NOTIFY changed)
    Q_PROPERTY(ClientStatsModel *stats READ stats CONSTANT)
    Q_PROPERTY(ClientProjectsModel *projects READ projects CONSTANT)
    Q_PROPERTY(ClientInvoicesModel *invoices READ invoices CONSTANT)

public:
    explicit ClientScreenModel(AppState *state = nullptr, QObject *parent = nullptr);

    qint64 clientId() const { return m_clientId; }
    // Shows the client `id`. (A method, not a writable property: QML's type checker of Qt 6.4
    // knows no 64-bit integer property.)
    Q_INVOKABLE void setClientId(qint64 id);
    bool found() const { return m_found; }
    QString name() const { return m_name; }
    QString details() const { return m_details; }
    bool archived() const { return m_archived; }
    bool canInvoice() const { return m_since.has_value(); }
    QString invoiceText() const;
    ClientStatsModel *stats() const { return m_stats; }
    ClientProjectsModel *projects() const { return m_projects; }
    ClientInvoicesModel *invoices() const { return m_invoices; }

    // What "Invoice unbilled time" opens the editor on; not valid when there is nothing unbilled.
    Q_INVOKABLE InvoiceRange invoiceRange() const;

signals:
    void clientIdChanged();
    void changed();

protected:
    void load() override;

private:
    qint64 m_clientId = -1;
    bool m_found = false;
    QString m_name;
    QString m_details;
    bool m_archived = false;
    std::optional<QDateTime> m_since;
    ClientStatsModel *m_stats;
    ClientProjectsModel *m_projects;
    ClientInvoicesModel *m_invoices;
};
