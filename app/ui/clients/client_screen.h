#pragma once

#include "ui/common/map_list_model.h"
#include "ui/common/view_model.h"

#include <QtQml/qqmlregistration.h>
#include <optional>

// The page of one client: who it is, its three money figures, its projects with their unbilled
// time and its invoices with their payment state. Holds only the client's id.
class ClientScreenModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double clientId READ clientId WRITE setClientId NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString details READ details NOTIFY changed)
    Q_PROPERTY(bool archived READ archived NOTIFY changed)
    Q_PROPERTY(bool canInvoice READ canInvoice NOTIFY changed)
    Q_PROPERTY(QString invoiceText READ invoiceText NOTIFY changed)
    // Rows: caption, value, note, tone (palette role of the caption).
    Q_PROPERTY(MapListModel *stats READ stats CONSTANT)
    // Rows: projectId, name, subtitle, trailing (the rate, empty when not billable).
    Q_PROPERTY(MapListModel *projects READ projects CONSTANT)
    // Rows: invoiceId, number, total, word, tone, detail.
    Q_PROPERTY(MapListModel *invoices READ invoices CONSTANT)

public:
    explicit ClientScreenModel(AppState *state = nullptr, QObject *parent = nullptr);

    double clientId() const { return double(m_clientId); }
    void setClientId(double id);
    bool found() const { return m_found; }
    QString name() const { return m_name; }
    QString details() const { return m_details; }
    bool archived() const { return m_archived; }
    bool canInvoice() const { return m_since.has_value(); }
    QString invoiceText() const;
    MapListModel *stats() const { return m_stats; }
    MapListModel *projects() const { return m_projects; }
    MapListModel *invoices() const { return m_invoices; }

    void load() override;
    // The invoice editor's arguments for the unbilled time: {clientId, fromMs, toMs}, or empty.
    Q_INVOKABLE QVariantMap invoiceRange() const;

signals:
    void changed();

private:
    qint64 m_clientId = -1;
    bool m_found = false;
    QString m_name;
    QString m_details;
    bool m_archived = false;
    std::optional<QDateTime> m_since;
    MapListModel *m_stats;
    MapListModel *m_projects;
    MapListModel *m_invoices;
};
