/*
 * Serves label and value pairs to a view as a flat list. A new list is not swapped in here: update
 * hands it to syncByPlace together with the current rows, which data reads by index.
 */
#include "ui/invoices/bank_lines.h"

int BankLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BankLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case LabelRole: return r.label;
    case ValueRole: return r.value;
    default: return {};
    }
}

QHash<int, QByteArray> BankLinesModel::roleNames() const
{
    return {{LabelRole, "label"}, {ValueRole, "value"}};
}

void BankLinesModel::update(const QList<Row> &rows)
{
    syncByPlace(m_rows, rows);
}
