#pragma once

#include "ui/clients/client_cards.h"
#include "ui/clients/invoice_range.h"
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
    Q_PROPERTY(ClientCardsModel *clients READ clients CONSTANT)
    Q_PROPERTY(ClientCardsModel *archived READ archived CONSTANT)
    Q_PROPERTY(QString archivedTitle READ archivedTitle NOTIFY changed)

public:
    explicit ClientsModel(AppState *state = nullptr, QObject *parent = nullptr);

    bool empty() const { return m_empty; }
    ClientCardsModel *clients() const { return m_clients; }
    ClientCardsModel *archived() const { return m_archived; }
    QString archivedTitle() const { return m_archivedTitle; }

    // What the card's "Invoice" opens the editor on; not valid when the client has nothing
    // unbilled.
    Q_INVOKABLE InvoiceRange invoiceRange(qint64 clientId) const;

signals:
    void changed();

protected:
    void load() override;

private:
    ClientCardsModel *m_clients;
    ClientCardsModel *m_archived;
    bool m_empty = false;  // true only once a read found no clients: a failed read is not an empty list
    QString m_archivedTitle;
    QHash<qint64, QDateTime> m_since;
};
