/*
 * Serves a flat list of options to QML by role and finds them by id or code, the first match
 * winning. codes() and places() build rows in the shape update() takes. update() then matches new
 * rows to the held ones by id and code together.
 */
#include "ui/common/options_model.h"

int OptionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OptionsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case IdRole: return r.id;
    case LabelRole: return r.label;
    case CodeRole: return r.code;
    default: return {};
    }
}

QHash<int, QByteArray> OptionsModel::roleNames() const
{
    return {{IdRole, "optionId"}, {LabelRole, "label"}, {CodeRole, "optionCode"}};
}

QList<qint64> OptionsModel::ids() const
{
    QList<qint64> out;
    out.reserve(m_rows.size());
    for (const Row &r : m_rows)
        out.append(r.id);
    return out;
}

int OptionsModel::indexOf(qint64 id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return i;
    return -1;
}

int OptionsModel::indexOfCode(const QString &code) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).code == code)
            return i;
    return -1;
}

QString OptionsModel::codeAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).code : QString();
}

QList<OptionsModel::Row> OptionsModel::codes(const QStringList &codes)
{
    QList<Row> out;
    // Each id is 0 here, so only the code tells these rows apart.
    for (const QString &c : codes)
        out.append({0, c, c});
    return out;
}

QList<OptionsModel::Row> OptionsModel::places(const QStringList &labels)
{
    QList<Row> out;
    for (int i = 0; i < labels.size(); ++i)
        out.append({i, labels.at(i), QString()});
    return out;
}

QStringList OptionsModel::labels() const
{
    QStringList out;
    for (const Row &r : m_rows)
        out << r.label;
    return out;
}

void OptionsModel::update(const QList<Row> &rows)
{
    // The pair covers both kinds of row: {0, "EUR"} and {0, "USD"} differ by code, {0, ""} and {1,
    // ""} by id. A new label alone updates its row in place; a repeated pair makes syncByKey reset
    // a list that differs.
    syncByKey(m_rows, rows, [](const Row &r) { return std::make_pair(r.id, r.code); });
}
