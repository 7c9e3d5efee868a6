/*
 * Feeds a client's projects to QML as a flat list, one role per field, with rows synced by project
 * id.
 */
#include "ui/clients/client_projects.h"

int ClientProjectsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClientProjectsModel::data(const QModelIndex &index, int role) const
{
    // Guards the at() below: an invalid or out-of-range index gets an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case ProjectIdRole: return r.projectId;
    case NameRole: return r.name;
    case SubtitleRole: return r.subtitle;
    case TrailingRole: return r.trailing;
    default: return {};
    }
}

QHash<int, QByteArray> ClientProjectsModel::roleNames() const
{
    return {{ProjectIdRole, "projectId"}, {NameRole, "name"}, {SubtitleRole, "subtitle"}, {TrailingRole, "trailing"}};
}

void ClientProjectsModel::update(const QList<Row> &rows)
{
    // The id is the key because names can repeat or be edited, so a renamed project still matches
    // its row.
    syncByKey(m_rows, rows, [](const Row &r) { return r.projectId; });
}
