/*
 * Feeds the client cards to QML as a flat list whose roles each read one field of a row. The rows
 * come in whole through update(), which syncs them by client id, and the other methods only read
 * them.
 */
#include "ui/clients/client_cards.h"

int ClientCardsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClientCardsModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index that is out of range or has a parent, so the at() below stays within
    // m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case ClientIdRole: return r.clientId;
    case NameRole: return r.name;
    case SubtitleRole: return r.subtitle;
    case OverdueRole: return r.overdue;
    case HasUnbilledRole: return r.hasUnbilled;
    case UnbilledRole: return r.unbilled;
    default: return {};
    }
}

QHash<int, QByteArray> ClientCardsModel::roleNames() const
{
    return {{ClientIdRole, "clientId"}, {NameRole, "name"},       {SubtitleRole, "subtitle"},
            {OverdueRole, "overdue"},   {HasUnbilledRole, "hasUnbilled"}, {UnbilledRole, "unbilled"}};
}

void ClientCardsModel::update(const QList<Row> &rows)
{
    syncByKey(m_rows, rows, [](const Row &r) { return r.clientId; });
}
