#pragma once

#include "ui/common/map_list_model.h"
#include "ui/common/view_model.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

// The Clients destination: one card per client (name, place, project count, overdue badge and the
// unbilled time with its amount), the archived clients in a section of their own at the end.
class ClientsModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // Rows: clientId, name, subtitle, overdue (badge text, empty for none), hasUnbilled, unbilled.
    Q_PROPERTY(MapListModel *clients READ clients CONSTANT)
    Q_PROPERTY(MapListModel *archived READ archived CONSTANT)
    Q_PROPERTY(QString archivedTitle READ archivedTitle NOTIFY changed)

public:
    explicit ClientsModel(AppState *state = nullptr, QObject *parent = nullptr);

    bool empty() const { return m_empty; }
    MapListModel *clients() const { return m_clients; }
    MapListModel *archived() const { return m_archived; }
    QString archivedTitle() const { return m_archivedTitle; }

    void load() override;
    // The invoice editor's arguments for the client's unbilled time: {clientId, fromMs, toMs};
    // empty when the client has nothing unbilled.
    Q_INVOKABLE QVariantMap invoiceRange(double clientId) const;

signals:
    void changed();

private:
    MapListModel *m_clients;
    MapListModel *m_archived;
    bool m_empty = true;
    QString m_archivedTitle;
    QHash<qint64, QDateTime> m_since;
};

// {clientId, fromMs, toMs} for invoicing the time of `clientId` since `since`, up to tomorrow.
QVariantMap invoiceRangeFor(qint64 clientId, const QDateTime &since, const QDateTime &now);
