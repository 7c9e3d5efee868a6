/*
 * Serves a flat list of captioned figures to QML by role; update() hands new rows to the base
 * class's sync, and the views read them back through data().
 */
#include "ui/clients/client_stats.h"

int ClientStatsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClientStatsModel::data(const QModelIndex &index, int role) const
{
    // An index outside the list gets an empty variant and never reaches m_rows.at().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case CaptionRole: return r.caption;
    case ValueRole: return r.value;
    case NoteRole: return r.note;
    case ToneRole: return r.tone;
    default: return {};
    }
}

QHash<int, QByteArray> ClientStatsModel::roleNames() const
{
    return {{CaptionRole, "caption"}, {ValueRole, "value"}, {NoteRole, "note"}, {ToneRole, "tone"}};
}

void ClientStatsModel::update(const QList<Row> &rows)
{
    syncByPlace(m_rows, rows);
}
