/*
 * Serves the tax fields to QML as a flat list by role, with update() syncing new rows by key.
 */
#include "ui/clients/tax_fields.h"

int TaxFieldsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TaxFieldsModel::data(const QModelIndex &index, int role) const
{
    // Guards m_rows.at() against an index outside the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case KeyRole: return r.key;
    case CaptionRole: return r.caption;
    case ValueRole: return r.value;
    default: return {};
    }
}

QHash<int, QByteArray> TaxFieldsModel::roleNames() const
{
    return {{KeyRole, "key"}, {CaptionRole, "caption"}, {ValueRole, "value"}};
}

void TaxFieldsModel::update(const QList<Row> &rows)
{
    // The tax label is the row's identity, so a new caption or value under the same label is still
    // the same row.
    syncByKey(m_rows, rows, [](const Row &r) { return r.key; });
}
