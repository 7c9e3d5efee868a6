/*
 * Serves one row per text field to QML; update passes the new rows to syncByKey, which matches
 * them by settings key.
 */
#include "ui/settings/detail_fields.h"

int DetailFieldsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which is itself a row, has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DetailFieldsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case KeyRole: return r.key;
    case LabelRole: return r.label;
    case LinesRole: return r.lines;
    case HintRole: return r.hint;
    default: return {};
    }
}

QHash<int, QByteArray> DetailFieldsModel::roleNames() const
{
    return {{KeyRole, "key"}, {LabelRole, "label"}, {LinesRole, "lines"}, {HintRole, "hint"}};
}

void DetailFieldsModel::update(const QList<Row> &rows)
{
    syncByKey(m_rows, rows, [](const Row &r) { return r.key; });
}
