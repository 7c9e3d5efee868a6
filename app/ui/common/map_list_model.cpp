/*
 * Serves a list of variant maps to a view by turning a role number into a position in m_roles, and
 * the string there into the key looked up in the row.
 */
#include "ui/common/map_list_model.h"

MapListModel::MapListModel(QStringList roles, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{
}

int MapListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MapListModel::data(const QModelIndex &index, int role) const
{
    // With two roles, Qt::UserRole + 1 gives key 1, the second name; Qt::DisplayRole gives a
    // negative key and so an invalid QVariant.
    const int key = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || key < 0 || key >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(m_roles.at(key));
}

QHash<int, QByteArray> MapListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i).toUtf8());
    return names;
}

void MapListModel::setRows(const QList<QVariantMap> &rows)
{
    if (rows == m_rows)
        return;
    // Compared before the assignment, after which both sizes would be equal.
    const bool resized = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (resized)
        emit countChanged();
}
