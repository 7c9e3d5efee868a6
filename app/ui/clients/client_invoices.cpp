/*
 * Feeds a client's invoices to QML as a flat list of texts that arrive already formatted. update()
 * syncs the rows by invoice id, so an invoice whose state changes from due to paid stays the same
 * row.
 */
#include "ui/clients/client_invoices.h"

int ClientInvoicesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a row is being asked for children, and a flat list has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClientInvoicesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case InvoiceIdRole: return r.invoiceId;
    case NumberRole: return r.number;
    case TotalRole: return r.total;
    case WordRole: return r.word;
    case ToneRole: return r.tone;
    case DetailRole: return r.detail;
    default: return {};
    }
}

QHash<int, QByteArray> ClientInvoicesModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one here breaks the delegates that use it.
    return {{InvoiceIdRole, "invoiceId"}, {NumberRole, "number"}, {TotalRole, "total"},
            {WordRole, "word"},           {ToneRole, "tone"},     {DetailRole, "detail"}};
}

void ClientInvoicesModel::update(const QList<Row> &rows)
{
    syncByKey(m_rows, rows, [](const Row &r) { return r.invoiceId; });
}
