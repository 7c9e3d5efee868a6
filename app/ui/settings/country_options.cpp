/*
 * Serves a flat list of code and name rows to QML. update passes the new rows to syncByKey with
 * the code as key, and indexOf and codeAt turn a code into its row and back.
 */
#include "ui/settings/country_options.h"

#include "core/country.h"

int CountryOptionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CountryOptionsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case CodeRole: return r.code;
    case NameRole: return r.name;
    default: return {};
    }
}

QHash<int, QByteArray> CountryOptionsModel::roleNames() const
{
    return {{CodeRole, "code"}, {NameRole, "name"}};
}

int CountryOptionsModel::indexOf(const QString &code) const
{
    // With duplicate codes the first row wins.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).code == code)
            return i;
    return -1;
}

QString CountryOptionsModel::codeAt(int row) const
{
    // A row of -1, as a drop-down without a choice reports, gives an empty code instead of
    // reaching at().
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).code : QString();
}

void CountryOptionsModel::update(const QList<Row> &rows)
{
    syncByKey(m_rows, rows, [](const Row &r) { return r.code; });
}

QList<CountryOptionsModel::Row> CountryOptionsModel::allCountries()
{
    QList<Row> out;
    for (const Country &c : ::countries())
        out.append({c.code, c.name});
    return out;
}
